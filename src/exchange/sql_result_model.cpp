/*
 * A table model over one open QSqlQuery that reads rows PageSize at a time. open runs the
 * statement and reads the first page inside a model reset. fetchMore appends each later page with
 * a row insertion, and close finishes the query in another reset. m_open, m_atEnd and m_changing
 * together decide canFetchMore, so views only pull pages while a query is open, not exhausted, and
 * no change is being announced. A read failure in open throws after the model has been reset to
 * closed; a later failure keeps the rows already read and emits readFailed.
 */
#include "exchange/sql_result_model.h"

#include "foundation/database.h"

#include <QSqlError>
#include <QSqlRecord>

namespace kalmira {

SqlResultModel::SqlResultModel(QObject *parent) : QAbstractTableModel(parent) {}

bool SqlResultModel::open(Database &db, const QString &statement)
{
    // Ends the previous query's read before the new statement runs; close resets the model only if
    // one was open.
    close();
    QSqlQuery query = db.exec(statement);
    const QSqlRecord record = query.record();
    // A statement with no columns, such as an UPDATE, is dropped together with the local query,
    // and the model stays closed as close left it.
    if (record.isEmpty())
        return false;
    beginResetModel();
    m_query = std::move(query);
    m_statement = statement;
    for (int i = 0; i < record.count(); ++i)
        m_columns << record.fieldName(i);
    m_open = true;
    m_atEnd = false;
    QString error;
    m_rows = readRows(PageSize, error);
    // A failing first page undoes the open. The throw comes only after endReset, so views never
    // see a reset begun without an end.
    if (!error.isEmpty()) {
        m_query = QSqlQuery();
        m_statement.clear();
        m_columns.clear();
        m_rows.clear();
        m_open = false;
    }
    endReset();
    if (!error.isEmpty())
        throw Error(error);
    return true;
}

void SqlResultModel::close()
{
    if (!m_open)
        return;
    beginResetModel();
    m_query.finish();
    m_query = QSqlQuery();
    m_statement.clear();
    m_columns.clear();
    m_rows.clear();
    m_open = false;
    m_atEnd = true;
    endReset();
}

// Whoever hears of the reset sees the first page only; more rows come when
// asked for afterwards.
void SqlResultModel::endReset()
{
    m_changing = true;
    endResetModel();
    m_changing = false;
}

QList<QVariantList> SqlResultModel::readRows(int count, QString &error)
{
    QList<QVariantList> rows;
    // Stops after count rows or at the first failed next(), which is either the end of the results
    // or an error; lastError tells the two apart.
    while (rows.size() < count) {
        if (!m_query.next()) {
            m_atEnd = true;
            const QSqlError failure = m_query.lastError();
            if (failure.isValid())
                error = (failure.databaseText().isEmpty() ? failure.text() : failure.databaseText())
                            .trimmed();
            // Reading to the end releases the statement, and with it the read.
            m_query.finish();
            break;
        }
        QVariantList row;
        row.reserve(m_columns.size());
        for (int i = 0; i < m_columns.size(); ++i)
            row << m_query.value(i);
        rows << row;
    }
    return rows;
}

void SqlResultModel::fetchAll()
{
    // Each pass reads up to 256 rows until readRows sets m_atEnd. With 600 rows left the passes
    // read 256, 256 and 88; with exactly 512 left, a third pass reads none and only then marks the
    // end.
    while (canFetchMore())
        fetchMore();
}

int SqlResultModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SqlResultModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant SqlResultModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QVariant &value = m_rows[index.row()][index.column()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // SQL NULL is shown as an empty cell instead of a typed null value.
        return value.isNull() ? QVariant() : value;
    case Qt::TextAlignmentRole: {
        // Alignment depends on each cell's value type, so a text column holding digits stays
        // left-aligned.
        const int type = value.metaType().id();
        const bool number = type == QMetaType::Int || type == QMetaType::LongLong ||
                            type == QMetaType::Double || type == QMetaType::UInt ||
                            type == QMetaType::ULongLong;
        return QVariant::fromValue(
            Qt::Alignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    default:
        return {};
    }
}

QVariant SqlResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_columns.size())
        return m_columns[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool SqlResultModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_open && !m_atEnd && !m_changing;
}

void SqlResultModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    QString error;
    const QList<QVariantList> rows = readRows(PageSize, error);
    // An empty page announces nothing. With 256 rows held and 100 read, rows 256 to 355 are
    // inserted.
    if (!rows.isEmpty()) {
        // A listener that asks for more while hearing of these rows waits
        // until they are in.
        m_changing = true;
        const int first = int(m_rows.size());
        beginInsertRows({}, first, first + int(rows.size()) - 1);
        m_rows << rows;
        endInsertRows();
        m_changing = false;
    }
    // The error is signalled after the rows that did arrive are in.
    if (!error.isEmpty())
        Q_EMIT readFailed(error);
}

} // namespace kalmira
