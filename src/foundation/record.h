#pragma once

#include "foundation/amount.h"
#include "foundation/schema.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class QSqlQuery;

namespace kalmira {

class Database;

// What identifies a row that was read against whatever another program does
// to the books meanwhile: the storage's own identity of the row, which no
// renumbering changes, with the key values and the stored values the row had
// when it was read. An update by it finds the row only when all still hold:
// SQLite hands the identity of a deleted last row to the next row inserted,
// and a row another program changed meanwhile must not be overwritten with
// what was read before that change.
struct RowRef
{
    QVariant id;      // opaque to everything outside the storage layer
    QVariantMap key;  // key field -> value as read
    QVariantMap read; // field -> stored value as read; empty: key and identity only

    bool isStored() const { return id.isValid(); }
};

// One row of a table, each field in the program's form of its kind: Alpha a
// QString, Long integer and Autoincrement an int, Number a double, Date a
// QDate; null where the books hold null (an invalid QDate for a Date).
class Record
{
public:
    explicit Record(const schema::Table &table);

    const schema::Table &table() const { return *m_table; }
    // The row as read; not stored for a record built by the program.
    const RowRef &ref() const { return m_ref; }

    QVariant value(const QString &field) const { return m_values.value(field); }
    QString text(const QString &field) const { return value(field).toString(); }
    int integer(const QString &field) const;
    Osszeg amount(const QString &field) const;
    QDate date(const QString &field) const { return value(field).toDate(); }

    void set(const QString &field, const QVariant &value) { m_values.insert(field, value); }
    void setAmount(const QString &field, const Osszeg &value);
    const QVariantMap &values() const { return m_values; }

    // The record of the current row of a query that selected recordColumns().
    static Record fromQuery(const schema::Table &table, const QSqlQuery &query);

private:
    const schema::Table *m_table;
    RowRef m_ref;
    QVariantMap m_values;
};

// The select list that reads a whole record: the row's identity and every
// field of the table.
QString recordColumns(const schema::Table &table);
// The column that orders rows in the order they were entered, and the value
// of a RowRef's identity.
QString entryOrderColumn();

// The row whose key fields hold these values; nothing when there is none.
std::optional<Record> loadRecord(Database &db, const schema::Table &table, const QVariantMap &key);
// The row as it is now, if it is still there under the same identity and key.
std::optional<Record> loadRecord(Database &db, const schema::Table &table, const RowRef &row);

// Inserts the record's values (fields in the program's form); returns the
// identity the storage gave the row.
QVariant insertRecord(Database &db, const schema::Table &table, const QVariantMap &values);

// Writes the values (fields in the program's form) into the row, and the
// computed assignments ("ft_hatralek=COALESCE(fizetendo, 0)-:ft_fizetve",
// whose parameters name the written fields), only when the row is still the
// one that was read: same identity, same key. False when another program has
// deleted or renumbered it meanwhile; nothing is written then.
bool updateRow(Database &db, const schema::Table &table, const RowRef &row,
               const QVariantMap &values, const QStringList &computed = {});
// Deletes the row by the same rule; false when it was no longer there.
bool deleteRow(Database &db, const schema::Table &table, const RowRef &row);

// A value in the program's form as the storage holds it, and back, by the
// field's kind.
QVariant toStored(const schema::Field &field, const QVariant &value);
QVariant fromStored(const schema::Field &field, const QVariant &stored);

} // namespace kalmira
