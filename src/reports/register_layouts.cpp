// The layouts of the printed registers, in millimetres from the left margin.
#include "reports/registers.h"

#include "foundation/amount.h"
#include "foundation/kotelezettseg_oldal.h"

namespace kalmira::report {
namespace {

Format pattern(const QString &text)
{
    return {Format::Pattern, text};
}
// Built once, during static initialisation, from the amount format in force at that time; every
// amount cell and total of these layouts shares it.
const Format kAmountFormat = pattern(amountFormat());
const Format kDate{Format::Date, {}};
const Format kGeneral{Format::General, {}};
const Format kText{Format::Text, {}};

Font sans(double points, bool bold = false)
{
    return {Font::Sans, points, bold};
}

// Text inside a cell keeps clear of its frame.
constexpr double kPad = 1.0;

// Shrinks a cell horizontally by kPad on each side and keeps its vertical extent; inset(14.9, 0.2,
// 30.1, 4.6) gives a box starting at 15.9 with width 28.1.
QRectF inset(double left, double top, double width, double height)
{
    return {left + kPad, top, width - 2 * kPad, height};
}

// Fixed text of a layout: the string itself is shown, with the plain text format.
Text label(const QString &text, const QRectF &box, Align align, Font font = sans(8))
{
    return {Content::Text, box, text, align, kText, font};
}

// The column names a query field, and the document formats that field's value for the row being
// drawn.
Text field(const QString &column, const QRectF &box, Align align, Format format,
           Font font = sans(8))
{
    return {Content::Field, box, column, align, format, font};
}

// Every total is right aligned, bold at 8 points and uses the shared amount format, whatever
// format the column's detail cells use.
Text total(const QString &column, const QRectF &box)
{
    return {Content::Total, box, column, Align::Right, kAmountFormat, sans(8, true)};
}

// The page header's frame: the title and the range line between two rules at
// the left, the firm's name and tax number between two rules at the right.
Band pageHeader(double width, double height, double titleSpan, double titleRuleBottom)
{
    Band band;
    band.height = height;
    band.texts
        << Text{Content::Title, {0, 0.6, 160, 7.2}, {}, Align::Left, kText, sans(16, true)}
        << Text{Content::Range, {0, 8.4, 100, 4.8}, {}, Align::Left, kText, sans(10, true)}
        << Text{Content::FirmName, {width - 160, 0.6, 160, 4.8}, {}, Align::Right, kText,
                sans(10, true)}
        << Text{
               Content::TaxNumber, {width - 160, 6.0, 160, 4.8}, {}, Align::Right, kText, sans(10)};
    // The right-hand rules cover only the last 58.2 mm, at the band top and at 11.4 below the tax
    // number line, while the left-hand ones span titleSpan at 0 and titleRuleBottom.
    const double firmLeft = width - 58.2;
    band.rules << Rule{0, titleSpan, 0} << Rule{0, titleSpan, titleRuleBottom}
               << Rule{firmLeft, width, 0} << Rule{firmLeft, width, 11.4};
    return band;
}

// "Kalmira" and the page number at the left, the maker's address in the
// middle, the time of printing, the title and the form name at the right.
Band pageFooter(double width, double points, bool ruled)
{
    const Font font{Font::Mono, points, false};
    // The three text rows start at 0.8, 5.2 and 9.6 mm and end at 14.0, inside the 14.6 mm band.
    const double row = 4.4;
    Band band;
    band.height = 14.6;
    band.texts
        << label(QStringLiteral("Kalmira"), {0, 0.8, 60, row}, Align::Left, font)
        << Text{Content::PageNumber, {0, 0.8 + 2 * row, 60, row}, {}, Align::Left, kText, font}
        << Text{Content::MakerAddress,
                {width / 2 - 50, 0.8 + 2 * row, 100, row},
                {},
                Align::Center,
                kText,
                font}
        << Text{Content::PrintedAt, {width - 100, 0.8, 100, row}, {}, Align::Right, kText, font}
        << Text{Content::Title, {width - 100, 0.8 + row, 100, row}, {}, Align::Right, kText, font}
        << Text{Content::FormName,
                {width - 100, 0.8 + 2 * row, 100, row},
                {},
                Align::Right,
                kText,
                font};
    // When asked for, the rule runs along the band's top across the full width.
    if (ruled)
        band.rules << Rule{0, width, 0};
    return band;
}

// A column's place and heading; titleAlign applies to the heading only, and the cells below set
// their own alignment.
struct Column
{
    double left;
    double width;
    QString title;
    Align titleAlign;
};

// Neighbouring cells whose places overlap by a fraction of a millimetre share
// one edge, so that a row of frames shows single lines between its cells.
QList<Column> joined(QList<Column> columns)
{
    // Each cell is compared only with the next one. Bevetel's leírás column starts at 74.1 with
    // width 61.2, so it ends at 135.3, 0.4 past the bevétel column at 134.9, and its width becomes
    // 60.8. Overlaps of 1 mm or more, and gaps, are left as given.
    for (qsizetype i = 0; i + 1 < columns.size(); ++i) {
        const double overlap = columns[i].left + columns[i].width - columns[i + 1].left;
        if (overlap > 0 && overlap < 1.0)
            columns[i].width -= overlap;
    }
    return columns;
}

// A row of framed titles, as the income and expense registers head their columns.
void framedTitles(Band &band, double top, double height, const QList<Column> &columns)
{
    // The frame takes the full column box and the title only its inset, so text and frame edges do
    // not touch.
    for (const Column &column : columns) {
        band.frames << QRectF(column.left, top, column.width, height);
        band.texts << label(column.title, inset(column.left, top, column.width, height),
                            column.titleAlign);
    }
}

void plainTitles(Band &band, double top, const QList<Column> &columns)
{
    // Unframed titles are each 4.4 mm high, whatever band they sit in.
    for (const Column &column : columns)
        band.texts << label(column.title, {column.left, top, column.width, 4.4}, column.titleAlign);
}

} // namespace

ReportLayout bevetelLayout()
{
    // The page width comes from the landscape printable area, so the header's right-hand parts
    // follow the paper; the columns themselves stay at fixed millimetres.
    const double width = printableSize(Orientation::Landscape).width();
    const QList<Column> columns = joined({
        {0.0, 14.9, QStringLiteral("sorszám"), Align::Left},
        {14.9, 30.4, QStringLiteral("dátum"), Align::Left},
        {45.0, 29.4, QStringLiteral("bizonylat"), Align::Left},
        {74.1, 61.2, QStringLiteral("leírás"), Align::Left},
        {134.9, 28.1, QStringLiteral("bevétel"), Align::Right},
        {162.7, 29.4, QStringLiteral("növelő"), Align::Right},
        {191.8, 28.1, QStringLiteral("csökkentő"), Align::Right},
        {219.6, 28.1, QStringLiteral("adóalap"), Align::Right},
        {247.4, 29.4, QStringLiteral("adóelőleg"), Align::Right},
    });
    ReportLayout layout;
    layout.title = QStringLiteral("Bevételi nyilvántartás");
    layout.formName = QStringLiteral("qrBevetel");
    layout.orientation = Orientation::Landscape;
    layout.zoomPercent = 80;
    layout.pageHeader = pageHeader(width, 28.8, 90, 14.6);
    // The title row starts at 21.2 and is 7.6 high, so it ends exactly at the header's 28.8 mm
    // bottom.
    framedTitles(layout.pageHeader, 21.2, 7.6, columns);

    // Two text lines: the values on the first; the remark under the
    // description and the paid mark in the amount cell on the second.
    const double line = 4.6;
    Band &detail = layout.detail;
    detail.height = 9.6;
    // Frames use the whole 9.6 mm row, so each cell's frame encloses both text lines.
    for (const Column &column : columns)
        detail.frames << QRectF(column.left, 0, column.width, detail.height);
    // First-line boxes start 0.2 mm below the row top and are one text line high; first(i) needs
    // columns[i] to exist.
    const auto first = [&](int i) { return inset(columns[i].left, 0.2, columns[i].width, line); };
    // The sorszám column shows the bevetel field as plain text; the five amount columns, at
    // indexes 4 to 8, use the amount format.
    detail.texts << field(QStringLiteral("bevetel"), first(0), Align::Right, kText)
                 << field(QStringLiteral("datum"), first(1), Align::Left, kDate)
                 << field(QStringLiteral("bizonylat"), first(2), Align::Left, kText)
                 << field(QStringLiteral("leiras"), first(3), Align::Left, kText)
                 << field(QStringLiteral("megjegyzes"),
                          inset(columns[3].left, 0.2 + line, columns[3].width, line), Align::Left,
                          kText)
                 << field(QStringLiteral("osszeg"), first(4), Align::Right, kAmountFormat)
                 << field(QStringLiteral("novelo"), first(5), Align::Right, kAmountFormat)
                 << field(QStringLiteral("csokkento"), first(6), Align::Right, kAmountFormat)
                 << field(QStringLiteral("adoalap"), first(7), Align::Right, kAmountFormat)
                 << field(QStringLiteral("adoeloleg"), first(8), Align::Right, kAmountFormat);
    // The paid mark box, 157.4 to 161.0 across and 5.4 to 9.0 down, lies on the second line inside
    // the joined bevétel column (134.9 to 162.7). It is drawn for rows whose fizetve field reads
    // "I".
    detail.marks << Mark{{157.4, 5.4, 3.6, 3.6}, QStringLiteral("fizetve")};

    Band &summary = layout.summary;
    summary.height = 7.6;
    // One label frame covers the first four columns, from 0 to where the bevétel column starts.
    const double labelWidth = columns[4].left;
    summary.frames << QRectF(0, 0, labelWidth, summary.height);
    summary.texts << label(QStringLiteral("időszak összesen"),
                           inset(0, 0, labelWidth, summary.height), Align::Left);
    const QStringList summed{QStringLiteral("osszeg"), QStringLiteral("novelo"),
                             QStringLiteral("csokkento"), QStringLiteral("adoalap"),
                             QStringLiteral("adoeloleg")};
    // summed[i] is totalled under columns[4 + i], so the five names must stay in the order of
    // columns 4 to 8.
    for (int i = 0; i < summed.size(); ++i) {
        const Column &column = columns[4 + i];
        summary.frames << QRectF(column.left, 0, column.width, summary.height);
        summary.texts << total(summed[i], inset(column.left, 0, column.width, summary.height));
    }
    // Footer text at 8 points, ruled at its top.
    layout.pageFooter = pageFooter(width, 8, true);
    return layout;
}

ReportLayout kiadasLayout()
{
    const double width = printableSize(Orientation::Landscape).width();
    // The sorszám column's 15.0 mm reaches 0.1 past the next column's start at 14.9, so joined
    // trims it to 14.9.
    const QList<Column> columns = joined({
        {0.0, 15.0, QStringLiteral("sorszám"), Align::Left},
        {14.9, 30.4, QStringLiteral("dátum"), Align::Left},
        {45.0, 29.4, QStringLiteral("bizonylat"), Align::Left},
        {74.1, 61.2, QStringLiteral("leírás"), Align::Left},
        {134.9, 28.1, QStringLiteral("kiadás"), Align::Right},
        {162.7, 77.6, QStringLiteral("megjegyzés"), Align::Left},
    });
    ReportLayout layout;
    layout.title = QStringLiteral("Kiadások nyilvántartása");
    layout.formName = QStringLiteral("qrKiadás");
    layout.orientation = Orientation::Landscape;
    layout.zoomPercent = 60;
    layout.pageHeader = pageHeader(width, 28.8, 90, 14.6);
    framedTitles(layout.pageHeader, 21.2, 7.6, columns);

    Band &detail = layout.detail;
    detail.height = 7.5;
    for (const Column &column : columns)
        detail.frames << QRectF(column.left, 0, column.width, detail.height);
    // One text line per row: each text box takes the cell's full 7.5 mm height.
    const auto cell = [&](int i) {
        return inset(columns[i].left, 0, columns[i].width, detail.height);
    };
    // The detail amount uses the general format while its total below uses the amount format, so
    // the two can look different.
    detail.texts << field(QStringLiteral("kiadas"), cell(0), Align::Right,
                          pattern(QStringLiteral("00000")))
                 << field(QStringLiteral("datum"), cell(1), Align::Left, kDate)
                 << field(QStringLiteral("bizonylat"), cell(2), Align::Left, kText)
                 << field(QStringLiteral("leiras"), cell(3), Align::Left, kText)
                 << field(QStringLiteral("osszeg"), cell(4), Align::Right, kGeneral)
                 << field(QStringLiteral("megjegyzes"), cell(5), Align::Left, kText);

    Band &summary = layout.summary;
    summary.height = 7.5;
    const double labelWidth = columns[4].left;
    // Only the label and the kiadás total get frames; the megjegyzés column has no summary cell.
    summary.frames << QRectF(0, 0, labelWidth, summary.height)
                   << QRectF(columns[4].left, 0, columns[4].width, summary.height);
    summary.texts << label(QStringLiteral("időszak összesen"),
                           inset(0, 0, labelWidth, summary.height), Align::Left)
                  << total(QStringLiteral("osszeg"),
                           inset(columns[4].left, 0, columns[4].width, summary.height));
    layout.pageFooter = pageFooter(width, 6, true);
    return layout;
}

ReportLayout obligationLayout(const KotelezettsegOldal &side)
{
    // A fixed width is used here instead of the printable area, so the rules and right-hand header
    // parts of both obligation registers end at 277.4 mm on any paper.
    const double width = 277.4;
    ReportLayout layout;
    layout.title = side.registerTitle;
    layout.formName = side.registerFormName;
    layout.orientation = Orientation::Landscape;
    layout.zoomPercent = 60;

    Band &header = layout.pageHeader;
    // The title rule ends at the side's own title span and sits at 20.2, below the type name line
    // added at 14.6, which is 4.8 high.
    header = pageHeader(width, 28.7, side.registerTitleSpan, 20.2);
    header.texts << field(side.typeNameField, {0, 14.6, 35.3, 4.8}, Align::Left, kText,
                          sans(10, true));
    // A full-width rule near the header's 28.7 mm bottom separates the column titles from the
    // rows.
    header.rules << Rule{0, width, 28.7 - 0.25, 0.5};

    // Keeps each column's heading together with the field, alignment and format of the cells under
    // it, so titles and cells come from one list.
    struct Cell
    {
        Column column;
        QString field;
        Align align;
        Format format;
    };
    // The three rate columns share the general format.
    const Format rate = kGeneral;
    const QList<Cell> cells{
        {{-0.4, 9.7, QStringLiteral("ssz."), Align::Left},
         QStringLiteral("sorszam"),
         Align::Right,
         pattern(QStringLiteral("000"))},
        {{11.9, 25.6, QStringLiteral("esedékes"), Align::Left},
         QStringLiteral("dat_esedekes"),
         Align::Left,
         kDate},
        {{39.2, 24.7, QStringLiteral("alap"), Align::Right},
         QStringLiteral("adoalap"),
         Align::Right,
         kAmountFormat},
        {{65.3, 18.1, QStringLiteral("mérték"), Align::Center},
         QStringLiteral("mertek"),
         Align::Center,
         rate},
        {{84.7, 18.1, QStringLiteral("csök.mérték"), Align::Center},
         QStringLiteral("acsokkmertek"),
         Align::Center,
         rate},
        {{104.1, 18.1, QStringLiteral("növ.mérték"), Align::Center},
         QStringLiteral("anovmertek"),
         Align::Center,
         rate},
        {{123.5, 23.4, QStringLiteral("csökkentő"), Align::Right},
         QStringLiteral("csokkento"),
         Align::Right,
         kAmountFormat},
        {{148.2, 23.4, QStringLiteral("növelő"), Align::Right},
         QStringLiteral("novelo"),
         Align::Right,
         kAmountFormat},
        {{172.9, 23.4, QStringLiteral("fizetendő"), Align::Right},
         QStringLiteral("fizetendo"),
         Align::Right,
         kAmountFormat},
        {{197.6, 23.4, QStringLiteral("kifizetve"), Align::Right},
         QStringLiteral("ft_fizetve"),
         Align::Right,
         kAmountFormat},
        {{223.1, 26.0, QStringLiteral("megfizetés"), Align::Left},
         QStringLiteral("dat_kifizet"),
         Align::Left,
         kDate},
        {{250.5, 26.9, QStringLiteral("bevallás"), Align::Left},
         QStringLiteral("dat_bevall"),
         Align::Left,
         kDate},
    };
    QList<Column> titles;
    for (const Cell &cell : cells)
        titles << cell.column;
    // Titles at 23.8 that are 4.4 high end at 28.2, above the rule at the header's bottom. These
    // columns are not passed through joined and get no frames.
    plainTitles(header, 23.8, titles);

    Band &detail = layout.detail;
    detail.height = 7.5;
    for (const Cell &cell : cells)
        detail.texts << field(cell.field, {cell.column.left, 0, cell.column.width, detail.height},
                              cell.align, cell.format);
    // Instead of frames, each row ends in a full-width rule 0.1 mm above its bottom.
    detail.rules << Rule{0, width, detail.height - 0.1};

    Band &summary = layout.summary;
    summary.height = 7.5;
    // Summary boxes are given by their left and right edges rather than taken from cells, so
    // moving a column means moving its total here too.
    const auto area = [&](double left, double right) {
        return QRectF(left, 0, right - left, summary.height);
    };
    // No total is set for the rate or date columns.
    summary.texts << label(QStringLiteral("időszak összesen"), area(0, 31.8), Align::Left)
                  << total(QStringLiteral("adoalap"), area(31.8, 63.6))
                  << total(QStringLiteral("csokkento"), area(112.9, 146.9))
                  << total(QStringLiteral("novelo"), area(148.2, 171.6))
                  << total(QStringLiteral("fizetendo"), area(172.9, 196.3))
                  << total(QStringLiteral("ft_fizetve"), area(197.6, 221.0));
    summary.rules << Rule{0, width, summary.height - 0.1};

    // The footer's text size and rule come from the side's settings.
    layout.pageFooter = pageFooter(width, side.registerFooterPoints, side.registerFooterRuled);
    return layout;
}

ReportLayout nyeresegLayout()
{
    // A portrait table: the page width is used by the header and the rule under it, while the
    // table itself ends at tableRight.
    const double width = printableSize(Orientation::Portrait).width();
    // These columns are not passed through joined; they stand up to 1 mm apart and are unframed.
    const QList<Column> columns{
        {0, 25.5, QStringLiteral("időszak"), Align::Center},
        {26.5, 25.5, QStringLiteral("bevétel"), Align::Right},
        {53, 25.5, QStringLiteral("adó"), Align::Right},
        {79.4, 25.5, QStringLiteral("járulék"), Align::Right},
        {105.5, 25.5, QStringLiteral("kiadás"), Align::Right},
        {132, 25.5, QStringLiteral("haszon"), Align::Right},
    };
    // amounts[i] fills columns[i + 1], in the same order as the titles; these names match the
    // tmp_nyereseg fields that NyeresegSzamitas writes.
    const QStringList amounts{QStringLiteral("bevetel"), QStringLiteral("ado"),
                              QStringLiteral("jarulek"), QStringLiteral("kiadas"),
                              QStringLiteral("haszon")};
    // 132 + 25.5 = 157.5 mm, the right edge of the haszon column.
    const double tableRight = columns.last().left + columns.last().width;

    ReportLayout layout;
    layout.title = QStringLiteral("Nyereség számítás");
    layout.formName = QStringLiteral("qrNyereség");
    layout.orientation = Orientation::Portrait;
    layout.zoomPercent = 80;
    layout.pageHeader = pageHeader(width, 28.7, 80, 14.6);
    layout.pageHeader.rules << Rule{0, width, 28.7 - 0.25, 0.5};
    plainTitles(layout.pageHeader, 23.8, columns);

    Band &detail = layout.detail;
    detail.height = 5.3;
    const auto cell = [&](int i, double height) {
        return QRectF(columns[i].left, 0, columns[i].width, height);
    };
    detail.texts << field(QStringLiteral("idoszak"), cell(0, detail.height), Align::Center, kText);
    for (int i = 0; i < amounts.size(); ++i)
        detail.texts << field(amounts[i], cell(i + 1, detail.height), Align::Right, kAmountFormat);
    // Row and summary rules stop at the table's right edge rather than at the page width.
    detail.rules << Rule{0, tableRight, detail.height - 0.1};

    Band &summary = layout.summary;
    summary.height = 5.3;
    // The summary label takes the időszak column's box, and each total sits under its amount
    // column.
    summary.texts << label(QStringLiteral("időszak összesen"), cell(0, summary.height),
                           Align::Left);
    for (int i = 0; i < amounts.size(); ++i)
        summary.texts << total(amounts[i], cell(i + 1, summary.height));
    summary.rules << Rule{0, tableRight, summary.height - 0.1};

    layout.pageFooter = pageFooter(width, 6, true);
    return layout;
}

} // namespace kalmira::report
