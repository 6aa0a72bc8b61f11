#pragma once

#include "reports/ui/chart_window.h"

class QPieSeries;

namespace kalmira {

// "Bevételek megoszlása": a pie of the range's income by description, each
// slice in its own colour and named on it, the legend beside the pie; no
// zooming.
class Tfrm_chBevetelMegoszlas : public ChartWindow
{
    Q_OBJECT
public:
    Tfrm_chBevetelMegoszlas(const ChartContext &context, const QString &tol, const QString &ig,
                            QWidget *parent = nullptr);

    QPieSeries *series() const { return m_series; }
    // The name a slice without a description shows.
    static QString noDescription();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPieSeries *m_series;
};

// Opens the income distribution chart of the range modally.
void ShowChBevetelMegoszlas(QWidget *parent, const ChartContext &context, const QString &tol,
                            const QString &ig);

} // namespace kalmira
