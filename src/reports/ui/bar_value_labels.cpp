/*
 * Creates one rotated text per bar, written in the amount format and owned by the chart, and moves
 * the texts whenever the plot area, an axis range or the chart's geometry changes. The texts are
 * created set by set, bar by bar, and place walks the bars in the same order, so each item keeps
 * to the same bar.
 */
#include "reports/ui/bar_value_labels.h"

#include "foundation/amount.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QValueAxis>

namespace kalmira {
namespace {

// Space between the end of a bar and its text, in scene units.
constexpr qreal kGap = 3;

} // namespace

BarValueLabels::BarValueLabels(QChart *chart, QBarSeries *series)
    : QObject(chart), m_chart(chart), m_series(series)
{
    QFont small = chart->font();
    small.setPointSize(7);
    for (QBarSet *set : series->barSets()) {
        for (int i = 0; i < set->count(); ++i) {
            auto *item =
                new QGraphicsSimpleTextItem(FormatFloat(amountFormat(), set->at(i)), chart);
            item->setFont(small);
            item->setBrush(QColor(40, 40, 40));
            // Turned by -90 degrees, the text reads upward: its width runs along y and its height
            // along x, as place assumes.
            item->setRotation(-90);
            // Kept above the chart's own items, so the bars do not cover it.
            item->setZValue(chart->zValue() + 10);
            m_items << item;
        }
    }
    connect(chart, &QChart::plotAreaChanged, this, &BarValueLabels::place);
    // Zooming changes the ranges, not the plot area.
    for (QAbstractAxis *axis : chart->axes()) {
        if (auto *values = qobject_cast<QValueAxis *>(axis))
            connect(values, &QValueAxis::rangeChanged, this, &BarValueLabels::place);
        else if (auto *categories = qobject_cast<QBarCategoryAxis *>(axis))
            connect(categories, &QBarCategoryAxis::rangeChanged, this, &BarValueLabels::place);
    }
    connect(chart, &QChart::geometryChanged, this, &BarValueLabels::place);
    place();
}

QStringList BarValueLabels::texts() const
{
    QStringList list;
    for (const QGraphicsSimpleTextItem *item : m_items)
        list << item->text();
    return list;
}

// A bar of set k of n stands at its category's index, shifted within the
// series' bar width; an upright text's origin is its lower left corner.
void BarValueLabels::place()
{
    const QList<QBarSet *> sets = m_series->barSets();
    const qreal width = m_series->barWidth();
    const QRectF plot = m_chart->plotArea();
    int at = 0;
    for (qsizetype k = 0; k < sets.size(); ++k) {
        // Example: with two sets and a bar width of 0.5, set 0 sits 0.125 left of the category's
        // centre and set 1 sits 0.125 right of it.
        const qreal offset = -width / 2 + width / qreal(sets.size()) * (qreal(k) + 0.5);
        for (int i = 0; i < sets[k]->count(); ++i) {
            // value() gives nullptr past the end, and the walk then stops, leaving any bars after
            // it without a text.
            QGraphicsSimpleTextItem *item = m_items.value(at++);
            if (!item)
                return;
            const qreal value = sets[k]->at(i);
            const QPointF end = m_chart->mapToPosition(QPointF(i + offset, value), m_series);
            const QRectF text = item->boundingRect();
            const qreal x = end.x() - text.height() / 2;
            // A rising bar's text ends kGap above its top. A falling bar's text starts kGap below
            // its end, with its origin a text width lower because the turned text extends upward
            // from it.
            const qreal y = value >= 0 ? end.y() - kGap : end.y() + kGap + text.width();
            item->setPos(x, y);
            // Hidden for a zero bar, and when the bar's x falls outside the plot, as after
            // zooming.
            item->setVisible(plot.contains(end.x(), plot.center().y()) && value != 0);
        }
    }
}

} // namespace kalmira
