// Moving a firm's books from a data folder to another place (a server
// database in the _pg run, another folder otherwise) and back: every row
// arrives, the counts and amount sums agree, the books work there, and a
// target that already holds books is refused untouched.
#include "foundation/database.h"
#include "foundation/server_password.h"
#include "ledgers/numbering.h"
#include "maintenance/books_move.h"
#include "support/maintenance_helpers.h"
#include "support/password_role.h"
#include "support/scripted_prompt.h"
#include "support/test_env.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

using namespace kalmira;
using namespace Qt::StringLiterals;

namespace {

// Every row of a table in key order, field by field as the program reads it.
QStringList rowsOf(Database &db, const QString &table)
{
    // Columns come from the schema description, not from the database, so both sides are read with
    // the same list and the same key order, whatever order the rows are stored in.
    const schema::Table &described = schema::table(table);
    QStringList fields;
    for (const schema::Field &field : described.fields)
        fields << field.name;
    QSqlQuery query = db.exec(u"SELECT %1 FROM %2 ORDER BY %3"_s.arg(fields.join(u", "_s), table,
                                                                     described.key.join(u", "_s)));
    QStringList rows;
    while (query.next()) {
        QStringList values;
        // Each value becomes text that matches only when the stored value matches. A null marks
        // itself, dates go through schema::dateOfStored to ISO text, and numbers print with 17
        // significant digits, enough to tell any two doubles apart, so n * 1234.5 must arrive as
        // exactly that double.
        for (int i = 0; i < fields.size(); ++i) {
            const QVariant value = query.value(i);
            if (value.isNull())
                values << u"NULL"_s;
            else if (described.fields.at(i).kind == schema::Kind::Date)
                values << schema::dateOfStored(value).toString(Qt::ISODate);
            else if (described.fields.at(i).kind == schema::Kind::Number)
                values << QString::number(value.toDouble(), 'g', 17);
            else
                values << value.toString();
        }
        rows << values.join(u'|');
    }
    return rows;
}

} // namespace

// init builds fresh source books for every test function. cleanup releases source before env, so
// the books are closed before the environment they live in goes.
class TestBooksMove : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestEnv> env;
    std::unique_ptr<Database> source;

private slots:
    void init()
    {
        env = std::make_unique<test::TestEnv>();
        source = std::make_unique<Database>(u"forras"_s);
        source->open(BooksLocation::inFolder(env->path(u"forras"_s)), Database::Missing::Create);
        Transaction transaction(*source);
        // 250 bevetel rows in one transaction. The day of the month is 1 + n % 28, padded to two
        // digits, so n = 27 gives 28 and n = 28 gives 01. Every seventh row gets the other
        // accented description, osszeg = n * 1234.5 has a fractional part, and csokkento stays
        // NULL.
        for (int n = 1; n <= 250; ++n)
            source->exec(u"INSERT INTO bevetel (bevetel, idoszak, negyedev, datum, leiras, osszeg, "
                         u"novelo, csokkento, adoalap, adoeloleg, lezarva, fizetve) VALUES (:n, "
                         u"'200605', '20062', :d, :l, :o, 0.25, NULL, :o, 0, 'N', 'I')"_s,
                         {{u"n"_s, n},
                          {u"d"_s, u"2006-05-%1"_s.arg(1 + n % 28, 2, 10, QChar(u'0'))},
                          {u"l"_s, n % 7 == 0 ? u"Őszibarack és szilva"_s : u"Árvíztűrő"_s},
                          {u"o"_s, n * 1234.5}});
        // A single kiadas row, so a second ledger also travels.
        source->exec(u"INSERT INTO kiadas (kiadas, datum, osszeg, lezarva) "
                     u"VALUES (1, '2006-04-30', 99.99, 'I')"_s);
        transaction.commit();
    }
    void cleanup()
    {
        source.reset();
        env.reset();
    }

    void everyRowArrivesAndComesBack()
    {
        const QList<TableTally> original = tallyBooks(*source);
        QStringList originalRows;
        for (const schema::Table &table : schema::tables())
            originalRows << rowsOf(*source, table.name);

        test::RecordingProgress progress;
        Database there(u"cel"_s);
        // The progress records a step and a status naming each table as it is moved; the status
        // for bevetel is checked.
        QCOMPARE(moveBooks(*source, env->books(), there, progress), MoveOutcome::Moved);
        QVERIFY(progress.events.contains(u"step"_s));
        QVERIFY(progress.events.contains(u"status Áthelyezés: bevetel"_s));

        there.open(env->books());
        // tallyBooks compares counts and amount sums, and missingFromSchema confirms that no
        // described table or field was lost on the way.
        QCOMPARE(tallyBooks(there), original);
        QCOMPARE(there.missingFromSchema(), QStringList());
        QStringList thereRows;
        for (const schema::Table &table : schema::tables())
            thereRows << rowsOf(there, table.name);
        QCOMPARE(thereRows, originalRows);
        // The moved books go on as books: the next running number and the
        // next type number follow what was moved.
        QCOMPARE(KovetkezoBevetel(there), 251);
        // An insert without a key gets MAX + 1. The row is deleted again so that the rows moved
        // back can still be compared with originalRows.
        const int types = there.scalar(u"SELECT MAX(adotip) FROM adotip"_s).toInt();
        there.exec(u"INSERT INTO adotip (adotip_nev, mertek, fix) VALUES ('Új adó', 0, 'N')"_s);
        QCOMPARE(there.scalar(u"SELECT MAX(adotip) FROM adotip"_s).toInt(), types + 1);
        there.exec(u"DELETE FROM adotip WHERE adotip = :t"_s, {{u"t"_s, types + 1}});

        // And back into a new data folder.
        const BooksLocation folder = BooksLocation::inFolder(env->path(u"vissza"_s));
        // A second move, from the moved books into a new folder, must give back exactly the
        // original rows.
        Database back(u"vissza"_s);
        QCOMPARE(moveBooks(there, folder, back, progress), MoveOutcome::Moved);
        back.open(folder);
        QCOMPARE(tallyBooks(back), original);
        QStringList backRows;
        for (const schema::Table &table : schema::tables())
            backRows << rowsOf(back, table.name);
        QCOMPARE(backRows, originalRows);
    }

    void aTargetThatHoldsBooksIsRefused()
    {
        {
            // Scoped, so occupied is closed before the move tries the same place.
            Database occupied(u"foglalt"_s);
            occupied.open(env->books(), Database::Missing::Create);
            // A changed company name marks the target's own books, so it can be shown below that
            // they were not touched.
            occupied.exec(u"UPDATE beallit SET cegnev = 'Másik cég'"_s);
        }
        test::RecordingProgress progress;
        Database there(u"cel"_s);
        // A target with books of its own refuses the move, and there is not left open.
        QCOMPARE(moveBooks(*source, env->books(), there, progress), MoveOutcome::TargetHoldsBooks);
        QVERIFY(!there.isOpen());
        there.open(env->books());
        QCOMPARE(there.scalar(u"SELECT cegnev FROM beallit"_s).toString(), u"Másik cég"_s);
        // None of source's 250 bevetel rows arrived.
        QCOMPARE(there.scalar(u"SELECT COUNT(*) FROM bevetel"_s).toInt(), 0);
    }

    // A target server that wants a password asks for it, as at start, and
    // the books arrive.
    void aServerTargetAsksForItsPassword()
    {
        if (!test::onServer())
            QSKIP("Only a server asks for a password; the run test_books_move_pg has this case.");
        // Forgotten at start and end, so no password remembered by another test carries in or out.
        forgetServerPasswords();
        const BooksLocation target = test::booksOfPasswordRole(*env);
        test::ScriptedPrompt prompt;
        // The first answer is refused and the password is asked again; the second is the role's
        // password.
        prompt.answer(u"Rossz-jelszo"_s).answer(test::kRolePassword);
        test::RecordingProgress progress;
        Database there(u"cel"_s);
        QCOMPARE(moveBooks(*source, target, there, progress), MoveOutcome::Moved);
        // Opened again in this run, the password given is not asked again.
        openAskingPassword(there, target, Database::Missing::Fail);
        // Still two questions after reopening, and the last was a masked one carrying the refusal
        // text.
        QCOMPARE(prompt.asked().size(), 2);
        QCOMPARE(prompt.asked().last().kind, Ask::Maszk);
        QVERIFY(prompt.asked().last().text.contains(u"nem fogadta el a jelszót"_s));
        QCOMPARE(there.scalar(u"SELECT current_user"_s).toString(), test::kPasswordRole);
        QCOMPARE(tallyBooks(there), tallyBooks(*source));
        forgetServerPasswords();
    }
};

QTEST_GUILESS_MAIN(TestBooksMove)
#include "test_books_move.moc"
