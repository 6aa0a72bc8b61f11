#pragma once

#include "reports/report_document.h"

#include <QFont>

class QPainter;

namespace kalmira::report {

// Draws one page of the document. The painter's device shows the paper from
// its top left corner with dotsPerMm device pixels to the millimetre, and its
// logical resolution is the same (fonts are given in points).
void paintPage(QPainter &painter, const ReportDocument &document, int pageIndex, double dotsPerMm);

QFont qtFont(const Font &font);

} // namespace kalmira::report
