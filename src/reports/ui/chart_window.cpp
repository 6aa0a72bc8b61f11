/*
 * Holds the frame every chart window shares: a chart view that resets the zoom on a right click, a
 * column of buttons and a status bar. It also supplies the helpers that subclasses call from their
 * constructors, addAxes first and then showBarValues. The value axis gets a fifth of its span as
 * headroom and, after each zoom, a range widened to round steps. Printing and saving render the
 * view itself, and the export runs the chart's query again through the context's CSV callback,
 * which may be absent.
 */
#include "reports/ui/chart_window.h"

#include "reports/ui/bar_value_labels.h"

#include "foundation/database.h"
#include "foundation/error.h"
#include "foundation/prompt.h"
#include "foundation/ui/dialog_conventions.h"

#include <cmath>
#include <memory>

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QValueAxis>

namespace kalmira {
namespace {

QPushButton *button(const QString &text, const char *name, QWidget *parent)
{
    auto *pushButton = new QPushButton(text, parent);
    pushButton->setObjectName(QString::fromLatin1(name));
    // Not auto-default, so a button that has focus does not become the one Enter presses.
    pushButton->setAutoDefault(false);
    pushButton->setMinimumWidth(90);
    return pushButton;
}

// A right click brings back the whole chart, however deep the zoom went.
class ZoomingView : public QChartView
{
public:
    using QChartView::QChartView;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A view without a rubber band passes right clicks on as usual.
        if (event->button() == Qt::RightButton && rubberBand() != NoRubberBand) {
            chart()->zoomReset();
            event->accept();
            return;
        }
        QChartView::mouseReleaseEvent(event);
    }
};

// One, two or five times a power of ten, the smallest not below the wanted
// step and at least one forint.
qreal roundStep(qreal wanted)
{
    // Also covers NaN, zero and negative steps, for which !(wanted > 1) is true.
    if (!(wanted > 1))
        return 1;
    // Example: for 3400 the power is 1000 and the loop gives 5000; for 12000 the power is 10000
    // and it gives 20000.
    const qreal power = std::pow(10.0, std::floor(std::log10(wanted)));
    for (const qreal factor : {1.0, 2.0, 5.0})
        if (wanted <= factor * power)
            return factor * power;
    // Only above five times the power, as for 7300, where the step becomes 10000.
    return 10 * power;
}

// Labels at round amounts whatever range a zoom leaves: the zoomed range is
// widened to whole round steps. Queued, because the chart is still applying
// the zoom when it reports the range; the whole chart's range and the one set
// here are left as they are.
void keepRoundRange(QValueAxis *axis)
{
    // The range at connection time is the whole chart's. zoomReset returns to it, and it must not
    // be widened.
    const std::pair<qreal, qreal> whole{axis->min(), axis->max()};
    // Shared, because the lambda is const and its copy in the connection must remember the last
    // widened range between calls.
    auto widened = std::make_shared<std::pair<qreal, qreal>>(whole);
    const auto widen = [axis, whole, widened] {
        const std::pair<qreal, qreal> range{axis->min(), axis->max()};
        if (range == whole || range == *widened)
            return;
        // A quarter of the range, rounded. A zoom to 1130 - 8470 gives a step of 2000 and the
        // range 0 - 10000 with six ticks.
        const qreal step = roundStep((range.second - range.first) / 4);
        *widened = {std::floor(range.first / step) * step, std::ceil(range.second / step) * step};
        axis->setTickCount(qRound((widened->second - widened->first) / step) + 1);
        axis->setRange(widened->first, widened->second);
    };
    QObject::connect(axis, &QValueAxis::rangeChanged, axis, widen, Qt::QueuedConnection);
}

} // namespace

ChartWindow::ChartWindow(const ChartContext &context, ChartKind kind, const QString &objectName,
                         const QString &caption, QSize initialSize, const QString &tol,
                         const QString &ig, QWidget *parent)
    : QDialog(parent), m_context(context), m_kind(kind), m_tol(tol), m_ig(ig), m_chart(new QChart),
      m_view(new ZoomingView(m_chart, this))
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_view->setObjectName(QStringLiteral("DBChart1"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_chart->setTitle({});
    m_chart->setBackgroundRoundness(0);
    // Axis numbers are shown in the locale's form.
    m_chart->setLocalizeNumbers(true);
    // No margins inside the chart's layout, so the chart fills the view.
    m_chart->layout()->setContentsMargins(0, 0, 0, 0);

    QPushButton *nyomtat = button(QStringLiteral("Nyomtat"), "btNyomtat", this);
    QPushButton *mentes = button(QStringLiteral("Mentés"), "btMentes", this);
    QPushButton *bezar = button(QStringLiteral("Bezár"), "btBezar", this);
    QPushButton *adatexport = button(QStringLiteral("Adatexport"), "btAdatexport", this);
    // Without a CSV callback the button stays visible but disabled, with a tooltip; Adatexport
    // checks again on its own.
    if (!m_context.csv) {
        adatexport->setEnabled(false);
        adatexport->setToolTip(QStringLiteral("A CSV export ebben a változatban nem érhető el."));
    }
    auto *buttons = new QVBoxLayout;
    buttons->setContentsMargins(6, 6, 6, 6);
    for (QPushButton *each : {nyomtat, mentes, bezar, adatexport})
        buttons->addWidget(each);
    buttons->addStretch(1);

    auto *statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setSizeGripEnabled(true);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(m_view, 1);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(body, 1);
    layout->addWidget(statusBar);

    connect(nyomtat, &QPushButton::clicked, this, &ChartWindow::Nyomtat);
    connect(mentes, &QPushButton::clicked, this, &ChartWindow::Mentes);
    // Bezár accepts, so exec returns Accepted.
    connect(bezar, &QPushButton::clicked, this, &QDialog::accept);
    connect(adatexport, &QPushButton::clicked, this, &ChartWindow::Adatexport);

    resize(initialSize);
    DialogConventions::apply(this, DialogConventions::Resizable);
}

void ChartWindow::addAxes(const QList<QAbstractSeries *> &series, const QStringList &periods)
{
    auto *x = new QBarCategoryAxis;
    // Categories come in the order of periods, so series values given by index line up with them.
    x->append(periods);
    x->setLabelsAngle(-90);
    auto *y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%.0f"));
    m_chart->addAxis(x, Qt::AlignBottom);
    m_chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries *each : series) {
        each->attachAxis(x);
        each->attachAxis(y);
    }
    // The upright values need about a fifth of the height beyond the bars.
    const qreal span = y->max() - y->min();
    // The series are attached first so the axis takes their range. Room is then added only on the
    // side where bars end: 0 - 50000 becomes 0 - 60000 before applyNiceNumbers rounds it.
    y->setRange(y->min() < 0 ? y->min() - span / 5 : y->min(),
                y->max() > 0 ? y->max() + span / 5 : y->max());
    y->applyNiceNumbers();
    // Connected after applyNiceNumbers, so the range kept as the whole chart's is the final,
    // rounded one.
    keepRoundRange(y);
}

void ChartWindow::showBarValues(QBarSeries *series)
{
    // Parented to the chart. It must follow addAxes, because placing the labels maps through the
    // axes at once.
    m_values = new BarValueLabels(m_chart, series);
}

QPrinter &ChartWindow::printer()
{
    // Created on first use and shared by every chart window for the rest of the run.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

bool ChartWindow::printChart(QChartView *view, QPrinter &printer)
{
    // The orientation is restored even when painting cannot begin, because the printer is shared.
    const QPageLayout::Orientation previous = printer.pageLayout().orientation();
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    const bool printing = painter.begin(&printer);
    if (printing) {
        painter.setRenderHint(QPainter::Antialiasing);
        const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
        // The viewport is stretched over the printable page, so the chart's proportions follow the
        // paper, not the window.
        view->render(&painter, QRectF(QPointF(0, 0), page.size()), view->viewport()->rect());
        painter.end();
    }
    printer.setPageOrientation(previous);
    return printing;
}

bool ChartWindow::saveChart(QChartView *view, const QString &path)
{
    // RGB32 has no alpha, and the white fill gives the background wherever the view paints
    // nothing.
    QImage image(view->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    view->render(&painter);
    painter.end();
    // Always written as BMP, whatever extension the path has.
    return image.save(path, "BMP");
}

void ChartWindow::Nyomtat()
{
    if (!printChart(m_view, printer()))
        HibaBox(QStringLiteral("A diagram nem nyomtatható: nincs elérhető nyomtató."));
}

void ChartWindow::Mentes()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const auto path = SaveFileName(
        QStringLiteral("Mentés"), QStringLiteral("Bitmap file-ok (*.bmp)|*.bmp"),
        QStringLiteral("bmp"), QDir(folder).filePath(windowTitle() + QStringLiteral(".bmp")));
    // Nothing is saved or reported when SaveFileName gives no path.
    if (path && !saveChart(m_view, *path))
        ErrorBox(QStringLiteral("A kép nem menthető: %1").arg(QDir::toNativeSeparators(*path)));
}

void ChartWindow::Adatexport()
{
    // The button is disabled in that case, but the slot guards on its own as well.
    if (!m_context.csv)
        return;
    try {
        // The chart's own query, with the range as its parameters, is run again for the export
        // instead of reading the series.
        ExportDataset dataset = exportDataset(
            m_context.db, m_context.db.exec(chartSql(m_kind), chartParams(m_tol, m_ig)),
            chartTables(m_kind));
        m_context.csv(this, dataset, chartFileName(m_kind));
    } catch (const Error &error) {
        ErrorBox(error.text());
    }
}

} // namespace kalmira
