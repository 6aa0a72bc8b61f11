// The chart windows: their series, buttons and commands.
#include "exchange/hatarolt_export.h"
#include "foundation/database.h"
#include "reports/ui/bar_value_labels.h"
#include "reports/ui/ch_bevetel.h"
#include "reports/ui/ch_bevetel_megoszlas.h"
#include "reports/ui/ch_nyereseg.h"
#include "shell/ui/main_window.h"
#include "support/books_fixture.h"
#include "support/on_modal.h"
#include "support/scripted_prompt.h"

#include <cmath>

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QImageReader>
#include <QLegend>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>
#include <QValueAxis>

using namespace kalmira;
using namespace Qt::StringLiterals;

namespace {

// Returns the labels of the first horizontal axis when it is a category axis, and an empty list
// otherwise, for example for the pie chart, which has no axes.
QStringList categories(const QChart *chart)
{
    const auto axes = chart->axes(Qt::Horizontal);
    auto *x = axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis *>(axes.first());
    return x ? x->categories() : QStringList();
}

QList<qreal> valuesOf(const QBarSet *set)
{
    QList<qreal> values;
    for (int i = 0; i < set->count(); ++i)
        values << set->at(i);
    return values;
}

} // namespace

// prompt is rebuilt for every test in init and destroyed in cleanup before the books close;
// exported gathers every call to the export callback.
class TestChartWindows : public QObject, test::BooksFixture
{
    Q_OBJECT

    std::unique_ptr<test::ScriptedPrompt> prompt;
    // What "Adatexport" handed to the delimited export: the fields, the rows
    // as the export writes them, and the proposed name.
    struct Exported
    {
        // Field names in the order the dataset lists them.
        QStringList fields;
        QStringList rows;
        QString fileName;
    };
    // Cleared in cleanup, so each test sees only its own exports.
    QList<Exported> exported;

    // With withExport the callback ticks every field, writes the dataset through writeHatarolt
    // into a memory buffer and records the result; with false the callback stays
    // default-constructed.
    ChartContext context(bool withExport = true)
    {
        ChartContext::CsvExport csv;
        if (withExport)
            csv = [this](QWidget *, ExportDataset &dataset, const QString &fileName) {
                Exported done{{}, {}, fileName};
                HataroltOptions options;
                for (const ExportField &field : dataset.fields)
                    done.fields << field.name;
                options.ticked = done.fields;
                QBuffer out;
                out.open(QIODevice::WriteOnly);
                writeHatarolt(dataset, options, out);
                // Lines are split on CRLF with empty pieces dropped, then the header line is
                // removed, so rows keep the trailing semicolon, as in "200601;100000;".
                done.rows = QString::fromLatin1(out.data()).split(u"\r\n"_s, Qt::SkipEmptyParts);
                done.rows.removeFirst(); // the header
                exported.append(done);
            };
        return {*db, csv};
    }
    void addIncome(const QString &idoszak, const QVariant &leiras, double osszeg)
    {
        // The counter is static, so income numbers keep rising across tests instead of starting
        // again with each new set of books.
        static int number = 0;
        db->exec(u"INSERT INTO bevetel (bevetel, idoszak, leiras, osszeg, adoalap) "
                 "VALUES (:n, :i, :l, :o, :o)"_s,
                 {{u"n"_s, ++number}, {u"i"_s, idoszak}, {u"l"_s, leiras}, {u"o"_s, osszeg}});
    }
    static QPushButton *button(QWidget *window, const char *name)
    {
        return window->findChild<QPushButton *>(QString::fromLatin1(name));
    }

private Q_SLOTS:
    void init()
    {
        openBooks(u"chartwindows"_s);
        prompt = std::make_unique<test::ScriptedPrompt>();
    }
    void cleanup()
    {
        exported.clear();
        prompt.reset();
        closeBooks();
    }

    // January 100000 and March 50000 of 2006: two bars, 200601 and 200603.
    void incomeTrend()
    {
        // Two months with income give two bars; months without income get no category.
        addIncome(u"200601"_s, u"a"_s, 100000);
        addIncome(u"200603"_s, u"b"_s, 50000);
        Tfrm_chBevetel window(context(), u"200601"_s, u"200612"_s);
        QCOMPARE(window.objectName(), u"frm_chBevetel"_s);
        QCOMPARE(window.windowTitle(), u"Bevételek alakulása"_s);
        // 654 by 450 is the size at first opening; remembersItsSize shows a size the user chose
        // replacing it.
        QCOMPARE(window.size(), QSize(654, 450));
        QCOMPARE(window.series()->count(), 1);
        QCOMPARE(valuesOf(window.series()->barSets().first()), (QList<qreal>{100000, 50000}));
        QCOMPARE(categories(window.chart()), (QStringList{u"200601"_s, u"200603"_s}));
        // Bar labels group thousands with a space.
        QCOMPARE(window.barValues()->texts(), (QStringList{u"100 000"_s, u"50 000"_s}));
        QVERIFY(!window.chart()->legend()->isVisible());
        QVERIFY(window.chart()->title().isEmpty());
        QCOMPARE(window.view()->rubberBand(), QChartView::RectangleRubberBand);

        // The buttons top to bottom, and an empty status bar under the chart.
        QStringList captions;
        // findChildren returns the buttons in the order they were created, which the comparison
        // treats as top to bottom.
        for (QPushButton *each : window.findChildren<QPushButton *>())
            captions << each->text();
        QCOMPARE(captions, (QStringList{u"Nyomtat"_s, u"Mentés"_s, u"Bezár"_s, u"Adatexport"_s}));
        QVERIFY(window.findChild<QStatusBar *>()->currentMessage().isEmpty());

        // The income chart exports the period and amount fields, one row per bar, under the name
        // Bevétel.csv.
        QTest::mouseClick(button(&window, "btAdatexport"), Qt::LeftButton);
        QCOMPARE(exported.size(), 1);
        QCOMPARE(exported.first().fields, (QStringList{u"idoszak"_s, u"osszeg"_s}));
        QCOMPARE(exported.first().rows, (QStringList{u"200601;100000;"_s, u"200603;50000;"_s}));
        QCOMPARE(exported.first().fileName, u"Bevétel.csv"_s);
    }

    // Dragging a rectangle zooms into it; a right click shows everything again.
    void zoomsByRectangle()
    {
        // Four equal months give a y axis wide enough that a quarter of the plot area is a clear
        // zoom.
        for (const char *month : {"200601", "200602", "200603", "200604"})
            addIncome(QString::fromLatin1(month), u"a"_s, 100000);
        Tfrm_chBevetel window(context(), u"200601"_s, u"200612"_s);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *y = qobject_cast<QValueAxis *>(window.chart()->axes(Qt::Vertical).first());
        // The full range is recorded before zooming so the right click can be checked against it.
        const QPair<qreal, qreal> whole{y->min(), y->max()};
        const QRectF plot = window.chart()->plotArea();
        QWidget *surface = window.view()->viewport();
        // The drag runs from just inside the plot's top-left corner to its centre; scene points
        // are mapped to view coordinates and the mouse events go to the viewport, where the view
        // receives input.
        const QPoint from = window.view()->mapFromScene(plot.topLeft() + QPointF(5, 5));
        const QPoint to = window.view()->mapFromScene(plot.center());
        QTest::mousePress(surface, Qt::LeftButton, {}, from);
        QTest::mouseMove(surface, to);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, to);
        // QTRY keeps processing events until the zoomed span drops below 75 percent of the full
        // span.
        QTRY_VERIFY(y->max() - y->min() < (whole.second - whole.first) * 0.75);
        // The labels stay at round amounts: the zoomed range is widened to
        // whole steps of one digit times a power of ten.
        const auto isWhole = [](qreal value) { return std::abs(value - std::round(value)) < 1e-6; };
        // For example, min 40000 and max 120000 with 5 ticks give a step of 20000 and a power of
        // 10000; 20000/10000=2 and 40000/20000=2 are both whole, so the labels count as round.
        const auto roundLabels = [&] {
            const qreal step = (y->max() - y->min()) / (y->tickCount() - 1);
            const qreal power = std::pow(10.0, std::floor(std::log10(step)));
            return isWhole(step / power) && isWhole(y->min() / step);
        };
        QTRY_VERIFY2(
            roundLabels(),
            qPrintable(u"%1 .. %2 in %3 ticks"_s.arg(y->min()).arg(y->max()).arg(y->tickCount())));
        // A right click anywhere on the plot restores the full range.
        QTest::mouseClick(surface, Qt::RightButton, {}, to);
        QTRY_COMPARE((QPair<qreal, qreal>{y->min(), y->max()}), whole);
    }

    void emptyRangeEmptyChartExportDisabled()
    {
        // With no income in the range, the single bar set has no values.
        Tfrm_chBevetel window(context(false), u"200601"_s, u"200612"_s);
        QCOMPARE(window.series()->barSets().first()->count(), 0);
        QVERIFY(!button(&window, "btAdatexport")->isEnabled());
    }

    // Two rows of one description are one slice with their sum; an empty
    // description has a slice of its own; every slice its own colour.
    void incomeDistribution()
    {
        // Two Tanácsadás rows sum to 120000 in one slice, and the empty description gets the slice
        // labelled noDescription().
        addIncome(u"200602"_s, u"Tanácsadás"_s, 100000);
        addIncome(u"200605"_s, u"Tanácsadás"_s, 20000);
        addIncome(u"200603"_s, u""_s, 3000);
        addIncome(u"200604"_s, u"Fordítás"_s, 7000);
        Tfrm_chBevetelMegoszlas window(context(), u"200601"_s, u"200612"_s);
        QCOMPARE(window.windowTitle(), u"Bevételek megoszlása"_s);
        QCOMPARE(window.size(), QSize(672, 460));
        QMap<QString, qreal> slices;
        QSet<QRgb> colours;
        // Labels map to values, and the colour set has to reach three entries, one per slice.
        for (QPieSlice *slice : window.series()->slices()) {
            slices.insert(slice->label(), slice->value());
            colours.insert(slice->color().rgb());
            QVERIFY(slice->isLabelVisible());
        }
        QCOMPARE(slices, (QMap<QString, qreal>{{u"Tanácsadás"_s, 120000},
                                               {u"Fordítás"_s, 7000},
                                               {Tfrm_chBevetelMegoszlas::noDescription(), 3000}}));
        QCOMPARE(colours.size(), 3);
        QVERIFY(window.chart()->axes().isEmpty());
        QVERIFY(window.chart()->legend()->isVisible());
        QCOMPARE(window.view()->rubberBand(), QChartView::NoRubberBand);
        QTest::mouseClick(button(&window, "btAdatexport"), Qt::LeftButton);
        QCOMPARE(exported.first().fileName, u"Bevétel_megoszlás.csv"_s);
    }

    // Paid taxes of 30000 in a month: the red bar at -30000.
    void profitTrend()
    {
        // Rows go straight into tmp_nyereseg, so the chart shows them without running the
        // calculation; a NULL becomes a 0 bar and costs are drawn negative.
        db->exec(u"INSERT INTO tmp_nyereseg (idoszak, bevetel, ado, jarulek, kiadas, haszon) "
                 "VALUES ('200604', 200000, NULL, 50000, 40000, 110000), "
                 "('200605', 100000, 30000, NULL, NULL, 70000)"_s);
        Tfrm_chNyereseg window(context(), u"200601"_s, u"200612"_s);
        QCOMPARE(window.windowTitle(), u"Nyereség alakulása"_s);
        QCOMPARE(window.size(), QSize(744, 523));
        QCOMPARE(categories(window.chart()), (QStringList{u"200604"_s, u"200605"_s}));
        const QList<QBarSet *> sets = window.bars()->barSets();
        QStringList names;
        for (QBarSet *set : sets)
            names << set->label() + u' ' + set->color().name();
        QCOMPARE(names, (QStringList{u"Bevétel #0000ff"_s, u"Adó #ff0000"_s, u"Járulék #008000"_s,
                                     u"Kiadás #ffff00"_s}));
        // Income stays positive; the tax for 200604 is NULL and shows as 0, while 200605's 30000
        // becomes -30000.
        QCOMPARE(valuesOf(sets[0]), (QList<qreal>{200000, 100000}));
        QCOMPARE(valuesOf(sets[1]), (QList<qreal>{0, -30000}));
        QCOMPARE(valuesOf(sets[2]), (QList<qreal>{-50000, 0}));
        QCOMPARE(valuesOf(sets[3]), (QList<qreal>{-40000, 0}));
        // The labels go set by set and month by month, so index 2 is April's tax (0) and index 3
        // is May's tax (-30000).
        QCOMPARE(window.barValues()->texts(),
                 (QStringList{u"200 000"_s, u"100 000"_s, u"0"_s, u"-30 000"_s, u"-50 000"_s,
                              u"0"_s, u"-40 000"_s, u"0"_s}));
        // A rising bar's value stands above its end, a falling one's below.
        window.show();
        // Label positions are only meaningful once the window is shown and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QList<QGraphicsSimpleTextItem *> &texts = window.barValues()->items();
        // Returns the scene y of a bar's end by mapping its category index and value through the
        // bar series' axes.
        const auto end = [&](int set, int month) {
            return window.chart()
                ->mapToPosition(QPointF(month, sets[set]->at(month)), window.bars())
                .y();
        };
        // Scene y grows downward, so a rising bar's label must end at or above its bar end, and a
        // falling bar's label must start at or below it.
        QVERIFY(texts[0]->sceneBoundingRect().bottom() <= end(0, 0));
        QVERIFY(texts[3]->isVisible());
        QVERIFY(texts[3]->sceneBoundingRect().top() >= end(1, 1));
        QVERIFY(!texts[2]->isVisible()); // no tax in April: no text
        QCOMPARE(window.line()->name(), u"Nyereség"_s);
        QCOMPARE(window.line()->pen().color(), QColor(255, 0, 128));
        QVERIFY(!window.line()->pointsVisible());
        // The profit line uses the category indices 0 and 1 as x and the haszon values as y.
        QCOMPARE(window.line()->points(), (QList<QPointF>{{0, 110000}, {1, 70000}}));
        QVERIFY(window.chart()->legend()->isVisible());
        QTest::mouseClick(button(&window, "btAdatexport"), Qt::LeftButton);
        QCOMPARE(exported.first().fields, (QStringList{u"idoszak"_s, u"bevetel"_s, u"ado"_s,
                                                       u"jarulek"_s, u"kiadas"_s, u"haszon"_s}));
        // May's row: NULL contribution and expense export as empty fields, and the tax is exported
        // negative.
        QCOMPARE(exported.first().rows.last(), u"200605;100000;-30000;;;70000;"_s);
        QCOMPARE(exported.first().fileName, u"Nyereség.csv"_s);
    }

    // "Mentés": a bitmap of the chart's size; a cancelled dialog writes nothing.
    void saveWritesABitmap()
    {
        addIncome(u"200601"_s, u"a"_s, 100000);
        Tfrm_chBevetel window(context(), u"200601"_s, u"200612"_s);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The first save is cancelled and must write nothing; the second is answered with the
        // path.
        const QString path = env->path(u"kep.bmp"_s);
        prompt->cancel();
        QTest::mouseClick(button(&window, "btMentes"), Qt::LeftButton);
        QVERIFY(!QFile::exists(path));
        prompt->answer(path);
        QTest::mouseClick(button(&window, "btMentes"), Qt::LeftButton);
        const Question &asked = prompt->asked().last();
        // The save question carries the file filter in its extra map under "filter".
        QCOMPARE(asked.extra.value(u"filter"_s).toString(), u"Bitmap file-ok (*.bmp)|*.bmp"_s);
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("bmp"));
        const QImage image = reader.read();
        // The image matches the chart view's size, and its corner pixel is white.
        QCOMPARE(image.size(), window.view()->size());
        QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));
    }

    // "Nyomtat": a landscape page, and the printer keeps its own orientation.
    void printIsLandscapeAndRestoresTheOrientation()
    {
        addIncome(u"200601"_s, u"a"_s, 100000);
        Tfrm_chBevetel window(context(), u"200601"_s, u"200612"_s);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The printer is shared across chart windows. PDF output with a file name lets the page be
        // checked, and portrait is set beforehand to show the print leaves it unchanged.
        QPrinter &printer = ChartWindow::printer();
        const QString pdf = env->path(u"diagram.pdf"_s);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageOrientation(QPageLayout::Portrait);
        QTest::mouseClick(button(&window, "btNyomtat"), Qt::LeftButton);
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QRegularExpressionMatch box =
            QRegularExpression(u"/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"_s)
                .match(QString::fromLatin1(file.readAll()));
        QVERIFY(box.hasMatch());
        // A MediaBox wider than it is tall means the page was printed landscape.
        QVERIFY(box.captured(1).toDouble() > box.captured(2).toDouble());
        // Printing raised no question through the prompt.
        QVERIFY(prompt->asked().isEmpty());
    }

    // The size the user gave the window comes back the next time.
    void remembersItsSize()
    {
        {
            // The inner scope destroys the window after closing it, so the next window starts from
            // whatever the first one stored.
            Tfrm_chBevetel window(context(), u"200601"_s, u"200612"_s);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.resize(800, 600);
            window.close();
        }
        Tfrm_chBevetel again(context(), u"200601"_s, u"200612"_s);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(again.size(), QSize(800, 600));
    }

    // The main window's chart commands ask for the range, January to
    // December of this year first; Mégsem opens nothing.
    void commandsOpenTheCharts_data()
    {
        // Each row pairs a main window command with the chart window it should open and that
        // window's series count; the profit chart has bars and a line.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<int>("series");
        QTest::newRow("Bevétel diagram") << u"aChBevetel"_s << u"frm_chBevetel"_s << 1;
        QTest::newRow("Bevételek megoszlása")
            << u"aChBevMegoszlas"_s << u"frm_chBevetelMegoszlas"_s << 1;
        QTest::newRow("Nyereség diagram") << u"aChNyereseg"_s << u"frm_chNyereseg"_s << 2;
    }
    void commandsOpenTheCharts()
    {
        QFETCH(QString, command);
        QFETCH(QString, objectName);
        QFETCH(int, series);
        // The fixture's books are closed and a fresh TestEnv is made, because the main window
        // opens the database of its own data folder.
        closeBooks(); // the main window opens the books of its own data folder
        env = std::make_unique<test::TestEnv>();
        Tfrm_Main main;
        main.show();
        // The main window has to be active before its commands are triggered.
        QTRY_COMPARE(QApplication::activeWindow(), &main);
        main.database().exec(u"INSERT INTO bevetel (bevetel, idoszak, leiras, osszeg, adoalap) "
                             "VALUES (1, '200603', 'x', 50000, 50000)"_s);
        // The first trigger is cancelled; its question shows the proposed range for the year 2006.
        prompt->cancel();
        main.command(command)->trigger();
        QCOMPARE(prompt->asked().first().value.toStringList(),
                 (QStringList{u"200601"_s, u"200612"_s}));

        // The second trigger is answered with the range, and OnModal runs the check once the chart
        // window is shown modally, then closes it with Escape.
        prompt->answer(QStringList{u"200601"_s, u"200612"_s});
        QString opened;
        test::OnModal<ChartWindow> on([&](ChartWindow *window) {
            opened = window->objectName();
            QCOMPARE(window->chart()->series().size(), series);
            QVERIFY(button(window, "btAdatexport")->isEnabled());
            // The profit chart draws the month's income only when the
            // profit was calculated for the range before it opened.
            if (auto *profit = qobject_cast<Tfrm_chNyereseg *>(window)) {
                // March's bar is found by its category label rather than by a fixed index.
                const QStringList months = categories(profit->chart());
                const qsizetype march = months.indexOf(u"200603"_s);
                QVERIFY(march >= 0);
                QCOMPARE(profit->bars()->barSets().first()->at(int(march)), 50000.0);
            }
            QTest::keyClick(window, Qt::Key_Escape);
        });
        main.command(command)->trigger();
        // on.ran() shows that a chart window actually opened, and the name it recorded shows which
        // one.
        QVERIFY(on.ran());
        QCOMPARE(opened, objectName);
    }
};

QTEST_MAIN(TestChartWindows)
#include "test_chart_windows.moc"
