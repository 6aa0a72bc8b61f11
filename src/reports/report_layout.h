#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// A banded report described as data: bands of fixed height holding texts,
// frames, rules and marks placed in millimetres from the band's top left
// corner, which sits on the page's left margin.
namespace kalmira::report {

enum class Align
{
    Left,
    Center,
    Right
};

struct Font
{
    enum Family
    {
        Sans, // Tahoma, or the system's nearest sans-serif
        Mono  // Courier New, or the nearest monospaced
    };
    Family family = Sans;
    double points = 8;
    bool bold = false;
};

// How a value becomes text.
struct Format
{
    enum Kind
    {
        Text,    // as stored
        Pattern, // a display format: "### ### ##0", "00000", "000"
        General, // every digit it has, the decimal comma, no grouping
        Date     // the short date
    };
    Kind kind = Text;
    QString pattern;
};

// What a text element shows.
enum class Content
{
    Text,         // the element's own text
    Field,        // a column of the row being printed
    Total,        // a column summed over every row
    Title,        // the report's title
    Range,        // the period range: from, " - ", to
    FirmName,     // cegnev
    TaxNumber,    // adoszam through its mask
    PageNumber,   // "oldal: " and the number
    PrintedAt,    // date and time of printing
    FormName,     // the report's form name
    MakerAddress, // the maker's web address
};

struct Text
{
    Content content = Content::Text;
    QRectF box;    // in mm within the band; the text is clipped to it
    QString value; // Text: the text; Field, Total: the column
    Align align = Align::Left;
    Format format;
    Font font;
};

// A horizontal rule.
struct Rule
{
    double left = 0;
    double right = 0;
    double y = 0;
    double width = 0.2; // mm
};

// A picture printed where a column of the row holds "I".
struct Mark
{
    QRectF box;
    QString column;
};

struct Band
{
    double height = 0;
    QList<Text> texts;
    QList<QRectF> frames; // rectangles drawn around cells
    QList<Rule> rules;
    QList<Mark> marks;
};

enum class Orientation
{
    Portrait,
    Landscape
};

// A4 with 10 mm margins on every side.
inline constexpr double Margin = 10;
QSizeF paperSize(Orientation orientation);
QSizeF printableSize(Orientation orientation);

struct ReportLayout
{
    QString title;
    QString formName;
    Orientation orientation = Orientation::Portrait;
    int zoomPercent = 100; // the preview opens at this size
    Band pageHeader;       // on every page
    Band detail;           // once per row
    Band summary;          // after the last row
    Band pageFooter;       // at the bottom of every page

    // The query columns the bands show, sum or test.
    QStringList columns() const;
    // The columns summed.
    QStringList totals() const;
};

} // namespace kalmira::report
