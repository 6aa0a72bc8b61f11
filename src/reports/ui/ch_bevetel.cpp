/*
 * Builds the income chart from incomeByPeriod: one bar set filled month by month, with the months'
 * labels as categories, then the axes, the values on the bars and rubber-band zoom.
 */
#include "reports/ui/ch_bevetel.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>

namespace kalmira {

Tfrm_chBevetel::Tfrm_chBevetel(const ChartContext &context, const QString &tol, const QString &ig,
                               QWidget *parent)
    : ChartWindow(context, ChartKind::Bevetel, QStringLiteral("frm_chBevetel"),
                  QStringLiteral("Bevételek alakulása"), QSize(654, 450), tol, ig, parent),
      m_series(new QBarSeries)
{
    auto *bars = new QBarSet(QStringLiteral("Bevétel"));
    QStringList periods;
    for (const ChartValue &month : incomeByPeriod(database(), tol, ig)) {
        periods << month.label;
        *bars << month.value;
    }
    m_series->append(bars);
    chart()->addSeries(m_series);
    // The axes must exist before showBarValues, because the labels are placed at once by mapping
    // through the series' axes.
    addAxes({m_series}, periods);
    showBarValues(m_series);
    chart()->legend()->hide();
    chart()->setAnimationOptions(QChart::GridAxisAnimations);
    view()->setRubberBand(QChartView::RectangleRubberBand);
}

void ShowChBevetel(QWidget *parent, const ChartContext &context, const QString &tol,
                   const QString &ig)
{
    Tfrm_chBevetel window(context, tol, ig, parent);
    // Blocks until the window is closed; the window lives on the stack.
    window.exec();
}

} // namespace kalmira
