/*
 * Runs the maintenance command Karbantartas on books filled by createBooks, with 300 rows in each
 * of bevetel, kiadas and ado, in a data folder or on a server as the test environment decides.
 * Each test first spoils the books, through damageIndexes, its own SQL, another connection holding
 * them, or spoilRootPage on the file. It then runs the command with ScriptedPrompt collecting
 * messages and RecordingProgress collecting events. A Probe reopens the books to compare the index
 * layout, the rows and the integrity check with what is expected.
 */
#include "support/maintenance_helpers.h"

#include "foundation/presence_mark.h"
#include "maintenance/index_rebuild.h"
#include "maintenance/maintenance_commands.h"
#include "support/lock_holder.h"
#include "support/scripted_prompt.h"
#include "support/test_env.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <memory>
#include <optional>

using namespace kalmira;
using namespace kalmira::test;
using namespace Qt::StringLiterals;

namespace {

// Shown at the end of every successful run; repaired and the missing-table message append to it.
const QString kDone = QStringLiteral("Indexek újraépítése kész.");
// The repair's message: what was mended and where the file before it is kept.
QString repaired(const QString &indexes)
{
    // The kept file's name is expected verbatim, so only an exact match passes.
    return kDone + QStringLiteral("\r\n\r\nKijavította a sérült indexeket: ") + indexes +
           QStringLiteral(".\r\n\r\nA javítás előtti adatbázist megőrizte az adatbázis "
                          "mappájában ezen a néven: kalmira-serult-20060531-120000.db\r\nHa "
                          "minden rendben van, ez a fájl törölhető.");
}

// A new installation's database with rows in every ledger.
void createBooks(const BooksLocation &books)
{
    Database db(QStringLiteral("Setup"));
    db.open(books, Database::Missing::Create);
    Transaction transaction(db);
    // Six values cycle through the text fields. They include a case pair that a case-insensitive
    // index treats alike, and cukor and csengő, whose byte order puts csengő first while
    // Hungarian, where cs follows c, puts cukor first. The last value is an empty QString.
    const QStringList texts = {QStringLiteral("Árvíz"), QStringLiteral("árvíz"),
                               QStringLiteral("cukor"), QStringLiteral("csengő"),
                               QStringLiteral("Zab"),   QString()};
    for (int i = 1; i <= 300; ++i) {
        // Day i of the year fills idoszak as yyyyMM and the quarter as (month - 1) / 3 + 1, so a
        // day in May gives quarter 2. Every seventh row stores NULL in the last column and the
        // others store "I".
        const QDate day = QDate(2005, 1, 1).addDays(i);
        db.exec(QStringLiteral("INSERT INTO bevetel VALUES (:n, :i, :q, :d, :b, :l, :o, 0, 0, :o, "
                               ":e, 'N', :m, :f)"),
                {{QStringLiteral("n"), i},
                 {QStringLiteral("i"), day.toString(QStringLiteral("yyyyMM"))},
                 {QStringLiteral("q"), QStringLiteral("2005%1").arg((day.month() - 1) / 3 + 1)},
                 {QStringLiteral("d"), day.toString(Qt::ISODate)},
                 {QStringLiteral("b"), QStringLiteral("B%1").arg(i)},
                 {QStringLiteral("l"), texts[i % texts.size()]},
                 {QStringLiteral("o"), i * 1000.5},
                 {QStringLiteral("e"), i * 150.075},
                 {QStringLiteral("m"), texts[(i + 1) % texts.size()]},
                 {QStringLiteral("f"), i % 7 ? QVariant(QStringLiteral("I")) : QVariant()}});
        db.exec(QStringLiteral("INSERT INTO kiadas VALUES (:n, '200501', '20051', '2005-01-10', "
                               ":b, :l, :o, 'N', NULL)"),
                {{QStringLiteral("n"), i},
                 {QStringLiteral("b"), QStringLiteral("K%1").arg(i)},
                 {QStringLiteral("l"), texts[i % texts.size()]},
                 {QStringLiteral("o"), i * 10.0}});
        // ado rows cycle adotip through 1, 2 and 3.
        db.exec(QStringLiteral("INSERT INTO ado (adotip, sorszam, idoszak, adoalap, mertek) VALUES "
                               "(:t, :n, '200501', :a, 15)"),
                {{QStringLiteral("t"), 1 + i % 3},
                 {QStringLiteral("n"), i},
                 {QStringLiteral("a"), i * 99.0}});
    }
    // The one zaras row adds 1 to the row count that rebuildRestoresEveryIndexAndKeepsRows
    // expects.
    db.exec(QStringLiteral("INSERT INTO zaras VALUES ('20051')"));
    transaction.commit();
}

// Indexes dropped, renamed, on the wrong field, without their collation, and
// one whose declaration no longer matches it: in a data folder its content,
// which the storage's check then finds; on a server, which keeps no such
// text apart from the index, the index itself.
void damageIndexes(const BooksLocation &books)
{
    {
        // Scoped, so db is gone before removeDatabase, which needs every handle on the connection
        // released.
        Database db(QStringLiteral("Damage"));
        db.open(books);
        // Besides the drops, ado_regi_mertek appears under an unexpected name, kiadas_idx_leiras
        // returns without its collation, and felhasznalo_idx_rendszergazda comes back UNIQUE on
        // another field.
        for (const char *sql :
             {"DROP INDEX bevetel_idx_datum", "DROP INDEX bevetel_idx_fizetve",
              "DROP INDEX ado_idx_mertek", "CREATE INDEX ado_regi_mertek ON ado(mertek)",
              "DROP INDEX kiadas_idx_leiras", "CREATE INDEX kiadas_idx_leiras ON kiadas(leiras)",
              "DROP INDEX felhasznalo_idx_rendszergazda",
              "CREATE UNIQUE INDEX felhasznalo_idx_rendszergazda ON felhasznalo(felhasznalo_nev)"})
            db.exec(QString::fromLatin1(sql));
        if (books.isServer()) {
            db.exec(QStringLiteral("DROP INDEX bevetel_idx_osszeg"));
            db.exec(QStringLiteral("CREATE INDEX bevetel_idx_osszeg ON bevetel(adoeloleg)"));
        } else {
            // writable_schema lets the stored CREATE text in sqlite_master be rewritten while the
            // index's entries still follow osszeg, so the entries no longer agree with the
            // declaration.
            db.exec(QStringLiteral("PRAGMA writable_schema=ON"));
            db.exec(QStringLiteral("UPDATE sqlite_master SET sql='CREATE INDEX "
                                   "bevetel_idx_osszeg ON bevetel (adoeloleg)' WHERE "
                                   "name='bevetel_idx_osszeg'"));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("Damage"));
}

// The cases that spoil pages of the database file have no counterpart on a server.
#define SKIP_ON_SERVER_FILE_DAMAGE()                                                               \
    if (onServer())                                                                                \
    QSKIP("This case spoils pages of the data folder's database file; a server keeps its own "     \
          "files")

} // namespace

// Each test function builds its own TestEnv, so no books pass from one test to the next.
class TestIndexRebuild : public QObject
{
    Q_OBJECT

private slots:
    void planRunsThroughEveryTableByName();
    void rebuildRestoresEveryIndexAndKeepsRows();
    void failureStaysWithItsTable();
    void databaseInUseIsLeftAlone_data();
    void databaseInUseIsLeftAlone();
    void damagedIndexIsRepaired_data();
    void damagedIndexIsRepaired();
    void damagedDatabaseIsLeftAlone_data();
    void damagedDatabaseIsLeftAlone();
    void pathRules_data();
    void pathRules();
};

void TestIndexRebuild::planRunsThroughEveryTableByName()
{
    QStringList names;
    // This order decides the order of the step events checked in
    // rebuildRestoresEveryIndexAndKeepsRows, and all ten tables must be listed by name.
    for (const schema::Table *table : rebuildPlan())
        names << table->name;
    QCOMPARE(names, (QStringList{u"ado"_s, u"adotip"_s, u"beallit"_s, u"bevetel"_s,
                                 u"felhasznalo"_s, u"jarulek"_s, u"jarulektip"_s, u"kiadas"_s,
                                 u"tmp_nyereseg"_s, u"zaras"_s}));
}

void TestIndexRebuild::rebuildRestoresEveryIndexAndKeepsRows()
{
    TestEnv env;
    const BooksLocation books = env.books();
    createBooks(books);
    damageIndexes(books);
    QStringList rowsBefore;
    {
        // Scoped, so the probe's connection is closed before the command runs.
        Probe probe(books);
        rowsBefore = probe.rows();
        // Only the data folder has an integrity check that finds this damage; on a server the
        // damage shows in the layout alone.
        if (!books.isServer())
            QVERIFY2(probe.integrity() != QLatin1String("ok"),
                     "the fixture's index should be damaged");
        QVERIFY(probe.indexLayout() != describedIndexLayout());
    }
    QCOMPARE(rowsBefore.size(),
             300 * 3 + 1 + 3 + 4 + 1 + 1); // ledgers, zaras, types, beallit, admin

    ScriptedPrompt prompt;
    RecordingProgress progress;
    Database db(QStringLiteral("Tk5"));
    Karbantartas(db, pathText(books), progress);
    // The index whose entries no longer match its declaration is damage the
    // storage's check finds; the others are only missing or wrong.
    QCOMPARE(
        prompt.askedTexts(),
        QStringList{books.isServer() ? kDone : repaired(QStringLiteral("bevetel_idx_osszeg"))});
    // The command leaves db closed after it finishes.
    QVERIFY(!db.isOpen());

    // On a file, the check runs first and, having found damage, the repair status follows. Then
    // come the maximum of 11, a step and a status for each planned table, compaction and reset.
    QStringList expectedEvents{QStringLiteral("status Adatbázis ellenőrzése")};
    if (!books.isServer())
        expectedEvents << QStringLiteral("status Sérült indexek javítása");
    expectedEvents << QStringLiteral("max 11");
    for (const schema::Table *table : rebuildPlan())
        expectedEvents << QStringLiteral("step")
                       << QStringLiteral("status Index készítés: ") + table->name;
    expectedEvents << QStringLiteral("status Adatbázis tömörítése") << QStringLiteral("reset");
    QCOMPARE(progress.events, expectedEvents);

    QStringList schemaAfter;
    {
        Probe probe(books);
        const QStringList layout = probe.indexLayout();
        QCOMPARE(layout, describedIndexLayout());
        QCOMPARE(layout.size(), 51); // the books' 48 and the three on codes
        QVERIFY(layout.contains(
            QStringLiteral("bevetel_idx_idoszak ON bevetel(idoszak BINARY, bevetel BINARY)")));
        QVERIFY(layout.contains(QStringLiteral("bevetel_idx_leiras ON bevetel(leiras HU_CI)")));
        QVERIFY(layout.contains(QStringLiteral("kiadas_idx_leiras ON kiadas(leiras HU_CI)")));
        QVERIFY(layout.contains(QStringLiteral("ado_idx_mertek ON ado(mertek BINARY)")));
        QVERIFY(layout.contains(
            QStringLiteral("felhasznalo_idx_rendszergazda ON felhasznalo(rendszergazda HU_CI)")));
        // Integrity is checked on both kinds of books, and the rows must be unchanged.
        QCOMPARE(probe.integrity(), QStringLiteral("ok"));
        QCOMPARE(probe.rows(), rowsBefore);
        if (books.isServer()) {
            // The server's upkeep ran on every table of the books.
            QCOMPARE(probe.db()
                         .scalar(u"SELECT count(*) FROM pg_stat_user_tables WHERE "
                                 "last_vacuum IS NOT NULL AND last_analyze IS NOT NULL"_s)
                         .toInt(),
                     10);
        } else {
            // The rebuilt text index orders in Hungarian, ignoring case.
            QSqlQuery ordered =
                probe.db().exec(QStringLiteral("SELECT DISTINCT leiras FROM bevetel INDEXED BY "
                                               "bevetel_idx_leiras WHERE leiras > ''"));
            QStringList order;
            while (ordered.next())
                order << ordered.value(0).toString();
            // DISTINCT with INDEXED BY forces the scan through bevetel_idx_leiras, and leiras > ''
            // drops empty and NULL values. The two case forms of árvíz may come in either order,
            // so they are compared lowercased.
            QCOMPARE(order.mid(0, 2).join(QLatin1Char(',')).toLower(),
                     QStringLiteral("árvíz,árvíz"));
            // cukor before csengő shows the Hungarian order, and Zab after them shows that case is
            // ignored.
            QCOMPARE(order.mid(2), (QStringList{u"cukor"_s, u"csengő"_s, u"Zab"_s}));
        }
        // Kept, to show that a second run changes nothing in the schema.
        schemaAfter = probe.schemaText();
    }

    // A second run finds nothing to change.
    prompt.clear();
    progress.events.clear();
    // On a file, the trailing slash must be taken as the same folder.
    Karbantartas(db, pathText(books) + (books.isServer() ? QString() : u"/"_s), progress);
    // With nothing damaged, only kDone is shown and no repair status appears.
    QCOMPARE(prompt.askedTexts(), QStringList{kDone});
    QVERIFY(!progress.events.contains(QStringLiteral("status Sérült indexek javítása")));
    Probe probe(books);
    QCOMPARE(probe.schemaText(), schemaAfter);
    QCOMPARE(probe.rows(), rowsBefore);
}

// A table that cannot be rebuilt is left as it was and the others go on; a
// missing table is laid down from the schema description.
void TestIndexRebuild::failureStaysWithItsTable()
{
    TestEnv env;
    const BooksLocation books = env.books();
    createBooks(books);
    QStringList adoBefore;
    {
        Probe probe(books);
        // ado's index name is taken by an index of kiadas, and zaras is gone.
        for (const char *sql :
             {"DROP INDEX ado_idx_mertek", "CREATE INDEX ado_idx_mertek ON kiadas(osszeg)",
              "CREATE INDEX ado_regi ON ado(csokkento)", "DROP INDEX bevetel_idx_datum",
              "DROP TABLE zaras"})
            probe.db().exec(QString::fromLatin1(sql));
        // The leading space and the parenthesis in " ON ado(" match only indexes on ado, not those
        // on adotip.
        adoBefore = probe.indexLayout().filter(QStringLiteral(" ON ado("));
    }

    ScriptedPrompt prompt;
    RecordingProgress progress;
    Database db(QStringLiteral("Tk5"));
    Karbantartas(db, pathText(books), progress);
    const QStringList asked = prompt.askedTexts();
    // One message for ado's failure and one for the finished run, in that order.
    QCOMPARE(asked.size(), 2);
    // The failure names the table, the generic storage explanation and then the database's own
    // text, which must mention the occupied index name.
    const QString failed = QStringLiteral("Ismeretlen hiba: ado\r\n") +
                           storageErrorExplanation(Error::Kind::Other) +
                           QStringLiteral("\r\n\r\nAz adatbázis üzenete: ");
    QVERIFY2(asked[0].startsWith(failed) && asked[0].contains(u"ado_idx_mertek"_s) &&
                 asked[0].contains(u"already exists"_s),
             qPrintable(asked[0]));
    // The run goes on past ado and reports the zaras table it created.
    QCOMPARE(asked[1], kDone + QStringLiteral("\r\n\r\nLétrehozta a hiányzó táblákat: zaras."));

    Probe probe(books);
    const QStringList layout = probe.indexLayout();
    QCOMPARE(layout.filter(QStringLiteral(" ON ado(")), adoBefore); // as it was, ado_regi included
    QVERIFY(layout.contains(QStringLiteral("bevetel_idx_datum ON bevetel(datum BINARY)")));
    // The borrowed name no longer sits on kiadas, and kiadas has its described indexes back.
    QVERIFY(!layout.contains(QStringLiteral("ado_idx_mertek ON kiadas(osszeg BINARY)")));
    QCOMPARE(layout.filter(QStringLiteral(" ON kiadas(")).size(), 7); // 6 and idx_idoszak
    // zaras is laid down with its single described field.
    QCOMPARE(probe.db().fieldNames(QStringLiteral("zaras")), QStringList{u"negyedev"_s});
    QCOMPARE(probe.db().missingFromSchema(), QStringList());
}

void TestIndexRebuild::databaseInUseIsLeftAlone_data()
{
    QTest::addColumn<QString>("holder");
    // Two ways the books can be in use: a presence mark, or an open write transaction on another
    // connection.
    QTest::newRow("a running Kalmira's mark") << "mark";
    QTest::newRow("another connection writing") << "writer";
}

void TestIndexRebuild::databaseInUseIsLeftAlone()
{
    QFETCH(QString, holder);
    TestEnv env;
    const BooksLocation books = env.books();
    createBooks(books);
    // Nothing changes: the file to its last byte, the server's layout.
    const auto state = [&books] {
        // On a data folder the state is the file's hash, and on a server the schema text, so any
        // write by the command would show.
        return books.isServer()
                   ? Probe(books).schemaText()
                   : QStringList{QString::fromLatin1(fileHash(databaseFile(books.folder)).toHex())};
    };
    // Dropping an index gives the command something it would change, so an unchanged state proves
    // it stopped.
    Probe(books).db().exec(QStringLiteral("DROP INDEX bevetel_idx_datum"));
    const QStringList before = state();

    BusyTimeout timeout(300);
    // The other program: a running Kalmira's mark, or a connection in the
    // middle of writing.
    auto other = std::make_unique<Database>(QStringLiteral("Other"));
    other->open(books);
    PresenceMark mark;
    std::optional<Transaction> writing;
    // "mark" places the mark through the other connection on a server and in the folder otherwise;
    // "writer" keeps a transaction open on the other connection.
    if (holder == QLatin1String("mark"))
        QVERIFY(books.isServer() ? mark.place(*other) : mark.place(books.folder));
    else
        writing.emplace(*other);

    ScriptedPrompt prompt;
    RecordingProgress progress;
    Database db(QStringLiteral("Tk5"));
    Karbantartas(db, pathText(books), progress);
    QCOMPARE(prompt.askedTexts(),
             QStringList{QStringLiteral(
                             "A következő file nem törölhető, valószínüleg használatban van:\r\n") +
                         shownBooks(books)});
    // Refused before any table was touched: no step event, and db is closed.
    QVERIFY(!progress.events.contains(QStringLiteral("step")));
    QVERIFY(!db.isOpen());

    // Released in order: the transaction, then the mark, then the connection.
    writing.reset();
    mark.remove();
    other.reset();
    QCOMPARE(state(), before);

    // Once the other program is gone, the command runs.
    prompt.clear();
    // The same command on the same db now runs through to kDone.
    Karbantartas(db, pathText(books), progress);
    QCOMPARE(prompt.askedTexts(), QStringList{kDone});
}

void TestIndexRebuild::damagedIndexIsRepaired_data()
{
    QTest::addColumn<int>("spoil");
    QTest::newRow("index page emptied") << int(Spoil::Emptied);
    QTest::newRow("index page overwritten") << int(Spoil::Garbage);
}

// Damage that lies only in an index is mended, and every row of every table
// comes back under its own id with its own values.
void TestIndexRebuild::damagedIndexIsRepaired()
{
    QFETCH(int, spoil);
    SKIP_ON_SERVER_FILE_DAMAGE();
    TestEnv env;
    const QString folder = env.dataFolder();
    createBooks(BooksLocation::inFolder(folder));
    // Rows are taken before the spoiling, while the file is still readable.
    const QStringList rowsBefore = Probe(folder).rows(true);
    // spoil travels as int in the data table and is cast back to Spoil here.
    QVERIFY(spoilRootPage(folder, QStringLiteral("bevetel_idx_leiras"), Spoil(spoil)));
    QVERIFY(Probe(folder).integrity() != QLatin1String("ok"));

    ScriptedPrompt prompt;
    RecordingProgress progress;
    Database db(QStringLiteral("Tk5"));
    Karbantartas(db, folder, progress);
    // Only bevetel_idx_leiras is named, since the table pages are intact.
    QCOMPARE(prompt.askedTexts(), QStringList{repaired(QStringLiteral("bevetel_idx_leiras"))});

    Probe probe(folder);
    QCOMPARE(probe.integrity(), QStringLiteral("ok"));
    QCOMPARE(probe.rows(true), rowsBefore);
    QCOMPARE(probe.indexLayout(), describedIndexLayout());
    // A copy of the file from before the repair is kept in the folder.
    QVERIFY(QFileInfo::exists(QDir(folder).filePath(u"kalmira-serult-20060531-120000.db"_s)));
    // No hidden work files matching the pattern are left behind.
    QCOMPARE(QDir(folder).entryList({u".kalmira*"_s}, QDir::Files | QDir::Hidden), QStringList());
}

void TestIndexRebuild::damagedDatabaseIsLeftAlone_data()
{
    QTest::addColumn<int>("spoil");
    QTest::newRow("table page overwritten") << int(Spoil::Garbage);
    // Rows lost from the table look like surplus index entries: not the index's fault.
    QTest::newRow("table page emptied") << int(Spoil::Emptied);
    // -1 in spoil marks the case with no usable database file.
    QTest::newRow("no database at all") << -1;
}

void TestIndexRebuild::damagedDatabaseIsLeftAlone()
{
    QFETCH(int, spoil);
    SKIP_ON_SERVER_FILE_DAMAGE();
    TestEnv env;
    const QString folder = env.dataFolder();
    createBooks(BooksLocation::inFolder(folder));
    // 8192 bytes of 'x' replace the whole file, so it is not a database at all.
    if (spoil < 0)
        writeFile(databaseFile(folder), QByteArray(8192, 'x'));
    else
        QVERIFY(spoilRootPage(folder, QStringLiteral("bevetel"), Spoil(spoil)));
    // Taken after the spoiling, and it must still match after the refused run.
    const QByteArray before = fileHash(databaseFile(folder));

    ScriptedPrompt prompt;
    RecordingProgress progress;
    Database db(QStringLiteral("Tk5"));
    Karbantartas(db, folder, progress);
    QCOMPARE(prompt.askedTexts(),
             QStringList{
                 QStringLiteral("Az adatbázis sérült, ezért a karbantartás nem indult el:\r\n") +
                 QDir::toNativeSeparators(databaseFile(folder)) +
                 QStringLiteral("\r\n\r\nÁllítsa vissza az adatbázist a legutóbbi archívumból.")});
    QVERIFY(!progress.events.contains(QStringLiteral("step")));
    QCOMPARE(fileHash(databaseFile(folder)), before);
    // The folder holds only the database file, so no copy was made.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"kalmira.db"_s});
}

void TestIndexRebuild::pathRules_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    // An empty path, a missing folder and a folder without a database all get the same message.
    const QString missing = QStringLiteral("Nem létező adatbázis mappa.");
    QTest::newRow("empty") << QString() << missing;
    QTest::newRow("missing folder") << "nincs" << missing;
    QTest::newRow("folder without database") << "ures" << missing;
    // A trailing separator of either kind is accepted, and the run finds the folder createBooks
    // filled.
    QTest::newRow("trailing slash") << "Data/" << kDone;
    QTest::newRow("trailing backslash") << "Data\\" << kDone;
}

void TestIndexRebuild::pathRules()
{
    QFETCH(QString, path);
    QFETCH(QString, message);
    if (onServer())
        QSKIP("These cases are about the data folder typed in the path box");
    TestEnv env;
    QVERIFY(QDir().mkpath(env.path(QStringLiteral("base/ures"))));
    createBooks(BooksLocation::inFolder(env.dataFolder()));
    // An empty path stays empty instead of becoming the base folder; the others are resolved under
    // base.
    const QString typed = path.isEmpty() ? path : env.path(QStringLiteral("base/")) + path;

    ScriptedPrompt prompt;
    RecordingProgress progress;
    Database db(QStringLiteral("Tk5"));
    Karbantartas(db, typed, progress);
    QCOMPARE(prompt.askedTexts(), QStringList{message});
    // The command created neither a database in the empty folder nor the missing folder itself.
    QVERIFY(!QFileInfo::exists(env.path(QStringLiteral("base/ures/kalmira.db"))));
    QVERIFY(!QFileInfo::exists(env.path(QStringLiteral("base/nincs"))));
}

QTEST_GUILESS_MAIN(TestIndexRebuild)
#include "test_index_rebuild.moc"
