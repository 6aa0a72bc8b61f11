// How the rows of a register fall on pages.
#include "reports/registers.h"

#include <QTest>

using namespace kalmira;
using namespace kalmira::report;
using namespace Qt::StringLiterals;

namespace {

// "first+count" per page, "+S" where the summary is printed.
QStringList pages(const ReportLayout &layout, int rows)
{
    QStringList shown;
    for (const Page &page : paginate(layout, rows))
        shown << u"%1+%2"_s.arg(page.firstRow).arg(page.rowCount) +
                     (page.summary ? u"+S"_s : QString());
    return shown;
}

} // namespace

class TestReportPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The income register: 146.6 mm between header and footer hold 15 rows of
    // 9.6 mm; the 7.6 mm summary needs a 16th row's room.
    void incomeRegister_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no rows") << 0 << QStringList{u"0+0+S"_s};
        QTest::newRow("summary fits") << 14 << QStringList{u"0+14+S"_s};
        QTest::newRow("summary alone") << 15 << QStringList{u"0+15"_s, u"15+0+S"_s};
        QTest::newRow("two pages") << 16 << QStringList{u"0+15"_s, u"15+1+S"_s};
    }
    void incomeRegister()
    {
        QFETCH(int, rows);
        QFETCH(QStringList, expected);
        QCOMPARE(pages(bevetelLayout(), rows), expected);
    }
};

QTEST_GUILESS_MAIN(TestReportPages)
#include "test_report_pages.moc"
