#include "reports/ui/ch_bevetel_megoszlas.h"

#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>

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
    m_series->setPieSize(0.5);
    chart()->addSeries(m_series);
    chart()->setBackgroundPen(Qt::NoPen); // no frame
    // The legend stands beside the pie; laid over it, it would hide the
    // names on the slices of a long list.
    chart()->legend()->setAlignment(Qt::AlignRight);
    chart()->legend()->setShowToolTips(true);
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
