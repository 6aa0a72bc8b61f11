#pragma once

#include "exchange/hatarolt_export.h"
#include "reports/charts.h"

#include <QDialog>

#include <functional>

class QBarSeries;
class QAbstractSeries;
class QBarCategoryAxis;
class QChart;
class QChartView;
class QPrinter;
class QPushButton;
class QStatusBar;

namespace kalmira {

class BarValueLabels;
class Database;

// What a chart window needs from the program: the books, and the delimited
// export that "Adatexport" runs on the chart's query with the proposed file
// name. Without an export the button is disabled.
struct ChartContext
{
    using CsvExport =
        std::function<void(QWidget *parent, ExportDataset &dataset, const QString &proposedName)>;
    Database &db;
    CsvExport csv;
};

// A modal, resizable chart window: the chart filling it, the buttons
// "Nyomtat", "Mentés", "Bezár" and "Adatexport" on the right, an empty status
// bar at the bottom. It remembers its place and size. Each chart is a
// subclass that draws its series from its query.
class ChartWindow : public QDialog
{
    Q_OBJECT
public:
    QChart *chart() const { return m_chart; }
    QChartView *view() const { return m_view; }
    // The values written on the bars, or nullptr for a chart without bars.
    BarValueLabels *barValues() const { return m_values; }

    // Prints the chart on the printer in landscape, over the whole page, and
    // gives the printer its orientation back; false when it cannot print.
    static bool printChart(QChartView *view, QPrinter &printer);
    // The chart as a bitmap of its size on white.
    static bool saveChart(QChartView *view, const QString &path);
    // The printer the charts print on: the system's default printer.
    static QPrinter &printer();

protected:
    ChartWindow(const ChartContext &context, ChartKind kind, const QString &objectName,
                const QString &caption, QSize initialSize, const QString &tol, const QString &ig,
                QWidget *parent);

    Database &database() const { return m_context.db; }
    // The period codes along the bottom and the amounts at the left, with
    // room for the values written on the bars; the series fill them in.
    void addAxes(const QList<QAbstractSeries *> &series, const QStringList &periods);
    // The values on the bars of a series whose axes are in place.
    void showBarValues(QBarSeries *series);
    const QString &tol() const { return m_tol; }
    const QString &ig() const { return m_ig; }

private:
    void Nyomtat();
    void Mentes();
    void Adatexport();

    ChartContext m_context;
    ChartKind m_kind;
    QString m_tol;
    QString m_ig;
    QChart *m_chart;
    QChartView *m_view;
    BarValueLabels *m_values = nullptr;
};

} // namespace kalmira
