/*
 * Builds the profit chart: per row of profitByPeriod, one value in each of four bar sets, plus a
 * point of the profit line drawn over the same categories. Each Bars entry pairs a legend title
 * and colour with a member pointer, so a single loop fills every set in the table's order.
 */
#include "reports/ui/ch_nyereseg.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>

namespace kalmira {

Tfrm_chNyereseg::Tfrm_chNyereseg(const ChartContext &context, const QString &tol, const QString &ig,
                                 QWidget *parent)
    : ChartWindow(context, ChartKind::Nyereseg, QStringLiteral("frm_chNyereseg"),
                  QStringLiteral("Nyereség alakulása"), QSize(744, 523), tol, ig, parent),
      m_bars(new QBarSeries), m_line(new QLineSeries)
{
    struct Bars
    {
        const char *title;
        QColor colour;
        // The ProfitMonth member from which the set takes its values.
        double ProfitMonth::*value;
    };
    const Bars kinds[] = {{"Bevétel", Qt::blue, &ProfitMonth::bevetel},
                          {"Adó", Qt::red, &ProfitMonth::ado},
                          {"Járulék", QColor(0, 128, 0), &ProfitMonth::jarulek},
                          {"Kiadás", Qt::yellow, &ProfitMonth::kiadas}};
    QList<QBarSet *> sets;
    for (const Bars &kind : kinds) {
        auto *set = new QBarSet(QString::fromUtf8(kind.title));
        set->setColor(kind.colour);
        set->setBorderColor(kind.colour.darker(140));
        sets << set;
    }
    QStringList periods;
    const QList<ProfitMonth> months = profitByPeriod(database(), tol, ig);
    for (qsizetype i = 0; i < months.size(); ++i) {
        const ProfitMonth &month = months[i];
        periods << month.idoszak;
        for (qsizetype k = 0; k < sets.size(); ++k)
            *sets[k] << month.*kinds[k].value;
        // The line's x is the category index, so point i falls on the i-th month of the shared
        // category axis.
        m_line->append(qreal(i), month.haszon);
    }
    m_bars->append(sets);
    m_line->setName(QStringLiteral("Nyereség"));
    QPen pen(QColor(255, 0, 128));
    pen.setWidth(2);
    m_line->setPen(pen);
    m_line->setPointsVisible(false);
    m_line->setPointLabelsVisible(false);
    chart()->addSeries(m_bars);
    chart()->addSeries(m_line);

    // Both series share the axes, so the value axis covers the bars and the line alike.
    addAxes({m_bars, m_line}, periods);
    showBarValues(m_bars);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    chart()->setAnimationOptions(QChart::GridAxisAnimations);
    view()->setRubberBand(QChartView::RectangleRubberBand);
}

void ShowChNyereseg(QWidget *parent, const ChartContext &context, const QString &tol,
                    const QString &ig)
{
    Tfrm_chNyereseg window(context, tol, ig, parent);
    window.exec();
}

} // namespace kalmira
