#include "foundation/paged_table_model.h"

#include "foundation/database.h"
#include "foundation/display_format.h"
#include "foundation/record.h"

#include <QMetaObject>
#include <QSqlQuery>

#include <algorithm>
#include <tuple>

namespace kalmira {
namespace {

QList<QVariantList> readRows(QSqlQuery &query, int fieldCount, int expected)
{
    QList<QVariantList> rows;
    rows.reserve(expected);
    while (query.next()) {
        QVariantList row;
        row.reserve(fieldCount);
        for (int i = 0; i < fieldCount; ++i)
            row << query.value(i);
        rows << row;
    }
    return rows;
}

} // namespace

PagedTableModel::PagedTableModel(Database &db, const schema::Table &table,
                                 QList<ModelColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), m_db(db), m_table(table), m_columns(std::move(columns)),
      m_keyField(table.key.last())
{
    m_selectList = recordColumns(m_table);
    for (const ModelColumn &column : std::as_const(m_columns))
        m_fieldOfColumn << m_table.fieldIndex(column.field);
    m_sortColumn = std::max(0, columnOf(m_keyField));
}

int PagedTableModel::columnOf(const QString &field) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field == field)
            return i;
    return -1;
}

void PagedTableModel::setBaseFilter(const QString &condition, const QVariantMap &params)
{
    applyAndReset([&] {
        m_baseFilter = condition;
        m_baseParams = params;
    });
}

void PagedTableModel::setFilter(const QString &condition, const QVariantMap &params)
{
    applyAndReset([&] {
        m_filter = condition;
        m_filterParams = condition.isEmpty() ? QVariantMap() : params;
    });
}

void PagedTableModel::setSortColumn(int column)
{
    if (column < 0 || column >= m_columns.size())
        return;
    // The order does not change which rows the view holds: a count stands.
    applyAndReset([&] { m_sortColumn = column; }, m_counted ? Count::Keep : Count::Again);
}

void PagedTableModel::refresh()
{
    applyAndReset([] {});
}

// The new state is counted before the grid hears of it, so a failing count
// (thrown to the command that asked) leaves the model as it was.
void PagedTableModel::applyAndReset(const std::function<void()> &change, Count recount)
{
    const auto saved =
        std::tuple(m_baseFilter, m_baseParams, m_filter, m_filterParams, m_sortColumn);
    change();
    int count = m_rowCount;
    std::optional<qint64> denseFrom = m_denseFrom;
    if (recount == Count::Again) {
        try {
            count = countRows();
            denseFrom = denseKeyStart(count);
        } catch (...) {
            std::tie(m_baseFilter, m_baseParams, m_filter, m_filterParams, m_sortColumn) = saved;
            throw;
        }
    }
    beginResetModel();
    m_rowCount = count;
    m_denseFrom = denseFrom;
    m_counted = true;
    m_pages.clear();
    m_recent.clear();
    m_failed = false;
    endResetModel();
}

QString PagedTableModel::whereClause() const
{
    QStringList conditions;
    if (!m_baseFilter.isEmpty())
        conditions << QLatin1Char('(') + m_baseFilter + QLatin1Char(')');
    if (!m_filter.isEmpty())
        conditions << QLatin1Char('(') + m_filter + QLatin1Char(')');
    return conditions.isEmpty()
               ? QString()
               : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

QVariantMap PagedTableModel::whereParams() const
{
    QVariantMap params = m_baseParams;
    params.insert(m_filterParams);
    return params;
}

QString PagedTableModel::orderTerm(const QString &field, bool descending) const
{
    const schema::Field *f = m_table.field(field);
    QString term = field;
    if (f && f->isText())
        term += QStringLiteral(" COLLATE HU_CI");
    if (descending)
        term += QStringLiteral(" DESC");
    return term;
}

// Equal values keep the order the rows were entered in: every index carries
// the rowid, so this tie-break costs no sorting.
QString PagedTableModel::orderBy(bool descending) const
{
    QStringList order{orderTerm(sortField(), descending)};
    if (!sortedByNumberKey())
        order << orderTerm(entryOrderColumn(), descending);
    return order.join(QStringLiteral(", "));
}

int PagedTableModel::countRows(const QString &extraCondition, const QVariantMap &extraParams) const
{
    QString where = whereClause();
    if (!extraCondition.isEmpty())
        where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
                 QLatin1Char('(') + extraCondition + QLatin1Char(')');
    QVariantMap params = whereParams();
    params.insert(extraParams);
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + m_table.name + where, params)
        .toInt();
}

// The keys are unique numbers, so when the smallest and the largest lie
// count-1 apart every number between them is a key. Both ends come from the
// key's index; a user's filter (one period) leaves the view small, and the
// ends under it would not come from the index, so it is not looked at.
std::optional<qint64> PagedTableModel::denseKeyStart(int count) const
{
    const schema::Field *key = m_table.field(m_keyField);
    if (count <= 0 || !key || key->isText() || !m_filter.isEmpty())
        return std::nullopt;
    const QString from = QStringLiteral(" FROM ") + m_table.name + whereClause();
    bool lowOk = false;
    bool highOk = false;
    const qint64 low =
        m_db.scalar(QStringLiteral("SELECT MIN(%1)").arg(m_keyField) + from, whereParams())
            .toLongLong(&lowOk);
    const qint64 high =
        m_db.scalar(QStringLiteral("SELECT MAX(%1)").arg(m_keyField) + from, whereParams())
            .toLongLong(&highOk);
    if (!lowOk || !highOk || high - low + 1 != count)
        return std::nullopt;
    return low;
}

// The rows from place start on in key order, read by their keys; none when
// the books changed since they were counted and the keys no longer run
// without a gap.
std::optional<QList<PagedTableModel::Row>> PagedTableModel::readKeyRange(int start, int size) const
{
    const qint64 first = *m_denseFrom + start;
    const qint64 last = first + size - 1;
    QVariantMap params = whereParams();
    params.insert(QStringLiteral("pkeyfrom"), first);
    params.insert(QStringLiteral("pkeyto"), last);
    const QString where = whereClause();
    QSqlQuery query = m_db.exec(
        QStringLiteral("SELECT %1 FROM %2%3%4 %5 BETWEEN :pkeyfrom AND :pkeyto ORDER BY %5")
            .arg(m_selectList, m_table.name, where,
                 where.isEmpty() ? QStringLiteral(" WHERE") : QStringLiteral(" AND"), m_keyField),
        params);
    QList<Row> rows = readRows(query, int(m_table.fields.size()) + 1, size);
    const int keyAt = m_table.fieldIndex(m_keyField) + 1;
    if (rows.size() != size || rows.first().value(keyAt).toLongLong() != first ||
        rows.last().value(keyAt).toLongLong() != last)
        return std::nullopt;
    return rows;
}

// A page near the end is read backwards from the end, so that the last rows
// of a big book come as quickly as the first ones.
QList<PagedTableModel::Row> PagedTableModel::readPage(int page) const
{
    const int start = page * PageSize;
    const int size = std::min(PageSize, m_rowCount - start);
    if (size <= 0)
        return {};
    if (m_denseFrom && sortedByNumberKey())
        if (std::optional<QList<Row>> rows = readKeyRange(start, size))
            return *rows;
    const int after = m_rowCount - start - size;
    const bool backwards = after < start;
    QVariantMap params = whereParams();
    params.insert(QStringLiteral("ppagesize"), size);
    params.insert(QStringLiteral("ppageoffset"), backwards ? after : start);
    QSqlQuery query = m_db.exec(
        QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4 LIMIT :ppagesize OFFSET :ppageoffset")
            .arg(m_selectList, m_table.name, whereClause(), orderBy(backwards)),
        params);
    // The identity first, then the fields.
    QList<Row> rows = readRows(query, int(m_table.fields.size()) + 1, size);
    if (backwards)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

const PagedTableModel::Row *PagedTableModel::rowAt(int row) const
{
    if (row < 0 || row >= m_rowCount)
        return nullptr;
    const int page = row / PageSize;
    auto found = m_pages.find(page);
    if (found == m_pages.end()) {
        if (m_failed)
            return nullptr;
        try {
            found = m_pages.insert(page, readPage(page));
        } catch (const Error &error) {
            // Reached while painting: no exception may leave; the window is told later.
            m_failed = true;
            auto *self = const_cast<PagedTableModel *>(this);
            QMetaObject::invokeMethod(
                self, [self, text = error.text()] { Q_EMIT self->readFailed(text); },
                Qt::QueuedConnection);
            return nullptr;
        }
        m_recent.append(page);
        while (m_recent.size() > MaxPages)
            m_pages.remove(m_recent.takeFirst());
        // Removing from a QHash may move the entries left in it.
        found = m_pages.find(page);
    } else if (m_recent.last() != page) {
        m_recent.removeOne(page);
        m_recent.append(page);
    }
    const int at = row - page * PageSize;
    return at < found->size() ? &found->at(at) : nullptr;
}

QVariant PagedTableModel::value(int row, const QString &field) const
{
    const Row *values = rowAt(row);
    const int at = m_table.fieldIndex(field);
    return values && at >= 0 ? values->value(at + 1) : QVariant();
}

RowRef PagedTableModel::rowRef(int row) const
{
    const Row *values = rowAt(row);
    if (!values)
        return {};
    RowRef ref;
    ref.id = values->value(0);
    for (const QString &keyField : m_table.key)
        ref.key.insert(keyField, values->value(m_table.fieldIndex(keyField) + 1));
    for (int i = 0; i < m_table.fields.size(); ++i)
        ref.read.insert(m_table.fields[i].name, values->value(i + 1));
    return ref;
}

// A number key orders the rows by itself; a text key orders them in HU_CI,
// where keys differing only in letter case are equal and the rowid decides.
bool PagedTableModel::sortedByNumberKey() const
{
    const schema::Field *key = m_table.field(m_keyField);
    return sortField() == m_keyField && key && !key->isText();
}

int PagedTableModel::rowOfKey(const QVariant &key) const
{
    const QString where = whereClause();
    QVariantMap params = whereParams();
    params.insert(QStringLiteral("pkey"), key);
    const QString sort = sortField();
    QSqlQuery found = m_db.exec(
        QStringLiteral("SELECT %1, %2 FROM %3%4%5 %6=:pkey")
            .arg(sort, entryOrderColumn(), m_table.name, where,
                 where.isEmpty() ? QStringLiteral(" WHERE") : QStringLiteral(" AND"), m_keyField),
        params);
    if (!found.next())
        return -1;
    if (sortedByNumberKey())
        return m_denseFrom ? int(found.value(0).toLongLong() - *m_denseFrom)
                           : countRows(m_keyField + QStringLiteral("<:pkey"),
                                       {{QStringLiteral("pkey"), key}});
    const QVariant sortValue = found.value(0);
    const QVariant rowid = found.value(1);
    const QVariantMap byRowid{{QStringLiteral("prowid"), rowid}};
    const QString rowidBefore = entryOrderColumn() + QStringLiteral("<:prowid");
    if (sortValue.isNull())
        return countRows(sort + QStringLiteral(" IS NULL AND ") + rowidBefore, byRowid);
    // Nulls come first; then smaller values; then equal values entered earlier.
    const schema::Field *f = m_table.field(sort);
    const QString compared = f && f->isText() ? sort + QStringLiteral(" COLLATE HU_CI") : sort;
    const QVariantMap bySort{{QStringLiteral("pval"), sortValue}};
    return countRows(sort + QStringLiteral(" IS NULL")) +
           countRows(compared + QStringLiteral("<:pval"), bySort) +
           countRows(compared + QStringLiteral("=:pval AND ") + rowidBefore,
                     {{QStringLiteral("pval"), sortValue}, {QStringLiteral("prowid"), rowid}});
}

int PagedTableModel::forEachRow(const std::function<bool(const QVariantList &row)> &each) const
{
    // Forward only, so a long ledger streams instead of being held.
    QSqlQuery query = m_db.exec(QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4")
                                    .arg(m_selectList, m_table.name, whereClause(), orderBy(false)),
                                whereParams());
    const int fieldCount = int(m_table.fields.size());
    int passed = 0;
    QVariantList row;
    while (query.next()) {
        row.clear();
        for (int i = 1; i <= fieldCount; ++i) // after the identity
            row << query.value(i);
        ++passed;
        if (!each(row))
            break;
    }
    return passed;
}

int PagedTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int PagedTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant PagedTableModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Looked up once: a grid asks for every cell of every row it paints.
    const int at = m_fieldOfColumn[index.column()];
    if (at < 0)
        return {};
    const schema::Field *field = &m_table.fields[at];
    const auto stored = [&] {
        const Row *values = rowAt(index.row());
        return values ? values->value(at + 1) : QVariant();
    };
    switch (role) {
    case Qt::DisplayRole:
        return displayText(*field, stored());
    case Qt::EditRole:
    case RawRole:
        return stored();
    case Qt::TextAlignmentRole: {
        const bool number = field->kind != schema::Kind::Alpha && field->kind != schema::Kind::Date;
        return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant PagedTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    const ModelColumn &column = m_columns[section];
    if (role == Qt::TextAlignmentRole && column.titleAlignment)
        return int(column.titleAlignment);
    if (role != Qt::DisplayRole)
        return {};
    if (!column.title.isEmpty())
        return column.title;
    const schema::Field *field = m_table.field(column.field);
    return field ? field->title() : column.field;
}

} // namespace kalmira
