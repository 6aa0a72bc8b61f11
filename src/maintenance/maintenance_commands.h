#pragma once

#include <QString>

namespace kalmira {

class Database;
class MaintenanceProgress;

// The two commands of the maintenance window, on the data folder typed in
// its path box. Each one first makes sure the folder holds a database, that
// no running Kalmira marks the folder and no other program writes the
// database (waiting up to the busy time-out), and what the storage's check
// finds in the file; a refusal says why and touches nothing. Its work then
// runs in one transaction, and the connection is closed at the end.
// Expected failures are shown through the prompt; others throw Error and
// leave the database as it was.

// "Karbantartás": damage that lies only in indexes is mended by writing the
// books anew from their rows; damage to table data or the schema is refused.
// Then every table's indexes are built again from the rows (a missing table
// is created from the schema description), one progress step per table, and
// the file is compacted. The closing message names what was mended.
void Karbantartas(Database &db, const QString &pathText, MaintenanceProgress &progress);

// "Verzióváltás": an older layout brought up to date; missing tables are
// created. Any damage, index damage included, is refused.
void Verziovaltas(Database &db, const QString &pathText, MaintenanceProgress &progress);
// "Áthelyezés": the books of the path box are copied to a place the user
// types (a data folder, or an empty database on a server), with the tables'
// row counts and amount sums compared afterwards; a target that already
// holds books is refused. The books stay where they were; Kalmira.ini is
// pointed at the new place by the user, in the settings.
void Athelyezes(Database &db, const QString &pathText, MaintenanceProgress &progress);

} // namespace kalmira
