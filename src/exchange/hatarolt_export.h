#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

namespace kalmira {

class Database;

// How a field's value becomes text in a delimited file.
enum class ExportKind
{
    Text,   // as stored
    Number, // general form, decimal comma, no grouping
    Date,   // the short date the grids show
    Memo,   // "BLOB", or its lines joined by "|" when multi-line fields are asked for
    Blob    // "BLOB"
};

struct ExportField
{
    QString name;  // as the query names it
    QString label; // the books' label, else the name
    ExportKind kind = ExportKind::Text;
    int column = 0; // position in the query's record
};

// What an export writes: a query prepared with its values bound, run again
// by every export that finds it read already so that each starts from the
// first row, and the fields in the order the export offers them.
struct ExportDataset
{
    Database &db;
    QSqlQuery query;
    QList<ExportField> fields;
};

// The dataset of an executed query. Fields of the books' tables named (the
// first table holding a name wins) take their label and kind from the schema
// description; other fields are known by the type the query reports. The
// names in fieldOrder come first, in that order, the rest after them.
ExportDataset exportDataset(Database &db, QSqlQuery query, const QStringList &tables,
                            const QStringList &fieldOrder = {});

struct HataroltOptions
{
    QChar separator = QLatin1Char(';');
    QChar quote;             // null: no quote
    bool multiLine = false;  // memo fields as their lines joined by "|"
    bool fieldNames = false; // the header holds field names, not labels
    QStringList ticked;      // the fields written (names, letter case ignored)
};

struct HataroltResult
{
    qint64 rows = 0;
    qint64 replaced = 0; // characters windows-1250 lacks, written as "?"
    bool stopped = false;
};

// Rows the dataset's query returns, counted by running it.
qint64 countRows(ExportDataset &dataset);

// Writes the header line and one line per row of the dataset to out, in
// windows-1250 with CR LF after every line. beforeRow is called with the
// number of rows written before each row; when it returns false the export
// stops and keeps what it wrote. Storage failures and a device that refuses
// the bytes throw Error.
HataroltResult writeHatarolt(ExportDataset &dataset, const HataroltOptions &options, QIODevice &out,
                             const std::function<bool(qint64)> &beforeRow = {});

} // namespace kalmira
