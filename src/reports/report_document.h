#pragma once

#include "reports/report_layout.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QVariant>

class QSqlQuery;

namespace kalmira::report {

// The rows of a report's query, read once: the columns the layout uses, and
// the sums of those it totals.
class ReportData
{
public:
    ReportData() = default;
    // Reads every row left in the executed query. A column the query lacks,
    // and a summed value that is no number, throw Error.
    ReportData(QSqlQuery &query, const QStringList &columns, const QStringList &summed);
    // The columns and sums the layout asks for.
    ReportData(QSqlQuery &query, const ReportLayout &layout)
        : ReportData(query, layout.columns(), layout.totals())
    {
    }

    int rowCount() const { return m_rows; }
    QVariant value(int row, const QString &column) const;
    // Nulls count as 0.
    double total(const QString &column) const { return m_totals.value(column); }

private:
    QStringList m_columns;
    QList<QVariant> m_values; // row after row
    QHash<QString, double> m_totals;
    int m_rows = 0;
};

// What the page frame prints besides the rows.
struct FrameValues
{
    QString range;     // "200601 - 200612"
    QString firmName;  // cegnev
    QString taxNumber; // adoszam, masked
    QDateTime printedAt;
};

// Where a page's rows start and how many it holds; the summary follows the
// last row on the page that has room for it.
struct Page
{
    int firstRow = 0;
    int rowCount = 0;
    bool summary = false;
};

// The pages of a report with rowCount rows: as many detail bands as fit
// between the page header and the page footer. A report without rows still
// has one page, with its header, summary and footer.
QList<Page> paginate(const ReportLayout &layout, int rowCount);

// A report ready to be drawn: the layout, the rows, the frame's values and
// the pages they make.
class ReportDocument
{
public:
    ReportDocument(ReportLayout layout, ReportData data, FrameValues frame);

    const ReportLayout &layout() const { return m_layout; }
    const ReportData &data() const { return m_data; }
    int pageCount() const { return int(m_pages.size()); }
    const Page &page(int index) const { return m_pages[index]; }

    // The text an element shows on a page; row is the row being printed,
    // -1 where there is none.
    QString text(const Text &element, int pageIndex, int row) const;
    bool marked(const Mark &mark, int row) const;
    // The row whose values the page header shows: the page's first row, or
    // on a page holding only the summary the last row; -1 without rows.
    int headerRow(int pageIndex) const;

private:
    ReportLayout m_layout;
    ReportData m_data;
    FrameValues m_frame;
    QList<Page> m_pages;
};

QString formatValue(const Format &format, const QVariant &value);

// The maker's web address, printed in every report's footer.
QString makerAddress();

} // namespace kalmira::report
