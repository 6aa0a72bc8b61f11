#include "reports/ui/ch_bevetel_megoszlas.h"

#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>
#include <QResizeEvent>

namespace kalmira {
namespace {

// Neighbouring slices a golden angle apart on the colour wheel, in three
// shades by turn, never look alike.
QColor sliceColour(int index)
{
    static const int saturation[] = {150, 210, 110};
    static const int value[] = {240, 200, 220};
    return QColor::fromHsv(int(index * 137.508) % 360, saturation[index % 3], value[index % 3]);
}

} // namespace

Tfrm_chBevetelMegoszlas::Tfrm_chBevetelMegoszlas(const ChartContext &context, const QString &tol,
                                                 const QString &ig, QWidget *parent)
    : ChartWindow(context, ChartKind::BevetelMegoszlas, QStringLiteral("frm_chBevetelMegoszlas"),
                  QStringLiteral("Bevételek megoszlása"), QSize(672, 460), tol, ig, parent),
      m_series(new QPieSeries)
{
    int index = 0;
    for (const ChartValue &part : incomeByDescription(database(), tol, ig)) {
        QPieSlice *slice =
            m_series->append(part.label.isEmpty() ? noDescription() : part.label, part.value);
        slice->setColor(sliceColour(index++));
        slice->setBorderColor(Qt::white);
        slice->setLabelVisible(true);
        QFont small = slice->labelFont();
        small.setPointSize(8);
        slice->setLabelFont(small);
    }
    m_series->setPieSize(0.6);
    chart()->addSeries(m_series);
    chart()->setBackgroundPen(Qt::NoPen); // no frame
    // The legend stands beside the pie; laid over it, it would hide the
    // names on the slices of a long list.
    QLegend *legend = chart()->legend();
    legend->setAlignment(Qt::AlignRight);
    QFont small = legend->font();
    small.setPointSize(8);
    legend->setFont(small);
    legend->setShowToolTips(true); // a shortened name shows whole under the mouse
}

// A long description is shortened in the legend rather than leaving the pie
// too little room for the names on its slices.
void Tfrm_chBevetelMegoszlas::resizeEvent(QResizeEvent *event)
{
    ChartWindow::resizeEvent(event);
    chart()->legend()->setMaximumWidth(view()->width() / 3.0);
}

QString Tfrm_chBevetelMegoszlas::noDescription()
{
    return QStringLiteral("(leírás nélkül)");
}

void ShowChBevetelMegoszlas(QWidget *parent, const ChartContext &context, const QString &tol,
                            const QString &ig)
{
    Tfrm_chBevetelMegoszlas window(context, tol, ig, parent);
    window.exec();
}

} // namespace kalmira
