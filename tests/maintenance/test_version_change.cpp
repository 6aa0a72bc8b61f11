/*
 * Tests the version-change command and its `changeVersion` core against books in older or damaged
 * layouts. The anonymous-namespace helpers build those layouts by dropping a table and re-creating
 * it from a trimmed copy of its schema description. `runCommand` runs `Verziovaltas` on a fresh
 * "Tk5" connection and returns everything the scripted prompt was asked to show, while
 * `RecordingProgress` keeps the progress events. Each test gets its own `TestEnv` books, prepares
 * them through a "Setup" connection scoped to end before the command runs, and then inspects the
 * result through `Probe`. The refusal cases also check that the books are left byte-for-byte or
 * layout-for-layout unchanged.
 */
#include "support/maintenance_helpers.h"

#include "foundation/presence_mark.h"
#include "maintenance/maintenance_commands.h"
#include "maintenance/version_change.h"
#include "support/lock_holder.h"
#include "support/scripted_prompt.h"
#include "support/test_env.h"

#include <QSqlQuery>

#include <QTest>

#include <memory>
#include <optional>

using namespace kalmira;
using namespace kalmira::test;
using namespace Qt::StringLiterals;

namespace {

// A successful run with nothing to report shows exactly this one text, so tests compare the whole
// prompt output with it.
const QString kDone = QStringLiteral("Verzióváltás kész");

// Returns the names in schema order, so comparing them with the names the database reports also
// checks column order.
QStringList fieldsOf(const QString &table)
{
    QStringList names;
    for (const schema::Field &field : schema::table(table).fields)
        names << field.name;
    return names;
}

// Replaces a table of the present layout by an older one: without some
// fields and without the program's code indexes, which older versions
// lacked, optionally with its field names upper-cased.
void reshape(Database &db, const QString &name, const QStringList &without, bool upperCase = false)
{
    // `table` is a value copy, so trimming fields and indexes below leaves the schema description
    // itself untouched.
    schema::Table table = schema::table(name);
    table.fields.removeIf([&](const schema::Field &f) { return without.contains(f.name); });
    // An index goes if the program marks it exact, or if it covers a removed field, since it could
    // not be created over a column that no longer exists.
    table.indexes.removeIf(
        [&](const schema::Index &i) { return i.exact || without.contains(i.field); });
    // Key names are upper-cased along with the fields so that the primary key still names existing
    // columns.
    if (upperCase) {
        for (schema::Field &field : table.fields)
            field.name = field.name.toUpper();
        for (QString &key : table.key)
            key = key.toUpper();
    }
    // Dropping the table loses its rows, so callers reshape before adding any data.
    db.exec(QStringLiteral("DROP TABLE ") + name);
    db.exec(db.createTableSql(table));
    for (const schema::Index &index : table.indexes)
        db.exec(db.createIndexSql(table, index));
}

// The flag column is bound only when the table has it, found case-insensitively, so this works on
// the oldest layout and on upper-cased names. An empty `QVariant` stores NULL.
void addIncome(Database &db, int number, const QVariant &fizetve)
{
    const bool hasFlag = db.fieldNames(QStringLiteral("bevetel"))
                             .contains(QStringLiteral("fizetve"), Qt::CaseInsensitive);
    db.exec(
        QStringLiteral("INSERT INTO bevetel (bevetel, idoszak, negyedev, datum, leiras, osszeg%1) "
                       "VALUES (:n, '200301', '20031', '2003-01-15', 'Régi tétel', 1000%2)")
            .arg(hasFlag ? QStringLiteral(", fizetve") : QString(),
                 hasFlag ? QStringLiteral(", :f") : QString()),
        hasFlag ? QVariantMap{{QStringLiteral("n"), number}, {QStringLiteral("f"), fizetve}}
                : QVariantMap{{QStringLiteral("n"), number}});
}

// Lists the flags in order of income number, with NULL written as "NULL" so it cannot be mistaken
// for an empty string.
QStringList flags(Database &db)
{
    QStringList values;
    QSqlQuery query = db.exec(QStringLiteral("SELECT fizetve FROM bevetel ORDER BY bevetel"));
    while (query.next())
        values << (query.value(0).isNull() ? QStringLiteral("NULL") : query.value(0).toString());
    return values;
}

// A database of the oldest layout: no kiadas, bevetel without its note and
// flag, tmp_nyereseg without expenses; three income rows.
void createOldestBooks(const BooksLocation &books)
{
    // Opening with `Create` gives the full present layout, which the following lines then cut
    // back.
    Database db(QStringLiteral("Setup"));
    db.open(books, Database::Missing::Create);
    db.exec(QStringLiteral("DROP TABLE kiadas"));
    reshape(db, QStringLiteral("bevetel"),
            {QStringLiteral("megjegyzes"), QStringLiteral("fizetve")});
    reshape(db, QStringLiteral("tmp_nyereseg"), {QStringLiteral("kiadas")});
    // The oldest layout has no flag column, so these three rows go in without one.
    for (int n = 1; n <= 3; ++n)
        addIncome(db, n, {});
}

// The prompt is scripted for the whole run. A connection the command leaves open yields a marker
// text that can never equal an expected message.
QString runCommand(const BooksLocation &books, RecordingProgress &progress)
{
    ScriptedPrompt prompt;
    Database db(QStringLiteral("Tk5"));
    Verziovaltas(db, pathText(books), progress);
    if (db.isOpen())
        return QStringLiteral("connection left open");
    return prompt.askedTexts().join(QStringLiteral("\n--\n"));
}

} // namespace

// Each slot builds its own books; the `_data` slots feed rows to the slot of the same name.
class TestVersionChange : public QObject
{
    Q_OBJECT

private slots:
    void oldestLayoutIsBroughtUpToDate();
    void flagsAreKeptWhenOnlyTheNoteIsMissing();
    void namesAreFoundInAnyLetterCase_data();
    void namesAreFoundInAnyLetterCase();
    void failedStepsAreNamedAndTheOthersRun();
    void missingTablesAreCreated();
    void refusalsSpeakOfTheVersionChange_data();
    void refusalsSpeakOfTheVersionChange();
};

// Expects `max 5`, one step under table creation and three under field checks, then `reset`, in
// exactly this order.
void TestVersionChange::oldestLayoutIsBroughtUpToDate()
{
    TestEnv env;
    const BooksLocation books = env.books();
    createOldestBooks(books);

    RecordingProgress progress;
    QCOMPARE(runCommand(books, progress), kDone);
    QCOMPARE(progress.events,
             (QStringList{u"status Adatbázis ellenőrzése"_s, u"max 5"_s,
                          u"status Táblák létrehozása"_s, u"step"_s, u"status Mezők ellenőrzése"_s,
                          u"step"_s, u"step"_s, u"step"_s, u"reset"_s}));
    QStringList schemaAfter;
    {
        Probe probe(books);
        // The expense table exactly as the statement lays it down: key, no secondary index.
        if (!books.isServer())
            QCOMPARE(
                probe.db()
                    .scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='kiadas'"))
                    .toString(),
                QStringLiteral("CREATE TABLE kiadas(\r\n kiadas INT,\r\n idoszak CHAR(6),\r\n "
                               "negyedev CHAR(5),\r\n datum DATE,\r\n bizonylat CHAR(25),\r\n "
                               "leiras CHAR(50),\r\n osszeg FLOAT,\r\n lezarva CHAR(1),\r\n "
                               "megjegyzes CHAR(50),\r\nPRIMARY KEY (kiadas))"));
        QCOMPARE(probe.db().fieldNames(QStringLiteral("kiadas")),
                 fieldsOf(QStringLiteral("kiadas")));
        // Of the indexes only the program's own on the period code comes at once,
        // also to the income table an older version left without it.
        QCOMPARE(probe.indexLayout().filter(QStringLiteral(" ON kiadas(")),
                 QStringList{u"kiadas_idx_idoszak ON kiadas(idoszak BINARY, kiadas BINARY)"_s});
        QVERIFY(probe.indexLayout().contains(
            u"bevetel_idx_idoszak ON bevetel(idoszak BINARY, bevetel BINARY)"_s));
        QVERIFY(probe.indexLayout().contains(
            u"bevetel_idx_negyedev ON bevetel(negyedev BINARY, bevetel BINARY)"_s));
        QCOMPARE(probe.db().fieldNames(QStringLiteral("bevetel")),
                 fieldsOf(QStringLiteral("bevetel")));
        QCOMPARE(probe.db().fieldNames(QStringLiteral("tmp_nyereseg")),
                 fieldsOf(QStringLiteral("tmp_nyereseg")));
        QCOMPARE(flags(probe.db()), (QStringList{u"I"_s, u"I"_s, u"I"_s}));
        // A flag cleared after the change must survive a second run.
        probe.db().exec(QStringLiteral("UPDATE bevetel SET fizetve='N' WHERE bevetel=2"));
        schemaAfter = probe.schemaText();
    }

    // A second run repeats the same four steps, leaves the schema as it was, and keeps the N set
    // in between, so the flag fill does not overwrite existing values.
    progress.events.clear();
    QCOMPARE(runCommand(books, progress), kDone);
    QCOMPARE(progress.events.count(QStringLiteral("step")), 4);
    {
        Probe probe(books);
        QCOMPARE(probe.schemaText(), schemaAfter);
        QCOMPARE(flags(probe.db()), (QStringList{u"I"_s, u"N"_s, u"I"_s}));
    }

    // The next rebuild gives the new table and fields their indexes.
    ScriptedPrompt prompt;
    Database db(QStringLiteral("Tk5"));
    Karbantartas(db, pathText(books), progress);
    QCOMPARE(prompt.askedTexts(), QStringList{QStringLiteral("Indexek újraépítése kész.")});
    QCOMPARE(Probe(books).indexLayout(), describedIndexLayout());
}

void TestVersionChange::flagsAreKeptWhenOnlyTheNoteIsMissing()
{
    TestEnv env;
    const BooksLocation books = env.books();
    {
        Database db(QStringLiteral("Setup"));
        db.open(books, Database::Missing::Create);
        reshape(db, QStringLiteral("bevetel"), {QStringLiteral("megjegyzes")});
        addIncome(db, 1, QStringLiteral("I"));
        addIncome(db, 2, QStringLiteral("N"));
        addIncome(db, 3, {});
    }
    RecordingProgress progress;
    QCOMPARE(runCommand(books, progress), kDone);
    Probe probe(books);
    QStringList expected = fieldsOf(QStringLiteral("bevetel"));
    // The added column lands last, so the expected schema order is changed to match.
    expected.move(expected.indexOf(QStringLiteral("megjegyzes")),
                  expected.size() - 1); // added at the end
    QCOMPARE(probe.db().fieldNames(QStringLiteral("bevetel")), expected);
    QCOMPARE(flags(probe.db()), (QStringList{u"I"_s, u"N"_s, u"NULL"_s}));
}

// Runs the check on the names as created and on upper-case table and field names.
void TestVersionChange::namesAreFoundInAnyLetterCase_data()
{
    QTest::addColumn<bool>("upperCase");
    QTest::newRow("as created") << false;
    QTest::newRow("upper case") << true;
}

void TestVersionChange::namesAreFoundInAnyLetterCase()
{
    QFETCH(bool, upperCase);
    // The skip reason explains why only file books get the upper-case row.
    if (upperCase && onServer())
        QSKIP("A server folds the names of statements to lower case; an upper-case name would "
              "have to be quoted, and the books' statements never reach such a table");
    TestEnv env;
    Database db(QStringLiteral("Tk5"));
    db.open(env.books(), Database::Missing::Create);
    if (upperCase) {
        // The expense table reaches its upper-case name through an intermediate name instead of
        // one direct rename.
        db.exec(QStringLiteral("ALTER TABLE kiadas RENAME TO kiadas_regi"));
        db.exec(QStringLiteral("ALTER TABLE kiadas_regi RENAME TO KIADAS"));
        reshape(db, QStringLiteral("bevetel"), {}, true);
        reshape(db, QStringLiteral("tmp_nyereseg"), {}, true);
        QVERIFY(db.fieldNames(QStringLiteral("bevetel")).contains(QStringLiteral("FIZETVE")));
        QVERIFY(db.tableNames().contains(QStringLiteral("KIADAS")));
    }
    RecordingProgress progress;
    // `changeVersion` is called directly inside a transaction. An empty `executed` list means no
    // step issued a statement on up-to-date books, although all four steps still report progress.
    Transaction transaction(db);
    const VersionChangeResult result = changeVersion(db, progress);
    QCOMPARE(result.executed, QList<int>());
    QCOMPARE(progress.events.count(QStringLiteral("step")), 4);
}

// The expense table and the profit table's expense field are missing. The income ledger becomes a
// three-column view, so the steps that alter or fill it must fail.
void TestVersionChange::failedStepsAreNamedAndTheOthersRun()
{
    TestEnv env;
    const BooksLocation books = env.books();
    {
        Database db(QStringLiteral("Setup"));
        db.open(books, Database::Missing::Create);
        db.exec(QStringLiteral("DROP TABLE kiadas"));
        reshape(db, QStringLiteral("tmp_nyereseg"), {QStringLiteral("kiadas")});
        // An income ledger that can be read but not altered.
        db.exec(QStringLiteral("ALTER TABLE bevetel RENAME TO bevetel_regi"));
        db.exec(QStringLiteral(
            "CREATE VIEW bevetel AS SELECT bevetel, datum, osszeg FROM bevetel_regi"));
    }
    RecordingProgress progress;
    // Lines: the done text, a blank line, the heading, then one line per failed step, numbered 2
    // to 4. Six lines therefore mean step 1 succeeded and nothing else failed.
    const QStringList lines = runCommand(books, progress).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.mid(0, 3),
             (QStringList{kDone, QString(), u"A következő lépések nem sikerültek:"_s}));
    QVERIFY2(
        lines[3].startsWith(QStringLiteral("2. a megjegyzes mező felvétele a bevetel táblába: ")),
        qPrintable(lines[3]));
    QVERIFY2(lines[4].startsWith(QStringLiteral("3. a fizetve mező felvétele a bevetel táblába: ")),
             qPrintable(lines[4]));
    QVERIFY2(lines[5].startsWith(QStringLiteral("4. a bevételek fizetve jelzőjének kitöltése: ")),
             qPrintable(lines[5]));
    // The storage's own text.
    QVERIFY2(lines[5].contains(books.isServer() ? u"fizetve"_s : u"view"_s), qPrintable(lines[5]));

    // The steps that did not touch the income ledger still took effect.
    Probe probe(books);
    QVERIFY(probe.db().tableNames().contains(QStringLiteral("kiadas")));
    QCOMPARE(probe.db().fieldNames(QStringLiteral("tmp_nyereseg")),
             fieldsOf(QStringLiteral("tmp_nyereseg")));
}

// Only the profit table is named in the message, although the expense table is also created, by
// its own statement.
void TestVersionChange::missingTablesAreCreated()
{
    TestEnv env;
    const BooksLocation books = env.books();
    {
        Database db(QStringLiteral("Setup"));
        db.open(books, Database::Missing::Create);
        db.exec(QStringLiteral("DROP TABLE kiadas"));
        db.exec(QStringLiteral("DROP TABLE tmp_nyereseg"));
    }
    RecordingProgress progress;
    QCOMPARE(runCommand(books, progress),
             kDone + QStringLiteral("\r\n\r\nLétrehozta a hiányzó táblákat: tmp_nyereseg."));
    Probe probe(books);
    QCOMPARE(probe.db().missingFromSchema(), QStringList());
    // kiadas as its own statement lays it down, with only the program's code
    // index; the other from the schema, indexes and all.
    QCOMPARE(probe.indexLayout().filter(QStringLiteral(" ON kiadas(")),
             QStringList{u"kiadas_idx_idoszak ON kiadas(idoszak BINARY, kiadas BINARY)"_s});
    QCOMPARE(probe.db().fieldNames(QStringLiteral("tmp_nyereseg")),
             fieldsOf(QStringLiteral("tmp_nyereseg")));
    // No index is expected on the re-created profit table.
    QCOMPARE(probe.indexLayout().filter(QStringLiteral(" ON tmp_nyereseg(")), QStringList());
}

void TestVersionChange::refusalsSpeakOfTheVersionChange_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("message");
    // `%1` is filled in the test with `shownBooks(books)`, between the reason line and, after a
    // blank line, the advice.
    const QString tail = QStringLiteral("\r\n%1\r\n\r\n");
    QTest::newRow("a running Kalmira's mark")
        << "mark"
        << QStringLiteral("Az adatbázist egy másik program használja, ezért a verzióváltás nem "
                          "indult el:") +
               tail +
               QStringLiteral(
                   "Zárja be a Kalmira programot minden számítógépen, majd próbálja újra.");
    QTest::newRow("another program writing")
        << "writer"
        << QStringLiteral("Az adatbázist egy másik program használja, ezért a verzióváltás nem "
                          "indult el:") +
               tail +
               QStringLiteral(
                   "Zárja be a Kalmira programot minden számítógépen, majd próbálja újra.");
    QTest::newRow("damaged index")
        << "index"
        << QStringLiteral("Az adatbázis indexei sérültek, ezért a verzióváltás nem indult el:") +
               tail +
               QStringLiteral("Futtassa előbb a Karbantartás parancsot, majd ismét a "
                              "Verzióváltást.");
    QTest::newRow("damaged table")
        << "table"
        << QStringLiteral("Az adatbázis sérült, ezért a verzióváltás nem indult el:") + tail +
               QStringLiteral("Állítsa vissza az adatbázist a legutóbbi archívumból.");
}

void TestVersionChange::refusalsSpeakOfTheVersionChange()
{
    QFETCH(QString, situation);
    QFETCH(QString, message);
    // The index and table cases damage pages of the database file, which only file books have.
    const bool spoilsFile = situation == QLatin1String("index") || situation == u"table"_s;
    if (spoilsFile && onServer())
        QSKIP("This case spoils pages of the data folder's database file; a server keeps its own "
              "files");
    TestEnv env;
    const BooksLocation books = env.books();
    createOldestBooks(books);
    const QString folder = books.folder;
    if (situation == QLatin1String("index"))
        QVERIFY(spoilRootPage(folder, QStringLiteral("bevetel_idx_leiras"), Spoil::Emptied));
    if (situation == QLatin1String("table"))
        QVERIFY(spoilRootPage(folder, QStringLiteral("adotip"), Spoil::Garbage));
    // Nothing changes: the file to its last byte, the server's layout.
    const QByteArray before = books.isServer() ? QByteArray() : fileHash(databaseFile(folder));
    const QStringList layoutBefore = books.isServer() ? Probe(books).schemaText() : QStringList();

    BusyTimeout timeout(300);
    // The other program: a running Kalmira's mark, or one writing.
    Database other(QStringLiteral("Other"));
    // These holders are declared outside the branches so that they last through the command and
    // are released only afterwards.
    PresenceMark mark;
    std::unique_ptr<LockHolder> fileWriter;
    std::optional<Transaction> serverWriter;
    if (situation == QLatin1String("mark")) {
        if (books.isServer()) {
            other.open(books);
            QVERIFY(mark.place(other));
        } else {
            QVERIFY(mark.place(folder));
        }
    }
    if (situation == QLatin1String("writer")) {
        if (books.isServer()) {
            other.open(books);
            serverWriter.emplace(other);
        } else {
            fileWriter = std::make_unique<LockHolder>(databaseFile(folder), 20000);
        }
    }

    RecordingProgress progress;
    QCOMPARE(runCommand(books, progress), message.arg(shownBooks(books)));
    // A refusal comes before any step is reported.
    QVERIFY(!progress.events.contains(QStringLiteral("step")));
    // Releasing the writer and the mark first lets the probe and the hash read the books
    // undisturbed.
    fileWriter.reset();
    serverWriter.reset();
    mark.remove();
    if (books.isServer())
        QCOMPARE(Probe(books).schemaText(), layoutBefore);
    else
        QCOMPARE(fileHash(databaseFile(folder)), before);
}

// The tests run without a GUI application.
QTEST_GUILESS_MAIN(TestVersionChange)
#include "test_version_change.moc"
