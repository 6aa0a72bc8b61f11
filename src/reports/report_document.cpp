/*
 * Turns an executed query into a printable report. ReportData copies the named columns of each
 * remaining row into one flat list and keeps totals of the summed ones. paginate splits the rows
 * over pages by the layout's band heights. ReportDocument then resolves each layout text for a
 * given page and row.
 */
#include "reports/report_document.h"

#include "foundation/amount.h"
#include "foundation/display_format.h"
#include "foundation/error.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace kalmira::report {

ReportData::ReportData(QSqlQuery &query, const QStringList &columns, const QStringList &summed)
    : m_columns(columns)
{
    const QSqlRecord record = query.record();
    QList<int> positions;
    QList<bool> sums;
    // A requested column that is missing from the query's record throws Error naming it; a summed
    // name that is not among the columns gets no total.
    for (const QString &column : columns) {
        const int at = record.indexOf(column);
        if (at < 0)
            throw Error(QStringLiteral("A lekérdezésben nincs %1 mező.").arg(column));
        positions << at;
        sums << summed.contains(column);
        if (sums.last())
            m_totals.insert(column, 0.0);
    }
    while (query.next()) {
        for (qsizetype i = 0; i < positions.size(); ++i) {
            const QVariant value = query.value(positions[i]);
            m_values << value;
            if (sums[i])
                m_totals[columns[i]] += amountFromStored(value).value_or(0.0);
        }
        ++m_rows;
    }
}

QVariant ReportData::value(int row, const QString &column) const
{
    const qsizetype at = m_columns.indexOf(column);
    if (row < 0 || row >= m_rows || at < 0)
        return {};
    // Values are stored row by row: with 3 columns, row 2's second column is at 2 * 3 + 1 = 7.
    return m_values[row * m_columns.size() + at];
}

QList<Page> paginate(const ReportLayout &layout, int rowCount)
{
    const double room = printableSize(layout.orientation).height() - layout.pageHeader.height -
                        layout.pageFooter.height;
    // The 1e-6 keeps an exact fit from being lost to rounding, and with no detail height every row
    // goes on one page. Example: 150 mm of room and 7.5 mm rows give 20 rows a page.
    const int perPage = layout.detail.height > 0
                            ? qMax(1, int(std::floor(room / layout.detail.height + 1e-6)))
                            : rowCount;
    QList<Page> pages;
    int row = 0;
    // The do-while yields at least one page, an empty one when there are no rows.
    do {
        Page page{row, qMin(perPage, rowCount - row), false};
        row += page.rowCount;
        pages << page;
    } while (row < rowCount);
    Page &last = pages.last();
    // The summary joins the last page if the room its rows leave can hold it. With 150 mm of room,
    // 45 rows of 7.5 mm leave 112.5 mm on the third page, but 40 rows fill two pages exactly and
    // add a summary-only third page.
    if (room - last.rowCount * layout.detail.height + 1e-6 >= layout.summary.height)
        last.summary = true;
    else
        pages << Page{rowCount, 0, true};
    return pages;
}

QString formatValue(const Format &format, const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (format.kind) {
    case Format::Pattern:
        return FormatFloat(format.pattern, *amountFromStored(value));
    case Format::General:
        return amountEditText(*amountFromStored(value));
    case Format::Date:
        return displayDate(value);
    case Format::Text:
        break;
    }
    return value.toString();
}

QString makerAddress()
{
    return QStringLiteral("www.tervane.hu");
}

ReportDocument::ReportDocument(ReportLayout layout, ReportData data, FrameValues frame)
    : m_layout(std::move(layout)), m_data(std::move(data)), m_frame(std::move(frame)),
      m_pages(paginate(m_layout, m_data.rowCount()))
{
}

QString ReportDocument::text(const Text &element, int pageIndex, int row) const
{
    switch (element.content) {
    case Content::Text:
        return element.value;
    case Content::Field:
        return formatValue(element.format, m_data.value(row, element.value));
    case Content::Total:
        return formatValue(element.format, m_data.total(element.value));
    case Content::Title:
        return m_layout.title;
    case Content::Range:
        return m_frame.range;
    case Content::FirmName:
        return m_frame.firmName;
    case Content::TaxNumber:
        return m_frame.taxNumber;
    case Content::PageNumber:
        return QStringLiteral("oldal: ") + QString::number(pageIndex + 1);
    case Content::PrintedAt:
        return m_frame.printedAt.toString(QStringLiteral("yyyy.MM.dd. HH:mm:ss"));
    case Content::FormName:
        return m_layout.formName;
    case Content::MakerAddress:
        return makerAddress();
    }
    return {};
}

bool ReportDocument::marked(const Mark &mark, int row) const
{
    return m_data.value(row, mark.column).toString() == QLatin1String("I");
}

// A page with rows gives its first row, and the summary-only page that paginate may append gives
// the last row. An empty report gives -1, for which value() returns an empty QVariant.
int ReportDocument::headerRow(int pageIndex) const
{
    if (m_data.rowCount() == 0)
        return -1;
    const Page &shown = m_pages[pageIndex];
    return shown.rowCount > 0 ? shown.firstRow : m_data.rowCount() - 1;
}

} // namespace kalmira::report
