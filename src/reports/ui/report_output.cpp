/*
 * Turns a report document into pages on a PDF writer or a printer through one page loop. The loop
 * asks a progress callback before each page and starts a new device page between pages. Both
 * devices get an A4 layout with zero margins in the document's orientation, so the painter sees
 * the whole sheet from its top left corner. printOnDefaultPrinter and savePdf wrap this loop with
 * a modal progress window whose cancel button makes the callback return false. savePdf writes
 * through a QSaveFile, so a stopped or failed writing is discarded instead of committed.
 */
#include "reports/ui/report_output.h"

#include "foundation/error.h"
#include "foundation/prompt.h"
#include "reports/ui/report_painter.h"

#include <QApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QSaveFile>

namespace kalmira::report {
namespace {

QPageLayout pageLayout(const ReportLayout &layout)
{
    // Zero margins match paintPage, which adds the report's own margin itself when converting
    // millimetres to device pixels.
    return QPageLayout(QPageSize(QPageSize::A4),
                       layout.orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                    : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Pages drawn one after the other on a device that shows the whole sheet.
bool paintPages(QPainter &painter, const ReportDocument &document, double dotsPerMm,
                const std::function<bool()> &newPage, const PageProgress &progress)
{
    // Progress is asked before every page, the first included. For a 3-page document stopped when
    // asked for index 2, two pages are painted and false is returned without starting a third
    // device page.
    for (int page = 0; page < document.pageCount(); ++page) {
        if (progress && !progress(page))
            return false;
        // The device already has its first page open, so a new page is requested only between
        // pages; a refused page is an error, not a stop.
        if (page > 0 && !newPage())
            throw Error(QStringLiteral("Új oldal nem kezdhető."));
        paintPage(painter, document, page, dotsPerMm);
    }
    return true;
}

// A progress window over page output, stoppable with "Mégsem".
class PageProgressWindow
{
public:
    PageProgressWindow(QWidget *parent, const QString &text, int pages)
        : m_dialog(text, QStringLiteral("Mégsem"), 0, pages, parent)
    {
        m_dialog.setWindowTitle(QStringLiteral("Kalmira"));
        m_dialog.setWindowModality(Qt::WindowModal);
        // The window shows only if the output looks to take longer than 500 ms, so short documents
        // finish without it appearing.
        m_dialog.setMinimumDuration(500);
        m_dialog.setValue(0);
    }
    PageProgress callback()
    {
        // The callback captures this window by pointer, so it may only run while the window
        // exists; both callers keep the window alive for the whole output.
        return [this](int page) {
            m_dialog.setValue(page);
            // Processing events lets the dialog repaint and lets a click on Mégsem register during
            // the page loop.
            QApplication::processEvents();
            return !m_dialog.wasCanceled();
        };
    }

private:
    QProgressDialog m_dialog;
};

} // namespace

bool writePdf(const ReportDocument &document, QIODevice &out, const PageProgress &progress)
{
    QPdfWriter writer(&out);
    writer.setCreator(QStringLiteral("Kalmira"));
    writer.setTitle(document.layout().title);
    // At 600 dots per inch, the loop below gets 600 / 25.4 ≈ 23.6 dots per millimetre.
    writer.setResolution(600);
    writer.setPageLayout(pageLayout(document.layout()));
    QPainter painter;
    if (!painter.begin(&writer))
        throw Error(QStringLiteral("A PDF nem írható."));
    const bool done = paintPages(
        painter, document, writer.resolution() / 25.4, [&] { return writer.newPage(); }, progress);
    // The painter is ended even after a stop; savePdf then discards whatever was written.
    painter.end();
    return done;
}

bool printDocument(const ReportDocument &document, QPrinter &printer, const PageProgress &progress)
{
    // Full-page mode puts the painter's origin at the paper's corner rather than the printable
    // area, as paintPage expects.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(document.layout()));
    printer.setCopyCount(1);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setDocName(document.layout().title);
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("A nyomtató nem érhető el: %1").arg(printer.printerName()));
    const bool done = paintPages(
        painter, document, printer.resolution() / 25.4, [&] { return printer.newPage(); },
        progress);
    // A stopped job is aborted before the painter ends, so the printer drops it rather than
    // printing the pages already drawn.
    if (!done)
        printer.abort();
    painter.end();
    return done;
}

void printOnDefaultPrinter(QWidget *parent, const ReportDocument &document)
{
    // Without a default, the only printer there is serves as one.
    QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull()) {
        const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
        if (printers.isEmpty()) {
            HibaBox(QStringLiteral("Nincs nyomtató telepítve, a jelentés nem nyomtatható ki."));
            return;
        }
        // With several printers and no default, none is chosen on the user's behalf.
        if (printers.size() > 1) {
            HibaBox(QStringLiteral("Nincs alapértelmezett nyomtató beállítva, a jelentés nem "
                                   "nyomtatható ki."));
            return;
        }
        target = printers.constFirst();
    }
    // High resolution gives the printer's own device resolution, from which printDocument derives
    // dots per millimetre.
    QPrinter printer(target, QPrinter::HighResolution);
    PageProgressWindow window(parent, QStringLiteral("Nyomtatás: %1").arg(document.layout().title),
                              document.pageCount());
    // The result is not needed here: a stopped job has already been aborted inside printDocument.
    printDocument(document, printer, window.callback());
}

void savePdf(QWidget *parent, const ReportDocument &document, const QString &proposedName)
{
    const auto fileName =
        SaveFileName(QStringLiteral("Mentés PDF-be"),
                     QStringLiteral("PDF állományok (*.pdf)|*.pdf|Minden állomány (*.*)|*.*"),
                     QStringLiteral("pdf"), proposedName);
    // Without a chosen name, nothing is written.
    if (!fileName)
        return;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so an existing
    // file of that name stays as it was until the whole PDF is written.
    QSaveFile file(*fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(
            QStringLiteral("A fájl nem hozható létre: %1 (%2)").arg(*fileName, file.errorString()));
    PageProgressWindow window(parent, QStringLiteral("Mentés PDF-be: %1").arg(*fileName),
                              document.pageCount());
    if (!writePdf(document, file, window.callback())) {
        // Cancelling drops the temporary file and leaves the chosen name untouched.
        file.cancelWriting();
        return;
    }
    if (!file.commit())
        throw Error(
            QStringLiteral("A fájl nem írható: %1 (%2)").arg(*fileName, file.errorString()));
}

} // namespace kalmira::report
