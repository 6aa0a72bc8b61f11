#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kalmira {

class Database;
class MaintenanceProgress;

// The statements that bring an older data folder up to the present layout,
// numbered 1 to 5: create kiadas, add bevetel.megjegyzes, add
// bevetel.fizetve, mark every existing income as received, add
// tmp_nyereseg.kiadas.
QString versionStatement(int step);

struct FailedStep
{
    int step;           // 1 to 5; 0 for a missing table laid down from the schema
    QString text;       // the storage's
    QString table = {}; // the table of step 0
    QString index = {}; // step 0 of a code index added to an existing table
};

struct VersionChangeResult
{
    QList<int> executed; // steps whose statement ran, failed ones included
    QList<FailedStep> failed;
    QStringList createdTables; // missing tables other than kiadas, laid down from the schema
};

// Finds what the layout lacks (table and field names compared in upper case)
// and runs the statements for it, each in a savepoint of the caller's
// transaction: a failed step is recorded and the next one runs. Statement 4
// follows statement 3 whatever its outcome. A missing table other than
// kiadas, which statement 1 lays down, is created with its indexes from the
// schema description. The program's indexes on codes (Index::exact) that an
// older table lacks are created last. Throws Error when bevetel or
// tmp_nyereseg cannot be read.
VersionChangeResult changeVersion(Database &db, MaintenanceProgress &progress);

// "Verzióváltás kész", followed by the tables created and the steps that
// failed, if any.
QString versionChangeReport(const VersionChangeResult &result);

} // namespace kalmira
