/*
 * Writes a grid's rows as a windows-1250 HTML page: a title, a table with one header cell per
 * layout column, one row per model row, an optional totals row, and a footer with the row count
 * and the time written. HtmlPageWriter's constructor works out each column's width percent, its
 * right alignment for numeric fields and whether it is summed. writeHead, then writeRow for each
 * row, then writeTail must be called in that order, since writeTail closes the table and sends the
 * bytes still buffered. Text goes through line(), which encodes into one buffer and hands it to
 * the device in pieces of 64 KiB or more.
 */
#include "exchange/html_page.h"

#include "foundation/display_format.h"
#include "foundation/error.h"
#include "foundation/paged_table_model.h"
#include "foundation/prompt.h"
#include "foundation/seged.h"
#include "foundation/windows1250.h"

#include <QIODevice>

#include <algorithm>
#include <cmath>

namespace kalmira {
namespace {

// MezoKivesz reads at most this many summed fields.
constexpr int kMaxSummedFields = 50;

bool isNumeric(const schema::Field *field)
{
    // A column with no schema field counts as not numeric, so it gets no right alignment and no
    // formatted total.
    return field && field->kind != schema::Kind::Alpha && field->kind != schema::Kind::Date;
}

QByteArray characterReference(char32_t character)
{
    // A character the code page lacks becomes a numeric reference, e.g. U+4E2D becomes "&#20013;".
    return "&#" + QByteArray::number(quint32(character)) + ';';
}

} // namespace

HtmlPageWriter::HtmlPageWriter(QIODevice &out, const schema::Table &table, HtmlLayout layout)
    : m_out(out), m_layout(std::move(layout))
{
    QStringList summed;
    // Reads up to 50 semicolon-separated names; empty results are skipped, so gaps in the list do
    // no harm.
    for (int n = 1; n <= kMaxSummedFields; ++n) {
        const QString name = MezoKivesz(QLatin1Char(';'), m_layout.summedFields, n);
        if (!name.isEmpty())
            summed << name;
    }
    m_anySummed = !summed.isEmpty();
    for (const HtmlColumn &shown : m_layout.columns) {
        Column column{shown, table.field(shown.field), table.fieldIndex(shown.field), {}, {}, false,
                      0};
        // Each column's share of the grid's pixel width as a whole percent: 120 of 800 pixels
        // gives 15.
        column.percent = QString::number(widthPercent(shown.width, m_layout.gridWidth));
        if (isNumeric(column.field))
            column.alignment = QStringLiteral("<p align=\"right\">");
        // The comparison is case-sensitive, so the summed name must match the layout's field name
        // exactly.
        column.summed = summed.contains(shown.field);
        m_columns << column;
    }
}

int HtmlPageWriter::widthPercent(int columnPixels, int gridPixels)
{
    // A grid of zero or negative width would divide by zero; every column then gets 0 percent.
    if (gridPixels <= 0)
        return 0;
    // The default rounding mode takes a half to the even neighbour.
    return int(std::nearbyint(double(columnPixels) / gridPixels * 100));
}

QString HtmlPageWriter::escaped(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            result += QStringLiteral("&amp;");
            break;
        case '<':
            result += QStringLiteral("&lt;");
            break;
        case '>':
            result += QStringLiteral("&gt;");
            break;
        case '"':
            result += QStringLiteral("&quot;");
            break;
        default:
            result += c;
        }
    }
    return result;
}

// Lines gather in one buffer that goes to the device in large pieces.
void HtmlPageWriter::line(QStringView text)
{
    appendWindows1250(text, m_bytes, characterReference);
    m_bytes += "\r\n";
    // Buffered bytes go to the device only once they pass 64 KiB; the rest waits for the final
    // flush.
    if (m_bytes.size() >= (1 << 16))
        flush();
}

void HtmlPageWriter::flush()
{
    // A short write throws instead of leaving the page silently truncated.
    if (m_out.write(m_bytes) != m_bytes.size())
        throw Error(QStringLiteral("Az HTML oldal írása nem sikerült: ") + m_out.errorString());
    m_bytes.resize(0);
}

QString HtmlPageWriter::headerCell(const Column &column, const QString &text) const
{
    return QStringLiteral("    <td width=\"") + column.percent +
           QStringLiteral("%\" bgcolor=\"#C0C0C0\"><font face=\"Verdana\" size=\"1\"><strong>") +
           column.alignment + escaped(text) + QStringLiteral("</strong></font></td>");
}

void HtmlPageWriter::writeHead()
{
    const QString title = escaped(m_layout.title);
    line(QStringLiteral("<html>"));
    line({});
    line(QStringLiteral("<head>"));
    line(QStringLiteral(
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">"));
    line(QStringLiteral("<title>") + title + QStringLiteral("</title>"));
    line(QStringLiteral("<meta name=\"GENERATOR\" content=\"Tervane Bt. Grid2Html\">"));
    line(QStringLiteral("</head>"));
    line({});
    line(QStringLiteral("<body>"));
    line(QStringLiteral("<p><strong><font face=\"Verdana\" size=\"2\">") + title +
         QStringLiteral("</font></strong></p>"));
    line(QStringLiteral("<p><strong><font face=\"Verdana\" size=\"1\"></font></strong></p>"));
    line(QStringLiteral("<div align=\"center\"><center>"));
    line({});
    line(QStringLiteral("<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\" width=\"90%\">"));
    line(QStringLiteral("  <tr>"));
    for (const Column &column : std::as_const(m_columns))
        line(headerCell(column, column.shown.title));
    line(QStringLiteral("  </tr>"));
}

void HtmlPageWriter::writeRow(const QVariantList &row)
{
    ++m_rows;
    line(u"  <tr>");
    for (Column &column : m_columns) {
        // A layout column unknown to the schema prints an empty cell; row.value gives a null value
        // for an out-of-range index.
        const QVariant stored = column.field ? row.value(column.stored) : QVariant();
        // Null values are left out of the total instead of counting as zero.
        if (column.summed && !stored.isNull())
            column.total += stored.toDouble();
        const QString text = column.field ? displayText(*column.field, stored) : QString();
        m_text.resize(0);
        m_text += QLatin1String("    <td width=\"");
        m_text += column.percent;
        m_text += QLatin1String("%\"><font face=\"Verdana\" size=\"1\">");
        m_text += column.alignment;
        // Most cells hold no special characters, so escaping, which builds a new string, is done
        // only when one is found.
        const bool plain = std::none_of(text.cbegin(), text.cend(), [](QChar c) {
            return c == u'&' || c == u'<' || c == u'>' || c == u'"';
        });
        m_text += plain ? text : escaped(text);
        m_text += QLatin1String("</font></td>");
        line(m_text);
    }
    line(u"  </tr>");
}

// A numeric field's total in its display format; anything else as a plain number.
QString HtmlPageWriter::totalText(const Column &column) const
{
    if (!column.summed)
        return {};
    if (isNumeric(column.field) && !column.field->format.isEmpty())
        return FormatFloat(column.field->format, column.total);
    return amountEditText(column.total);
}

void HtmlPageWriter::writeTail(const QDateTime &written)
{
    // Summed columns show their totals in header-styled cells, and the other columns get empty
    // ones.
    if (m_anySummed) {
        line(QStringLiteral("  <tr>"));
        for (const Column &column : std::as_const(m_columns))
            line(headerCell(column, totalText(column)));
        line(QStringLiteral("  </tr>"));
    }
    line(QStringLiteral("</table>"));
    line(QStringLiteral("</center></div>"));
    line({});
    line(QStringLiteral("<p><font face=\"Verdana\" size=\"1\">Összesen ") +
         QString::number(m_rows) + QStringLiteral(" sor.</font></p>"));
    line({});
    line(QStringLiteral("<p><font face=\"Verdana\" size=\"1\">") +
         written.toString(QStringLiteral("yyyy.MM.dd hh:mm:ss")) + QStringLiteral("</font></p>"));
    line({});
    line(QStringLiteral("<p><font face=\"Courier New\" size=\"1\">") + escaped(applicationTitle()) +
         QStringLiteral(" 1.0.0.1</font></p>"));
    line({});
    line(QStringLiteral("</body>"));
    line(QStringLiteral("</html>"));
    // This final flush is the only one that sends a buffer under 64 KiB, so a page written without
    // writeTail loses its end.
    flush();
}

int writeHtmlPage(QIODevice &out, const PagedTableModel &model, const HtmlLayout &layout,
                  const QDateTime &written, const std::function<void(int rows)> &progress)
{
    const schema::Table &table = model.table();
    HtmlPageWriter writer(out, table, layout);
    writer.writeHead();
    model.forEachRow([&](const QVariantList &row) {
        writer.writeRow(row);
        // Progress is reported every tenth row, e.g. after rows 10, 20, 30.
        if (progress && writer.rowsWritten() % 10 == 0)
            progress(writer.rowsWritten());
        return true;
    });
    writer.writeTail(written);
    return writer.rowsWritten();
}

} // namespace kalmira
