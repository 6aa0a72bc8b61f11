#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

class QBarSeries;
class QChart;
class QGraphicsSimpleTextItem;

namespace kalmira {

// The value of every bar written upright beyond its end, in the amount
// format ("1 234 568"): above a bar that rises, below one that falls. The
// series' own labels cannot do this: they put a falling bar's value above
// the zero line, among the others. The texts follow zooming and resizing;
// a bar zoomed out of sight loses its text.
class BarValueLabels : public QObject
{
    Q_OBJECT
public:
    BarValueLabels(QChart *chart, QBarSeries *series);

    // The texts set by set, bar by bar.
    QStringList texts() const;
    const QList<QGraphicsSimpleTextItem *> &items() const { return m_items; }

private:
    void place();

    QChart *m_chart;
    QBarSeries *m_series;
    QList<QGraphicsSimpleTextItem *> m_items; // set by set, bar by bar
};

} // namespace kalmira
