#pragma once

#include "reports/ui/chart_window.h"

class QBarSeries;
class QLineSeries;

namespace kalmira {

// "Nyereség alakulása": per month of the profit table the bars "Bevétel",
// "Adó", "Járulék" and "Kiadás" side by side, the outgoings pointing down,
// and the line "Nyereség".
class Tfrm_chNyereseg : public ChartWindow
{
    Q_OBJECT
public:
    Tfrm_chNyereseg(const ChartContext &context, const QString &tol, const QString &ig,
                    QWidget *parent = nullptr);

    QBarSeries *bars() const { return m_bars; }
    QLineSeries *line() const { return m_line; }

private:
    QBarSeries *m_bars;
    QLineSeries *m_line;
};

// Opens the profit chart of the range modally; the profit table must have
// been filled for the range.
void ShowChNyereseg(QWidget *parent, const ChartContext &context, const QString &tol,
                    const QString &ig);

} // namespace kalmira
