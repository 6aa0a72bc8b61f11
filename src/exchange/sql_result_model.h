#pragma once

#include <QAbstractTableModel>
#include <QSqlQuery>
#include <QStringList>

namespace kalmira {

class Database;

// The result of one query of the free SQL window, read from the storage a
// page at a time as the grid scrolls. While it is open the query holds a
// read of the books; close() ends it.
class SqlResultModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int PageSize = 256;

    explicit SqlResultModel(QObject *parent = nullptr);

    // Runs the statement and reads its first page. Returns false, leaving the
    // model closed, when the statement returned no columns; throws Error with
    // the storage's text when it fails.
    bool open(Database &db, const QString &statement);
    void close();
    bool isOpen() const { return m_open; }
    QString statement() const { return m_statement; }
    QStringList columnNames() const { return m_columns; }
    // Reads every row that is left (an export needs them all).
    void fetchAll();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;

Q_SIGNALS:
    // A later page could not be read; the rows read so far stay.
    void readFailed(const QString &text);

private:
    // The next rows of the query, at most count of them; a failure to read
    // on ends the query with the storage's text in error.
    QList<QVariantList> readRows(int count, QString &error);
    void endReset();

    QSqlQuery m_query;
    QString m_statement;
    QStringList m_columns;
    QList<QVariantList> m_rows;
    bool m_open = false;
    bool m_atEnd = true;
    bool m_changing = false; // rows are being announced
};

} // namespace kalmira
