/*
 * Shows a report one page at a time. ReportPreview owns a toolbar of paging, zoom and finishing
 * commands, plus a scroll area holding a PageView. Every page or zoom change goes through refresh,
 * which has PageView render the current page at screen resolution times the zoom and then updates
 * the page label and zoom box. command creates each action, registers it on the dialog so its
 * shortcut works, and turns thrown errors into message boxes. The dialog holds the document by
 * reference, so the document must outlive it.
 */
#include "reports/ui/report_preview.h"

#include "foundation/error.h"
#include "foundation/prompt.h"
#include "foundation/ui/dialog_conventions.h"
#include "foundation/ui/icons.h"
#include "reports/ui/report_output.h"
#include "reports/ui/report_painter.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace kalmira::report {
namespace {

// The steps are ascending; the zoom in and zoom out searches depend on that order.
const int kZooms[] = {25, 50, 60, 75, 80, 100, 125, 150, 200, 300};

} // namespace

PageView::PageView(const ReportDocument &document, QWidget *parent)
    : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("PageView"));
}

// The page is drawn at the screen's resolution times the zoom, so that
// 100 % shows the sheet at its real size.
void PageView::drawPage(int page, int zoomPercent)
{
    // On high-density screens the image is made at the physical pixel count and tagged with the
    // ratio afterwards.
    const double ratio = devicePixelRatioF();
    // For example, 96 logical dpi at 150 % zoom and a ratio of 2 gives 288 dpi.
    const int dpi = qRound(logicalDpiX() * zoomPercent / 100.0 * ratio);
    const QSizeF paper = paperSize(m_document.layout().orientation);
    // The image covers the whole paper, so the margins appear as white around the content.
    m_image = QImage(qRound(paper.width() / 25.4 * dpi), qRound(paper.height() / 25.4 * dpi),
                     QImage::Format_RGB32);
    // Setting dots per metre gives the image a logical DPI equal to dpi, which keeps font point
    // sizes in scale with dotsPerMm as paintPage requires.
    m_image.setDotsPerMeterX(qRound(dpi / 0.0254));
    m_image.setDotsPerMeterY(qRound(dpi / 0.0254));
    m_image.fill(Qt::white);
    QPainter painter(&m_image);
    paintPage(painter, m_document, page, dpi / 25.4);
    painter.end();
    // The ratio is applied after painting, so the widget size below is in logical pixels: a
    // 2000-pixel-wide image at ratio 2 gives a 1000-pixel-wide widget.
    m_image.setDevicePixelRatio(ratio);
    // A fixed size lets the scroll area scroll over the whole sheet.
    setFixedSize((QSizeF(m_image.size()) / ratio).toSize());
    update();
}

void PageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_image);
}

ReportPreview::ReportPreview(const ReportDocument &document, const QString &pdfName,
                             QWidget *parent)
    : QDialog(parent), m_document(document), m_pdfName(pdfName),
      m_zoom(document.layout().zoomPercent), m_scroll(new QScrollArea(this)),
      m_view(new PageView(document, m_scroll)), m_pageLabel(new QLabel(this)),
      m_zoomBox(new QComboBox(this))
{
    setObjectName(QStringLiteral("frm_Nyomtataskep"));
    setWindowTitle(QStringLiteral("Nyomtatási kép - ") + document.layout().title);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const QStyle *look = style();
    toolBar->addAction(command("aElso", QStringLiteral("Első oldal"), QKeySequence(Qt::Key_Home),
                               look->standardIcon(QStyle::SP_MediaSkipBackward),
                               [this] { showPage(0); }));
    toolBar->addAction(command(
        "aElozo", QStringLiteral("Előző oldal"), QKeySequence(Qt::Key_PageUp),
        look->standardIcon(QStyle::SP_MediaSeekBackward), [this] { showPage(m_page - 1); }));
    m_pageLabel->setObjectName(QStringLiteral("lOldal"));
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    toolBar->addWidget(m_pageLabel);
    toolBar->addAction(
        command("aKovetkezo", QStringLiteral("Következő oldal"), QKeySequence(Qt::Key_PageDown),
                look->standardIcon(QStyle::SP_MediaSeekForward), [this] { showPage(m_page + 1); }));
    toolBar->addAction(command("aUtolso", QStringLiteral("Utolsó oldal"), QKeySequence(Qt::Key_End),
                               look->standardIcon(QStyle::SP_MediaSkipForward),
                               [this] { showPage(m_document.pageCount() - 1); }));
    toolBar->addSeparator();
    toolBar->addAction(command("aKicsinyit", QStringLiteral("Kicsinyítés"),
                               QKeySequence(QKeySequence::ZoomOut), kalmiraIcon(IconRole::ZoomOut),
                               [this] {
                                   // Zoom out takes the largest step below the current zoom: from
                                   // 90 % it goes to 80 %, and at or below 25 % nothing happens.
                                   for (int i = int(std::size(kZooms)) - 1; i >= 0; --i)
                                       if (kZooms[i] < m_zoom)
                                           return setZoom(kZooms[i]);
                               }));
    m_zoomBox->setObjectName(QStringLiteral("cbNagyitas"));
    for (const int zoom : kZooms)
        m_zoomBox->addItem(QStringLiteral("%1 %").arg(zoom), zoom);
    // The box takes focus only when clicked, not by tabbing.
    m_zoomBox->setFocusPolicy(Qt::ClickFocus);
    toolBar->addWidget(m_zoomBox);
    toolBar->addAction(command("aNagyit", QStringLiteral("Nagyítás"),
                               QKeySequence(QKeySequence::ZoomIn), kalmiraIcon(IconRole::ZoomIn),
                               [this] {
                                   // Zoom in takes the smallest step above the current zoom; at
                                   // 300 % or more nothing happens.
                                   for (const int zoom : kZooms)
                                       if (zoom > m_zoom)
                                           return setZoom(zoom);
                               }));
    toolBar->addSeparator();
    // The commands that finish with the report say what they do.
    for (QAction *finishing :
         {command("aNyomtat", QStringLiteral("Nyomtatás"), QKeySequence(Qt::CTRL | Qt::Key_P),
                  kalmiraIcon(IconRole::Print),
                  [this] { printOnDefaultPrinter(this, m_document); }),
          command("aPdf", QStringLiteral("Mentés PDF-be"), QKeySequence(Qt::CTRL | Qt::Key_S),
                  look->standardIcon(QStyle::SP_DialogSaveButton),
                  [this] { savePdf(this, m_document, m_pdfName); }),
          command("aBezar", QStringLiteral("Bezár"), QKeySequence(), kalmiraIcon(IconRole::Close),
                  [this] { reject(); })}) {
        toolBar->addAction(finishing);
        // The cast is checked because widgetForAction may return a non-button widget or null.
        if (auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(finishing)))
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    // activated fires only on a user's choice, not when refresh sets the index, so refresh does
    // not loop back into setZoom.
    connect(m_zoomBox, &QComboBox::activated, this,
            [this](int index) { setZoom(m_zoomBox->itemData(index).toInt()); });

    m_scroll->setObjectName(QStringLiteral("ScrollBox1"));
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(m_scroll, 1);

    // The first page is drawn before sizing, so the wanted size below comes from the view's real
    // size.
    refresh();
    // Room for the whole width of the page, within the screen.
    const QRect screen =
        (parent ? parent->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    // The wanted size is the view plus 40 pixels each way and the toolbar height, capped at 90 %
    // of the screen. A 1600 × 2200 view on a 1920 × 1040 screen gives 1640 × 936.
    const QSize wanted = m_view->size() + QSize(40, toolBar->sizeHint().height() + 40);
    resize(wanted.boundedTo(screen.size() * 0.9));
    DialogConventions::apply(this, DialogConventions::Resizable);
}

QAction *ReportPreview::command(const char *name, const QString &text, const QKeySequence &keys,
                                const QIcon &icon, const std::function<void()> &work)
{
    // The dialog owns each action, and adding it to the dialog makes its shortcut work anywhere
    // inside the dialog.
    auto *action = new QAction(icon, text, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    action->setToolTip(text);
    // Errors from a command are shown in a box instead of leaving the slot, so a failed print or
    // save keeps the preview open.
    connect(action, &QAction::triggered, this, [work] {
        try {
            work();
        } catch (const Error &error) {
            ErrorBox(error.text());
        } catch (const std::exception &error) {
            ErrorBox(QString::fromLocal8Bit(error.what()));
        }
    });
    addAction(action);
    return action;
}

void ReportPreview::showPage(int page)
{
    const int shown = qBound(0, page, m_document.pageCount() - 1);
    // Staying on the same page, such as choosing next on the last page, skips the redraw and keeps
    // the scroll position.
    if (shown == m_page)
        return;
    m_page = shown;
    refresh();
    // A newly shown page starts scrolled to its top.
    m_scroll->verticalScrollBar()->setValue(0);
}

void ReportPreview::setZoom(int percent)
{
    // Requested zooms are clamped to 10–400 %, so 500 becomes 400.
    m_zoom = qBound(10, percent, 400);
    refresh();
}

void ReportPreview::refresh()
{
    m_view->drawPage(m_page, m_zoom);
    m_pageLabel->setText(
        QStringLiteral("%1 / %2 oldal").arg(m_page + 1).arg(m_document.pageCount()));
    // A zoom that is not one of the steps, such as 90 %, leaves the box with no selection and
    // shows the value as its placeholder.
    const int at = m_zoomBox->findData(m_zoom);
    if (at >= 0) {
        m_zoomBox->setCurrentIndex(at);
    } else {
        m_zoomBox->setCurrentIndex(-1);
        m_zoomBox->setPlaceholderText(QStringLiteral("%1 %").arg(m_zoom));
    }
}

} // namespace kalmira::report
