// Users of the books: the login check, the rights it gives, passwords and
// the writes of the user list, on a real user table.
#include "foundation/beall.h"
#include "foundation/error.h"
#include "foundation/password_hash.h"
#include "shell/users.h"
#include "support/books_fixture.h"

#include <QFile>
#include <QTest>

using namespace kalmira;
using namespace Qt::StringLiterals;

class TestUsers : public QObject, test::BooksFixture
{
    Q_OBJECT

    Felhasznalo store(const QString &kod, const QString &jelszo, const QString &admin,
                      const QString &torzs)
    {
        // The display name is the code in capitals, which later tests compare against, such as
        // ANNA for anna.
        Felhasznalo user;
        user.felhasznalo = kod;
        user.felhasznalo_nev = kod.toUpper();
        user.rendszergazda = admin;
        user.torzsszerkeszt = torzs;
        // QCOMPARE returns from the function it is in when it fails, so it is wrapped in a void
        // lambda, since store itself returns a user.
        [&] { QCOMPARE(FelhasznaloMentes(*db, user, jelszo), UserWrite::Done); }();
        return user;
    }
    QByteArray databaseBytes() const
    {
        // The bytes are empty when the file cannot be opened, and a caller has to reject that
        // before checking what the bytes do not contain.
        QFile file(db->filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void init()
    {
        // Each test opens fresh books holding anna (catalogues only), Bela (administrator only)
        // and ures, whose row is inserted with an empty password rather than through
        // FelhasznaloMentes.
        openBooks(u"users"_s);
        store(u"anna"_s, u"Titok-9"_s, u"N"_s, u"I"_s);
        store(u"Bela"_s, u"bela"_s, u"I"_s, u"N"_s);
        db->exec(u"INSERT INTO felhasznalo VALUES ('ures', 'Üres', '', 'I', 'I')"_s);
    }
    void cleanup() { closeBooks(); }

    void loginIsExact_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("jelszo");
        QTest::addColumn<bool>("admitted");
        QTest::newRow("as stored") << u"anna"_s << u"Titok-9"_s << true;
        // init stores no such user, yet the code and password rendszergazda are admitted.
        QTest::newRow("delivered administrator")
            << u"rendszergazda"_s << u"rendszergazda"_s << true;
        // Codes are compared with their case, so Anna does not match anna, and bela does not match
        // Bela.
        QTest::newRow("capital code, lower-case user") << u"Anna"_s << u"Titok-9"_s << false;
        QTest::newRow("lower-case code, capital user") << u"bela"_s << u"bela"_s << false;
        QTest::newRow("password in other case") << u"anna"_s << u"titok-9"_s << false;
        QTest::newRow("password with a blank") << u"anna"_s << u"Titok-9 "_s << false;
        QTest::newRow("unknown code") << u"cecil"_s << u"Titok-9"_s << false;
        // A stored empty password does not let in someone who types nothing.
        QTest::newRow("empty stored password, nothing typed") << u"ures"_s << QString() << false;
        QTest::newRow("empty code") << QString() << QString() << false;
    }
    void loginIsExact()
    {
        QFETCH(QString, kod);
        QFETCH(QString, jelszo);
        QFETCH(bool, admitted);
        const std::optional<Felhasznalo> user = Azonosit(*db, kod, jelszo);
        QCOMPARE(user.has_value(), admitted);
        // When admitted, the returned user carries exactly the code that was typed.
        if (admitted)
            QCOMPARE(user->felhasznalo, kod);
    }

    void rightsFollowTheFlags_data()
    {
        QTest::addColumn<QString>("rendszergazda");
        QTest::addColumn<QString>("torzsszerkeszt");
        QTest::newRow("both") << u"I"_s << u"I"_s;
        QTest::newRow("administrator only") << u"I"_s << u"N"_s;
        QTest::newRow("catalogues only") << u"N"_s << u"I"_s;
        QTest::newRow("neither") << u"N"_s << u"N"_s;
        // Empty flags count as not I, so both rights come out false.
        QTest::newRow("empty flags") << QString() << QString();
    }
    void rightsFollowTheFlags()
    {
        QFETCH(QString, rendszergazda);
        QFETCH(QString, torzsszerkeszt);
        store(u"x"_s, u"x"_s, rendszergazda, torzsszerkeszt);
        TBeall beall;
        // Each setting starts as the opposite of the expected result, so the checks pass only if
        // JogokAtvetele writes both of them.
        beall.rendszergazda = !(rendszergazda == u"I"_s);
        beall.torzsszerkeszt = !(torzsszerkeszt == u"I"_s);
        const std::optional<Felhasznalo> user = Azonosit(*db, u"x"_s, u"x"_s);
        QVERIFY(user);
        JogokAtvetele(*user, beall);
        QCOMPARE(beall.rendszergazda, rendszergazda == u"I"_s);
        QCOMPARE(beall.torzsszerkeszt, torzsszerkeszt == u"I"_s);
    }

    void aPasswordChangeStoresOnlyAHash()
    {
        const Felhasznalo anna = *FelhasznaloOlvas(*db, u"anna"_s);
        const QString uj = u"Ujjelszo-2024-hosszu"_s;
        // The new password has to let anna in, and the old one must no longer work.
        QCOMPARE(JelszoValtoztatas(*db, anna, uj), UserWrite::Done);
        QVERIFY(Azonosit(*db, u"anna"_s, uj));
        QVERIFY(!Azonosit(*db, u"anna"_s, u"Titok-9"_s));
        const QString stored = FelhasznaloOlvas(*db, u"anna"_s)->jelszo;
        // The stored value has the argon2id hash prefix and differs from the old stored hash.
        QVERIFY(stored.startsWith(u"$argon2id$"_s));
        QVERIFY(stored != anna.jelszo);
        // Neither password appears anywhere in the database file.
        const QByteArray bytes = databaseBytes();
        // A non-empty file is required first; otherwise the absence checks below would pass on
        // nothing.
        QVERIFY(!bytes.isEmpty());
        QVERIFY(!bytes.contains(uj.toUtf8()));
        QVERIFY(!bytes.contains("Titok-9"));
        // No row holds the new password as plain text either.
        QCOMPARE(db->scalar(u"SELECT COUNT(*) FROM felhasznalo WHERE jelszo=:p"_s, {{u"p"_s, uj}})
                     .toInt(),
                 0);
    }

    void editingKeepsOrReplacesThePassword()
    {
        Felhasznalo anna = *FelhasznaloOlvas(*db, u"anna"_s);
        const QString hash = anna.jelszo;
        anna.felhasznalo_nev = u"Kovács Anna"_s;
        // An empty password keeps the stored hash, so only the name changes and the old password
        // still works.
        QCOMPARE(FelhasznaloMentes(*db, anna, {}), UserWrite::Done);
        QCOMPARE(FelhasznaloOlvas(*db, u"anna"_s)->felhasznalo_nev, u"Kovács Anna"_s);
        QCOMPARE(FelhasznaloOlvas(*db, u"anna"_s)->jelszo, hash);
        QVERIFY(Azonosit(*db, u"anna"_s, u"Titok-9"_s));

        // A new code and password: the row is the same, found by its old code.
        anna.felhasznalo = u"anna2"_s;
        // A changed code with a new password updates the same row, found by the old code: the ref
        // id stays and anna no longer exists.
        QCOMPARE(FelhasznaloMentes(*db, anna, u"masik"_s), UserWrite::Done);
        QVERIFY(!FelhasznaloOlvas(*db, u"anna"_s));
        QCOMPARE(FelhasznaloOlvas(*db, u"anna2"_s)->ref.id, anna.ref.id);
        // Saved again, the user is found under the new code.
        anna.felhasznalo_nev = u"Anna Kettő"_s;
        // A second save finds the row under its new code, so ref follows the rename.
        QCOMPARE(FelhasznaloMentes(*db, anna, {}), UserWrite::Done);
        QCOMPARE(FelhasznaloOlvas(*db, u"anna2"_s)->felhasznalo_nev, u"Anna Kettő"_s);
        QVERIFY(Azonosit(*db, u"anna2"_s, u"masik"_s));
        QVERIFY(!Azonosit(*db, u"anna2"_s, u"Titok-9"_s));
    }

    void aTakenCodeIsRefused()
    {
        Felhasznalo uj;
        uj.felhasznalo = u"anna"_s;
        // A new user with a taken code throws, and the object is not marked as stored.
        QVERIFY_THROWS_EXCEPTION(Error, FelhasznaloMentes(*db, uj, u"x"_s));
        QVERIFY(!uj.ref.isStored());
        Felhasznalo bela = *FelhasznaloOlvas(*db, u"Bela"_s);
        bela.felhasznalo = u"anna"_s;
        // Renaming Bela to a taken code throws as well, and anna's row keeps its name ANNA.
        QVERIFY_THROWS_EXCEPTION(Error, FelhasznaloMentes(*db, bela, {}));
        QCOMPARE(FelhasznaloOlvas(*db, u"anna"_s)->felhasznalo_nev, u"ANNA"_s);
        // Letter case makes another code.
        Felhasznalo other;
        other.felhasznalo = u"Anna"_s;
        // Anna with a capital letter is a different code from anna, so it is stored.
        QCOMPARE(FelhasznaloMentes(*db, other, u"x"_s), UserWrite::Done);
    }

    void aRowChangedMeanwhileIsLeftAlone()
    {
        const Felhasznalo anna = *FelhasznaloOlvas(*db, u"anna"_s);
        QVERIFY(FelhasznaloOlvas(*db, anna.ref));
        // Another program renames the code: the row read as "anna" is gone.
        db->exec(u"UPDATE felhasznalo SET felhasznalo='panna' WHERE felhasznalo='anna'"_s);
        // Reading by ref fails once the code has changed, so the ref records the code as it was
        // read.
        QVERIFY(!FelhasznaloOlvas(*db, anna.ref));
        Felhasznalo edited = anna;
        edited.felhasznalo_nev = u"Más"_s;
        // All three writes report ChangedMeanwhile and leave the renamed row untouched: its name
        // and hash are still the ones read before.
        QCOMPARE(FelhasznaloMentes(*db, edited, u"uj"_s), UserWrite::ChangedMeanwhile);
        QCOMPARE(JelszoValtoztatas(*db, anna, u"uj"_s), UserWrite::ChangedMeanwhile);
        QCOMPARE(FelhasznaloTorles(*db, anna), UserWrite::ChangedMeanwhile);
        const Felhasznalo panna = *FelhasznaloOlvas(*db, u"panna"_s);
        QCOMPARE(panna.felhasznalo_nev, u"ANNA"_s);
        QCOMPARE(panna.jelszo, anna.jelszo);

        // A row read after the change can be deleted normally.
        QCOMPARE(FelhasznaloTorles(*db, panna), UserWrite::Done);
        QVERIFY(!FelhasznaloOlvas(*db, u"panna"_s));
    }
};

QTEST_GUILESS_MAIN(TestUsers)
#include "test_users.moc"
