#include "exchange/hatarolt_export.h"

#include "exchange/code_page.h"
#include "foundation/amount.h"
#include "foundation/database.h"
#include "foundation/display_format.h"
#include "foundation/row_identity.h"
#include "foundation/schema.h"
#include "foundation/seged.h"

#include <QIODevice>
#include <QLocale>
#include <QSqlField>
#include <QSqlRecord>

#include <stdexcept>

namespace kalmira {
namespace {

ExportKind kindOf(schema::Kind kind)
{
    switch (kind) {
    case schema::Kind::LongInt:
    case schema::Kind::AutoInc:
    case schema::Kind::Number:
        return ExportKind::Number;
    case schema::Kind::Date:
        return ExportKind::Date;
    case schema::Kind::Alpha:
        break;
    }
    return ExportKind::Text;
}

ExportKind kindOf(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::QByteArray:
        return ExportKind::Blob;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return ExportKind::Number;
    default:
        return ExportKind::Text;
    }
}

bool isNumber(const QString &text)
{
    bool ok = false;
    QLocale().toDouble(text, &ok);
    if (!ok)
        QLocale::c().toDouble(text, &ok);
    return ok;
}

// A spreadsheet runs a cell beginning with one of these as a formula.
QString disarmed(const QString &text)
{
    static const QString formulaStarts = QStringLiteral("=+-@");
    if (!text.isEmpty() && formulaStarts.contains(text[0]) && !isNumber(text))
        return QLatin1Char('\'') + text;
    return text;
}

QString numberText(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toString();
    case QMetaType::Double:
        return amountEditText(value.toDouble());
    default:
        return disarmed(value.toString()); // a text stored in a number column
    }
}

void write(QIODevice &out, const QByteArray &bytes)
{
    if (out.write(bytes) != bytes.size())
        throw Error(QStringLiteral("A fájl nem írható: %1").arg(out.errorString()));
}

// Builds each line in one reused text, encodes it onto the end of one
// reused buffer and hands the device a large piece at a time: an export of
// a million rows makes no allocation per value or per line.
class LineWriter
{
public:
    LineWriter(const HataroltOptions &options, QIODevice &out)
        : m_options(options), m_out(out),
          m_enclosing(options.quote.isNull() ? QLatin1Char('"') : options.quote)
    {
        m_bytes.reserve(kChunk + 4096);
    }

    // The quote around every value; a value that would break the line apart
    // (the separator, the quote, a line break) is enclosed even without one.
    void add(QStringView text)
    {
        const bool breaksLine = !m_options.quote.isNull() || breaks(text);
        if (breaksLine) {
            m_line += m_enclosing;
            qsizetype from = 0;
            for (qsizetype at; (at = text.indexOf(m_enclosing, from)) >= 0; from = at + 1) {
                m_line += text.sliced(from, at + 1 - from);
                m_line += m_enclosing;
            }
            m_line += text.sliced(from);
            m_line += m_enclosing;
        } else {
            m_line += text;
        }
        m_line += m_options.separator;
    }

    void endLine(qint64 &replaced)
    {
        m_line += QLatin1String("\r\n");
        CodePage1250::encodeAppend(m_line, m_bytes, &replaced);
        m_line.resize(0);
        if (m_bytes.size() >= kChunk)
            flush();
    }

    void flush()
    {
        if (m_bytes.isEmpty())
            return;
        write(m_out, m_bytes);
        m_bytes.resize(0);
    }

private:
    static constexpr qsizetype kChunk = 1 << 16;

    bool breaks(QStringView text) const
    {
        const char16_t separator = m_options.separator.unicode();
        const char16_t enclosing = m_enclosing.unicode();
        for (const QChar c : text) {
            const char16_t unit = c.unicode();
            if (unit == separator || unit == enclosing || unit == u'\r' || unit == u'\n')
                return true;
        }
        return false;
    }

    const HataroltOptions &m_options;
    QIODevice &m_out;
    QChar m_enclosing;
    QString m_line;
    QByteArray m_bytes;
};

QString fieldText(const ExportField &field, const QVariant &value, const HataroltOptions &options)
{
    switch (field.kind) {
    case ExportKind::Blob:
        return QStringLiteral("BLOB");
    case ExportKind::Memo:
        if (!options.multiLine)
            return QStringLiteral("BLOB");
        return KarakterCsere(SorokOsszefuz(value.toString(), QStringLiteral("|")),
                             options.separator, QLatin1Char(','));
    case ExportKind::Number:
        return value.isNull() ? QString() : numberText(value);
    case ExportKind::Date:
        return value.isNull() ? QString() : displayDate(value);
    case ExportKind::Text:
        break;
    }
    // A large object in a column the books do not describe.
    if (value.metaType().id() == QMetaType::QByteArray)
        return QStringLiteral("BLOB");
    return disarmed(value.toString());
}

void rerun(ExportDataset &dataset)
{
    // A statement that ran as text, without parameters, has nothing prepared
    // a server could run again: it is prepared now.
    if (dataset.query.boundValues().isEmpty())
        dataset.query = dataset.db.prepare(dataset.query.lastQuery());
    dataset.query.setForwardOnly(true);
    dataset.db.execPrepared(dataset.query);
}

} // namespace

ExportDataset exportDataset(Database &db, QSqlQuery query, const QStringList &tables,
                            const QStringList &fieldOrder)
{
    const QSqlRecord record = query.record();
    // "SELECT *" of the books' tables brings a server's row identity along,
    // which is no field of the books.
    const QString identity = tables.isEmpty() ? QString() : identityColumn(db);
    QList<ExportField> fields;
    for (int column = 0; column < record.count(); ++column) {
        if (!identity.isEmpty() && record.fieldName(column) == identity)
            continue;
        ExportField field{record.fieldName(column), record.fieldName(column),
                          kindOf(record.field(column).metaType()), column};
        for (const QString &tableName : tables) {
            const schema::Field *described = schema::table(tableName).field(field.name);
            if (!described)
                continue;
            field.label = described->title();
            if (field.kind != ExportKind::Blob)
                field.kind = kindOf(described->kind);
            break;
        }
        fields << field;
    }
    QList<ExportField> ordered;
    for (const QString &name : fieldOrder) {
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) {
                ordered << fields.takeAt(i);
                break;
            }
        }
    }
    return {db, std::move(query), ordered + fields};
}

qint64 countRows(ExportDataset &dataset)
{
    rerun(dataset);
    qint64 rows = 0;
    while (dataset.query.next())
        ++rows;
    return rows;
}

HataroltResult writeHatarolt(ExportDataset &dataset, const HataroltOptions &options, QIODevice &out,
                             const std::function<bool(qint64)> &beforeRow)
{
    QList<const ExportField *> written;
    for (const ExportField &field : dataset.fields)
        if (options.ticked.contains(field.name, Qt::CaseInsensitive))
            written << &field;

    HataroltResult result;
    LineWriter line(options, out);
    for (const ExportField *field : written)
        line.add(options.fieldNames ? field->name : field->label);
    line.endLine(result.replaced);

    // A forward-only query just run and not read yet starts at its first row
    // already: running it again would sort the whole register a second time.
    if (!dataset.query.isForwardOnly() || !dataset.query.isActive() ||
        dataset.query.at() != QSql::BeforeFirstRow)
        rerun(dataset);
    while (dataset.query.next()) {
        if (beforeRow && !beforeRow(result.rows)) {
            result.stopped = true;
            break;
        }
        for (const ExportField *field : written)
            line.add(fieldText(*field, dataset.query.value(field->column), options));
        line.endLine(result.replaced);
        ++result.rows;
    }
    line.flush();
    return result;
}

} // namespace kalmira
