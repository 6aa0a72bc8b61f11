/*
 * Brings an older database layout up to date. changeVersion reads the table and field names and
 * runs the numbered statements only for what is missing. It also creates the other missing tables
 * from the schema and adds the missing exact indexes; versionChangeReport turns the collected
 * result into the closing message. Every change goes through the attempt helper, which runs it in
 * a nested Transaction. A failed change is rolled back and recorded in the result, while later
 * changes still run.
 */
#include "maintenance/version_change.h"

#include "foundation/database.h"
#include "foundation/schema.h"
#include "maintenance/maintenance_progress.h"

#include <QSqlRecord>

#include <functional>
#include <optional>

namespace kalmira {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// versionChangeReport indexes this array by step number minus one, so its order must match the
// cases 1 to 5 of versionStatement.
const char *const kStepNames[] = {
    "a kiadas tábla létrehozása",
    "a megjegyzes mező felvétele a bevetel táblába",
    "a fizetve mező felvétele a bevetel táblába",
    "a bevételek fizetve jelzőjének kitöltése",
    "a kiadas mező felvétele a tmp_nyereseg táblába",
};

QStringList upperCased(QStringList names)
{
    // Names are compared in upper case, so a table stored as Kiadas or KIADAS still counts as
    // present.
    for (QString &name : names)
        name = name.toUpper();
    return names;
}

// The table's field names as stored; a missing table throws the storage's error.
QStringList fieldNamesOf(Database &db, const QString &table)
{
    // LIMIT 0 returns no rows, but the result still carries the column record, so only the names
    // are read.
    const QSqlRecord record =
        db.exec(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(table)).record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

} // namespace

QString versionStatement(int step)
{
    // Any step outside 1 to 5 yields an empty string. Statement 1 is joined with CRLF between its
    // lines.
    switch (step) {
    case 1:
        return QStringList{
            QStringLiteral("CREATE TABLE kiadas("),   QStringLiteral(" kiadas INT,"),
            QStringLiteral(" idoszak CHAR(6),"),      QStringLiteral(" negyedev CHAR(5),"),
            QStringLiteral(" datum DATE,"),           QStringLiteral(" bizonylat CHAR(25),"),
            QStringLiteral(" leiras CHAR(50),"),      QStringLiteral(" osszeg FLOAT,"),
            QStringLiteral(" lezarva CHAR(1),"),      QStringLiteral(" megjegyzes CHAR(50),"),
            QStringLiteral("PRIMARY KEY (kiadas));"),
        }
            .join(kCrLf);
    case 2:
        return QStringLiteral("ALTER TABLE bevetel ADD megjegyzes CHAR(50);");
    case 3:
        return QStringLiteral("ALTER TABLE bevetel ADD fizetve CHAR(1);");
    case 4:
        return QStringLiteral("UPDATE bevetel SET fizetve='I';");
    case 5:
        return QStringLiteral("ALTER TABLE tmp_nyereseg ADD kiadas FLOAT;");
    }
    return {};
}

VersionChangeResult changeVersion(Database &db, MaintenanceProgress &progress)
{
    VersionChangeResult result;
    // Each step in a savepoint: a failed one is undone alone and the next runs.
    const auto attempt = [&](const std::function<void()> &work) -> std::optional<QString> {
        // Only Error is caught; an Error leaves the step uncommitted. The engine's own message is
        // preferred, and the Error's text is used when the engine gave none.
        try {
            Transaction step(db);
            work();
            step.commit();
        } catch (const Error &error) {
            // One line in the closing list: the step says what failed in Hungarian.
            return error.engineText().isEmpty() ? error.text() : error.engineText();
        }
        return std::nullopt;
    };
    const auto run = [&](int step) {
        // The step is recorded as executed before it is tried, so executed also lists failed
        // steps. Every numbered statement passes through layoutSql before it runs.
        result.executed << step;
        if (const auto failure = attempt([&] { db.exec(db.layoutSql(versionStatement(step))); }))
            result.failed << FailedStep{step, *failure};
    };

    progress.setMaximum(5);
    progress.setStatus(QStringLiteral("Táblák létrehozása"));
    const QStringList tables = upperCased(db.tableNames());
    progress.stepIt();
    // Only a missing kiadas triggers statement 1. The schema loop below then skips kiadas even if
    // statement 1 failed, so no second creation is attempted.
    if (!tables.contains(QStringLiteral("KIADAS")))
        run(1);
    // A view of the table's name stands where the table would: left alone.
    const QStringList present = upperCased(db.relationNames());
    for (const schema::Table &table : schema::tables()) {
        if (table.name == QLatin1String("kiadas") || present.contains(table.name.toUpper()))
            continue;
        const auto failure = attempt([&] {
            // The layout preparation, the table and its indexes share one savepoint. A failing
            // index therefore undoes the table too, and the table is reported as failed instead of
            // created.
            db.prepareLayout();
            db.exec(db.createTableSql(table));
            for (const schema::Index &index : table.indexes)
                db.exec(db.createIndexSql(table, index));
        });
        if (failure)
            result.failed << FailedStep{0, *failure, table.name};
        else
            result.createdTables << table.name;
    }

    progress.setStatus(QStringLiteral("Mezők ellenőrzése"));
    const QStringList income = upperCased(fieldNamesOf(db, QStringLiteral("bevetel")));
    progress.stepIt();
    if (!income.contains(QStringLiteral("MEGJEGYZES")))
        run(2);
    progress.stepIt();
    if (!income.contains(QStringLiteral("FIZETVE"))) {
        // Income booked before the flag existed had been received.
        run(3);
        run(4);
    }

    const QStringList profit = upperCased(fieldNamesOf(db, QStringLiteral("tmp_nyereseg")));
    progress.stepIt();
    if (!profit.contains(QStringLiteral("KIADAS")))
        run(5);

    // The filters and sums of a book that grew under an older version must
    // not scan every row: the code indexes come with the version change.
    const QStringList stored = upperCased(db.tableNames());
    for (const schema::Table &table : schema::tables()) {
        if (!stored.contains(table.name.toUpper()))
            continue;
        for (const schema::Index &index : table.indexes) {
            if (!index.exact)
                continue;
            const QString sql = db.createIndexSql(table, index)
                                    .replace(QStringLiteral("CREATE INDEX "),
                                             QStringLiteral("CREATE INDEX IF NOT EXISTS "));
            if (const auto failure = attempt([&] { db.exec(sql); }))
                result.failed << FailedStep{0, *failure, table.name, index.name};
        }
    }
    return result;
}

QString versionChangeReport(const VersionChangeResult &result)
{
    // Sections are separated by a blank line (CRLF twice), and failure lines by a single CRLF.
    QString report = QStringLiteral("Verzióváltás kész");
    if (!result.createdTables.isEmpty())
        report += kCrLf + kCrLf + QStringLiteral("Létrehozta a hiányzó táblákat: ") +
                  result.createdTables.join(QStringLiteral(", ")) + QLatin1Char('.');
    if (result.failed.isEmpty())
        return report;
    report += kCrLf + kCrLf + QStringLiteral("A következő lépések nem sikerültek:");
    for (const FailedStep &failed : result.failed) {
        // A step-0 failure with an index name is an index failure, and one without is a table
        // failure. Numbered steps take their name from kStepNames: a failed step 3 reads "3. a
        // fizetve mező felvétele a bevetel táblába: " followed by the storage's text.
        if (failed.step == 0 && !failed.index.isEmpty())
            report += kCrLf + QStringLiteral("a(z) %1 tábla %2 indexének létrehozása: %3")
                                  .arg(failed.table, failed.index, failed.text);
        else if (failed.step == 0)
            report +=
                kCrLf +
                QStringLiteral("a(z) %1 tábla létrehozása: %2").arg(failed.table, failed.text);
        else
            report += kCrLf + QStringLiteral("%1. %2: %3")
                                  .arg(failed.step)
                                  .arg(QString::fromUtf8(kStepNames[failed.step - 1]), failed.text);
    }
    return report;
}

} // namespace kalmira
