/*
 * Reads and writes single rows of the books' tables by building SQL from the schema.
 * Record::fromQuery fills a record from a query that selected recordColumns(), keeping the
 * program's form of each value and a RowRef of the identity, key and raw stored values. updateRow
 * and deleteRow put the whole RowRef into their WHERE, so they touch the row only while none of it
 * has changed; the affected row count reports whether it still matched. toStored and fromStored
 * convert each value by its field's kind on the way in and out.
 */
#include "foundation/record.h"

#include "foundation/database.h"
#include "foundation/seged.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace kalmira {
namespace {

// SQLite gives every row of a table a rowid that stays with the row while
// its running number moves; the tables' keys are deliberately not the rowid
// (see Database::createTableSql), so a renumbering never changes it. On a
// server every table carries a column of that name, numbered by the server.
const QString kIdentity = QStringLiteral("rowid");
// The identity comes back under a name no field has, and fromQuery reads it by that name.
const QString kIdentityAlias = QStringLiteral("row_identity");

// The pk_ prefix keeps key parameters apart from the value parameters updateRow names after the
// fields, e.g. key {ev, sorszam} gives "ev=:pk_ev AND sorszam=:pk_sorszam".
QString keyCondition(const schema::Table &table, QVariantMap &params, const QVariantMap &key)
{
    QStringList conditions;
    for (const QString &field : table.key) {
        conditions << QStringLiteral("%1=:pk_%1").arg(field);
        params.insert(QStringLiteral("pk_") + field, key.value(field));
    }
    return conditions.join(QStringLiteral(" AND "));
}

QString refCondition(Database &db, const schema::Table &table, QVariantMap &params,
                     const RowRef &row)
{
    // pk_ and pr_ prefixes keep identity, key and read-value parameters apart from each other and
    // from the written values.
    params.insert(QStringLiteral("pk_identity"), row.id);
    QStringList conditions{kIdentity + QStringLiteral("=:pk_identity"),
                           keyCondition(table, params, row.key)};
    // Null equals null here, so an empty field must still be empty.
    const QString equal = db.nullSafeEqual();
    for (auto it = row.read.cbegin(); it != row.read.cend(); ++it) {
        // On PostgreSQL e.g. "nev IS NOT DISTINCT FROM :pr_nev".
        conditions << QStringLiteral("%1 %2 :pr_%1").arg(it.key(), equal);
        params.insert(QStringLiteral("pr_") + it.key(), it.value());
    }
    return conditions.join(QStringLiteral(" AND "));
}

std::optional<Record> loadWhere(Database &db, const schema::Table &table, const QString &condition,
                                const QVariantMap &params)
{
    QSqlQuery query = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                  .arg(recordColumns(table), table.name, condition),
                              params);
    // Only the first matching row is used.
    if (!query.next())
        return std::nullopt;
    return Record::fromQuery(table, query);
}

const schema::Field &fieldOf(const schema::Table &table, const QString &name)
{
    const schema::Field *field = table.field(name);
    if (!field)
        throw Error(QStringLiteral("Ismeretlen mező: %1.%2").arg(table.name, name));
    return *field;
}

} // namespace

Record::Record(const schema::Table &table) : m_table(&table) {}

int Record::integer(const QString &field) const
{
    return VarToEgesz(value(field), 0);
}

Osszeg Record::amount(const QString &field) const
{
    const QVariant v = value(field);
    return v.isNull() ? Osszeg() : Osszeg(v.toDouble());
}

void Record::setAmount(const QString &field, const Osszeg &value)
{
    set(field, amountToStored(value));
}

Record Record::fromQuery(const schema::Table &table, const QSqlQuery &query)
{
    Record record(table);
    const QSqlRecord columns = query.record();
    // Without the alias in the select this is invalid, and the record counts as not stored.
    record.m_ref.id = query.value(kIdentityAlias);
    for (const schema::Field &field : table.fields) {
        const int at = columns.indexOf(field.name);
        // A field missing from the select is absent from both values and read, so later updates do
        // not check it.
        if (at < 0)
            continue;
        record.m_values.insert(field.name, fromStored(field, query.value(at)));
        // read keeps the raw stored value, since refCondition compares it against the storage as
        // is.
        record.m_ref.read.insert(field.name, query.value(at));
    }
    for (const QString &keyField : table.key)
        record.m_ref.key.insert(keyField, query.value(keyField));
    return record;
}

QString recordColumns(const schema::Table &table)
{
    // The identity comes first, under its alias, then every field in schema order.
    QStringList columns{kIdentity + QStringLiteral(" AS ") + kIdentityAlias};
    for (const schema::Field &field : table.fields)
        columns << field.name;
    return columns.join(QStringLiteral(", "));
}

QString entryOrderColumn()
{
    return kIdentity;
}

std::optional<Record> loadRecord(Database &db, const schema::Table &table, const QVariantMap &key)
{
    QVariantMap params;
    const QString condition = keyCondition(table, params, key);
    return loadWhere(db, table, condition, params);
}

std::optional<Record> loadRecord(Database &db, const schema::Table &table, const RowRef &row)
{
    if (!row.isStored())
        return std::nullopt;
    // The row as it is now, changed or not, as long as it is the same row.
    RowRef sameRow = row;
    // With read emptied only identity and key must match, so a row changed in other fields is
    // still found.
    sameRow.read.clear();
    QVariantMap params;
    const QString condition = refCondition(db, table, params, sameRow);
    return loadWhere(db, table, condition, params);
}

QVariant insertRecord(Database &db, const schema::Table &table, const QVariantMap &values)
{
    QStringList fields;
    QVariantMap params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        fields << it.key();
        // fieldOf throws on an unknown field before any SQL runs.
        params.insert(it.key(), toStored(fieldOf(table, it.key()), it.value()));
    }
    // QVariantMap iterates in key order, so column and placeholder lists align: {a, b} gives
    // "INSERT INTO t (a, b) VALUES (:a, :b)".
    return db.insert(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)")
            .arg(table.name, fields.join(QStringLiteral(", ")), fields.join(QStringLiteral(", :"))),
        params);
}

bool updateRow(Database &db, const schema::Table &table, const RowRef &row,
               const QVariantMap &values, const QStringList &computed)
{
    if (!row.isStored())
        return false;
    QStringList assignments;
    QVariantMap params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        assignments << QStringLiteral("%1=:%1").arg(it.key());
        params.insert(it.key(), toStored(fieldOf(table, it.key()), it.value()));
    }
    // Computed assignments go in verbatim; their parameters are the written fields' names.
    assignments << computed;
    const QString condition = refCondition(db, table, params, row);
    QSqlQuery update =
        db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                    .arg(table.name, assignments.join(QStringLiteral(", ")), condition),
                params);
    // Zero rows means identity, key or some read value no longer matched, and nothing was written.
    return update.numRowsAffected() > 0;
}

bool deleteRow(Database &db, const schema::Table &table, const RowRef &row)
{
    if (!row.isStored())
        return false;
    QVariantMap params;
    const QString condition = refCondition(db, table, params, row);
    QSqlQuery removed =
        db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table.name, condition), params);
    return removed.numRowsAffected() > 0;
}

QVariant toStored(const schema::Field &field, const QVariant &value)
{
    switch (field.kind) {
    case schema::Kind::Date:
        return schema::storedDate(value.toDate());
    case schema::Kind::Number:
        // A null Number is stored as amountToStored(nullopt), any other value as a double.
        return value.isNull() ? amountToStored(std::nullopt) : QVariant(value.toDouble());
    case schema::Kind::LongInt:
    case schema::Kind::AutoInc:
        // A null stays a null typed as int rather than becoming 0.
        return value.isNull() ? QVariant(QMetaType::fromType<int>()) : QVariant(value.toInt());
    case schema::Kind::Alpha:
        break;
    }
    // Alpha values are stored as given.
    return value;
}

QVariant fromStored(const schema::Field &field, const QVariant &stored)
{
    switch (field.kind) {
    case schema::Kind::Date:
        return schema::dateOfStored(stored);
    case schema::Kind::Number:
        // Goes through amountFromStored and back, so a read value takes the same form setAmount
        // writes.
        return amountToStored(amountFromStored(stored));
    case schema::Kind::LongInt:
    case schema::Kind::AutoInc:
        return stored.isNull() ? QVariant(QMetaType::fromType<int>())
                               : QVariant(VarToEgesz(stored, 0));
    case schema::Kind::Alpha:
        // A null stays a null typed as QString rather than becoming an empty string.
        return stored.isNull() ? QVariant(QMetaType::fromType<QString>())
                               : QVariant(stored.toString());
    }
    return stored;
}

} // namespace kalmira
