#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kalmira::schema {

// How a field is stored and declared; see docs/storage.md.
enum class Kind
{
    Alpha,
    LongInt,
    AutoInc,
    Number,
    Date
};

struct Field
{
    QString name;
    Kind kind;
    int size = 0;   // characters, for Alpha
    QString label;  // column title and caption; empty means the field name is shown
    QString format; // display format of numbers ("### ### ##0", "00000")

    QString title() const { return label.isEmpty() ? name : label; }
    bool isText() const { return kind == Kind::Alpha; }
};

struct Table;

// A secondary index: one field, ascending, not unique, text in HU_CI order.
// The books name 48 of them. The program adds its own on the period and
// quarter codes, which the filters, the quarter closing and the sums compare
// exactly: those keep the storage's plain order, so that an equality test
// can use them, and carry the table's key after the code, so that the rows
// of one period come in number order without being sorted.
struct Index
{
    QString name; // as the books name it: "idx_" + field
    QString field;
    bool exact = false; // a code compared exactly, followed by the key

    // The indexed columns, the key's after a code's.
    QStringList columns(const Table &table) const;
};

struct Table
{
    QString name;
    QList<Field> fields;  // in stored order
    QStringList key;      // primary key fields, in key order
    QList<Index> indexes; // secondary indexes, in their order

    const Field *field(const QString &fieldName) const;
    int fieldIndex(const QString &fieldName) const;
    const Index *indexOn(const QString &fieldName) const;
};

// The ten tables, in the order the books list them.
const QList<Table> &tables();
// The table of that name; throws std::out_of_range for an unknown name.
const Table &table(const QString &name);

// The Date kind as written into a statement: the text 'yyyy-MM-dd' (a
// server's date column takes it as the date); an invalid date is null.
QVariant storedDate(QDate day);
// The date of a stored value: a date (a server), or a text 'yyyy-MM-dd'
// (SQLite); invalid for null or a text of another form.
QDate dateOfStored(const QVariant &stored);

// SQLite keeps index names in one namespace per database, and a server in
// one per schema, while the books reuse names such as idx_mertek across
// tables: the stored name is prefixed with the table ("ado_idx_mertek").
QString storedIndexName(const Table &table, const Index &index);

// Table and index creation is the engine's: Database::createTableSql.

} // namespace kalmira::schema
