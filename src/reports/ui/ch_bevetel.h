#pragma once

#include "reports/ui/chart_window.h"

class QBarSeries;

namespace kalmira {

// "Bevételek alakulása": one bar per month of the range with its income,
// the value on each bar; zoom by dragging a rectangle.
class Tfrm_chBevetel : public ChartWindow
{
    Q_OBJECT
public:
    Tfrm_chBevetel(const ChartContext &context, const QString &tol, const QString &ig,
                   QWidget *parent = nullptr);

    QBarSeries *series() const { return m_series; }

private:
    QBarSeries *m_series;
};

// Opens the income chart of the range modally.
void ShowChBevetel(QWidget *parent, const ChartContext &context, const QString &tol,
                   const QString &ig);

} // namespace kalmira
