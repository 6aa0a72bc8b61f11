/*
 * Paints one report page onto any QPainter device by walking the layout's bands. The page header
 * goes at the top, then the detail band once per row of the page. The summary follows when the
 * page carries it, and the page footer is pinned to the bottom of the printable area. Layout
 * coordinates are millimetres from the page margin; PagePainter adds the margin and multiplies by
 * dots per millimetre. Fonts are resolved once per page into faces holding metrics for the
 * painter's device, which fitted uses to cut texts that overflow their boxes.
 */
#include "reports/ui/report_painter.h"

#include "foundation/ui/icons.h"

#include <QFontMetricsF>
#include <QPainter>

#include <list>

namespace kalmira::report {
namespace {

// The width is scaled by dots per millimetre: at 600 dpi (about 23.6 dots/mm) a frame line is
// about 4.7 device pixels wide.
constexpr double kFrameWidth = 0.2; // mm

Qt::Alignment alignment(Align align)
{
    // Left, like any value not handled by a case, ends in left alignment.
    switch (align) {
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

// A text wider than its box loses characters at its end, as a printed cell cuts it.
QString fitted(const QString &text, const QFontMetricsF &metrics, double width)
{
    // The metrics belong to the painting device, so the cut matches what is actually drawn.
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    QString cut = text;
    // Characters are chopped one at a time from the end until the rest fits. A box too narrow for
    // even one character gets an empty string.
    while (!cut.isEmpty() && metrics.horizontalAdvance(cut) > width)
        cut.chop(1);
    return cut;
}

const QPixmap &paidMark()
{
    // The picture is built once on first use and shared by every page. 32×32 is only its source
    // size; drawPixmap scales it into each mark's box.
    static const QPixmap picture = ownIcon(IconRole::RedCross).pixmap(32, 32);
    return picture;
}

class PagePainter
{
public:
    PagePainter(QPainter &painter, const ReportDocument &document, int pageIndex, double dotsPerMm)
        : m_painter(painter), m_document(document), m_page(pageIndex), m_dots(dotsPerMm)
    {
    }

    // row is the data row for the detail band, the document's header row for the page header, and
    // -1 for summary and footer. The document decides texts and marks from it.
    void paintBand(const Band &band, double top, int row)
    {
        QPen framePen(Qt::black, kFrameWidth * m_dots);
        framePen.setJoinStyle(Qt::MiterJoin);
        m_painter.setBrush(Qt::NoBrush);
        m_painter.setPen(framePen);
        for (const QRectF &frame : band.frames)
            m_painter.drawRect(device(frame, top));
        for (const Rule &rule : band.rules) {
            // Each rule gets its own pen width; flat caps make the line end exactly at its left
            // and right coordinates.
            m_painter.setPen(QPen(Qt::black, rule.width * m_dots, Qt::SolidLine, Qt::FlatCap));
            m_painter.drawLine(point(rule.left, top + rule.y), point(rule.right, top + rule.y));
        }
        for (const Mark &mark : band.marks)
            if (m_document.marked(mark, row))
                m_painter.drawPixmap(device(mark.box, top), paidMark(), paidMark().rect());
        // Texts are drawn with a plain black pen after the frame and rule pens.
        m_painter.setPen(Qt::black);
        for (const Text &text : band.texts) {
            const QString shown = m_document.text(text, m_page, row);
            // Empty texts are skipped before any font lookup.
            if (shown.isEmpty())
                continue;
            const Face &face = faceOf(text.font);
            // setFont is called only when the face differs from the one last set on the painter.
            if (m_current != &face) {
                m_painter.setFont(face.font);
                m_current = &face;
            }
            const QRectF box = device(text.box, top);
            m_painter.drawText(box, alignment(text.align) | Qt::AlignVCenter | Qt::TextSingleLine,
                               fitted(shown, face.metrics, box.width()));
        }
    }

private:
    QPointF point(double x, double y) const
    {
        // The margin is added before scaling: 15 mm of margin plus x at 10 dots/mm gives 150
        // pixels.
        return {(Margin + x) * m_dots, (Margin + y) * m_dots};
    }
    QRectF device(const QRectF &box, double top) const
    {
        // Box coordinates are relative to the band; top moves them down to where the band starts
        // on the page.
        return {point(box.left(), top + box.top()),
                QSizeF(box.width() * m_dots, box.height() * m_dots)};
    }

    // A font with its measures on this painter's device, made once per page.
    struct Face
    {
        Font spec;
        QFont font;
        QFontMetricsF metrics;
    };
    const Face &faceOf(const Font &spec)
    {
        // Faces match on family, point size and bold; anything else in Font does not make a new
        // face.
        for (const Face &face : m_faces)
            if (face.spec.family == spec.family && face.spec.points == spec.points &&
                face.spec.bold == spec.bold)
                return face;
        const QFont font = qtFont(spec);
        // Metrics are made for the painter's device, so measured widths follow its resolution
        // rather than the screen's.
        m_faces.push_back({spec, font, QFontMetricsF(font, m_painter.device())});
        return m_faces.back();
    }

    QPainter &m_painter;
    const ReportDocument &m_document;
    int m_page;
    double m_dots;
    std::list<Face> m_faces; // stays where it is while growing
    // This is null until the first text, so the first drawn text always sets its font.
    const Face *m_current = nullptr;
};

} // namespace

QFont qtFont(const Font &font)
{
    QFont qt;
    // Each family list names fallbacks, so the first one installed on the system is used.
    qt.setFamilies(font.family == Font::Mono
                       ? QStringList{QStringLiteral("Courier New"),
                                     QStringLiteral("Liberation Mono"),
                                     QStringLiteral("DejaVu Sans Mono")}
                       : QStringList{QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                                     QStringLiteral("DejaVu Sans")});
    qt.setStyleHint(font.family == Font::Mono ? QFont::TypeWriter : QFont::SansSerif);
    // Point sizes come out right because the device's logical resolution matches its dots per
    // millimetre, as the header requires of callers.
    qt.setPointSizeF(font.points);
    qt.setBold(font.bold);
    return qt;
}

void paintPage(QPainter &painter, const ReportDocument &document, int pageIndex, double dotsPerMm)
{
    const ReportLayout &layout = document.layout();
    const Page &page = document.page(pageIndex);
    // The footer is placed from the printable height, so it sits above the bottom margin rather
    // than at the paper's edge.
    const double bottom = printableSize(layout.orientation).height();
    PagePainter pages(painter, document, pageIndex, dotsPerMm);

    // save and restore hand the painter back unchanged, since render hints, pens, brushes and
    // fonts change here.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    pages.paintBand(layout.pageHeader, 0, document.headerRow(pageIndex));
    double top = layout.pageHeader.height;
    // Detail rows stack directly under the header, one band height apart. With a 20 mm header and
    // 5 mm detail band, the page's third row starts at 30 mm.
    for (int row = page.firstRow; row < page.firstRow + page.rowCount; ++row) {
        pages.paintBand(layout.detail, top, row);
        top += layout.detail.height;
    }
    // The summary follows the last row directly and gets -1, as it belongs to no row.
    if (page.summary)
        pages.paintBand(layout.summary, top, -1);
    pages.paintBand(layout.pageFooter, bottom - layout.pageFooter.height, -1);
    painter.restore();
}

} // namespace kalmira::report
