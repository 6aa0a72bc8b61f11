/*
 * Gives paper sizes in millimetres for the two orientations, and the query columns a layout needs,
 * gathered band by band from its texts and marks.
 */
#include "reports/report_layout.h"

namespace kalmira::report {

QSizeF paperSize(Orientation orientation)
{
    return orientation == Orientation::Portrait ? QSizeF(210, 297) : QSizeF(297, 210);
}

QSizeF printableSize(Orientation orientation)
{
    // A margin comes off each side, so portrait leaves 190 by 277 mm and landscape 277 by 190 mm.
    return paperSize(orientation) - QSizeF(2 * Margin, 2 * Margin);
}

QStringList ReportLayout::columns() const
{
    QStringList names;
    for (const Band *band : {&pageHeader, &detail, &summary, &pageFooter}) {
        for (const Text &text : band->texts)
            if (text.content == Content::Field || text.content == Content::Total)
                names << text.value;
        for (const Mark &mark : band->marks)
            names << mark.column;
    }
    // A column used in several places is asked for once, at its first place, in the order header,
    // detail, summary, footer.
    names.removeDuplicates();
    return names;
}

QStringList ReportLayout::totals() const
{
    QStringList names;
    for (const Band *band : {&pageHeader, &detail, &summary, &pageFooter})
        for (const Text &text : band->texts)
            if (text.content == Content::Total)
                names << text.value;
    names.removeDuplicates();
    return names;
}

} // namespace kalmira::report
