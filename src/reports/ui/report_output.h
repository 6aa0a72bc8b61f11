#pragma once

#include "reports/report_document.h"

#include <functional>

class QIODevice;
class QPrinter;
class QWidget;

namespace kalmira::report {

// Called before each page with its index; false stops the output.
using PageProgress = std::function<bool(int page)>;

// The document as PDF, A4 in its orientation; false when stopped.
bool writePdf(const ReportDocument &document, QIODevice &out, const PageProgress &progress = {});

// Every page on the printer, one copy, in the document's orientation; false
// when stopped (the printer then drops the job).
bool printDocument(const ReportDocument &document, QPrinter &printer,
                   const PageProgress &progress = {});

// Prints on the default printer without asking, with a progress window. When
// the system has no printer, nothing is printed and the user is told.
void printOnDefaultPrinter(QWidget *parent, const ReportDocument &document);

// Asks for a file name, proposing the one given, and writes the PDF there
// with a progress window; a stopped or failed writing leaves no file behind.
void savePdf(QWidget *parent, const ReportDocument &document, const QString &proposedName);

} // namespace kalmira::report
