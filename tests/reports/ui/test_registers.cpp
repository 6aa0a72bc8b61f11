// The printed registers, rendered to real PDF files and read back with
// pdftotext, and to images where a picture is to be seen.
#include "foundation/database.h"
#include "foundation/error.h"
#include "reports/nyereseg_szamitas.h"
#include "reports/registers.h"
#include "reports/ui/report_output.h"
#include "reports/ui/report_painter.h"
#include "support/books_fixture.h"
#include "support/pdf_text.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTest>

using namespace kalmira;
using namespace kalmira::report;
using namespace Qt::StringLiterals;

// Each slot starts on fresh books from BooksFixture, opened in init and closed in cleanup, and
// fills tables through SQL. It then checks a register either as the text pdftotext reads back from
// a written PDF or as the pixels of a painted page.
class TestRegisters : public QObject, test::BooksFixture
{
    Q_OBJECT

    ReportDocument document(RegisterKind kind, const QString &tol, const QString &ig,
                            std::optional<int> tipus = std::nullopt)
    {
        // Every register is built the same way: the query picks the rows of kind for the period
        // tol to ig, with tipus narrowing it to one type. The layout both reads the query and lays
        // out the pages, and frameValues supplies the texts of the page frame.
        QSqlQuery query = openRegister(*db, kind, tol, ig, tipus);
        const ReportLayout &layout = registerOf(kind).layout;
        return ReportDocument(layout, ReportData(query, layout), frameValues(*db, tol, ig));
    }
    // The text of the register's PDF.
    QString pdf(RegisterKind kind, const QString &tol, const QString &ig,
                std::optional<int> tipus = std::nullopt)
    {
        // Every call writes the same file in the test folder, so each pdf() overwrites the one
        // before. Setting KEEP_PDF keeps a copy whose path is that variable's value followed by
        // the running test function's name and .pdf.
        const QString path = env->path(u"register.pdf"_s);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the PDF");
        writePdf(document(kind, tol, ig, tipus), file);
        file.close();
        if (qEnvironmentVariableIsSet("KEEP_PDF"))
            QFile::copy(path, qEnvironmentVariable("KEEP_PDF") +
                                  QString::fromLatin1(QTest::currentTestFunction()) + u".pdf"_s);
        return test::pdfText(path);
    }
    void addIncome(int n, const QString &datum, double osszeg, const QVariant &fizetve,
                   const QString &megjegyzes = {})
    {
        // The period columns come from the ISO date: idoszak is yyyyMM and negyedev is the year
        // followed by the quarter, (month + 2) / 3, so March gives 20061 and April 20062. The tax
        // base equals the amount and the advance is 15 % of it, 120000 giving 18000.
        const QDate date = QDate::fromString(datum, Qt::ISODate);
        db->exec(u"INSERT INTO bevetel (bevetel, idoszak, negyedev, datum, bizonylat, leiras, "
                 "osszeg, novelo, csokkento, adoalap, adoeloleg, lezarva, megjegyzes, fizetve) "
                 "VALUES (:n, :i, :q, :d, :b, :l, :o, 0, 0, :o, :e, 'N', :m, :f)"_s,
                 {{u"n"_s, n},
                  {u"i"_s, date.toString(u"yyyyMM"_s)},
                  {u"q"_s, QString::number(date.year()) + QString::number((date.month() + 2) / 3)},
                  {u"d"_s, datum},
                  {u"b"_s, u"SZ-%1"_s.arg(n)},
                  {u"l"_s, u"Tanácsadás %1"_s.arg(n)},
                  {u"o"_s, osszeg},
                  {u"e"_s, osszeg * 0.15},
                  {u"m"_s, megjegyzes},
                  {u"f"_s, fizetve}});
    }
    // The due date is the period's year and month with day 12, so 200601 becomes 2006-01-12. The
    // rate is fixed at 15, the amount due is 15 % of the base, and all of it is left outstanding.
    void addTax(int adotip, int sorszam, const QString &idoszak, double adoalap)
    {
        db->exec(u"INSERT INTO ado (adotip, sorszam, dat_esedekes, idoszak, adoalap, mertek, "
                 "csokkento, fizetendo, dat_kifizet, kifizetve, bevallva, novelo, ft_fizetve, "
                 "ft_hatralek) VALUES (:t, :s, :d, :i, :a, 15, 0, :f, NULL, 'N', 'N', 0, 0, :f)"_s,
                 {{u"t"_s, adotip},
                  {u"s"_s, sorszam},
                  {u"d"_s, idoszak.left(4) + u'-' + idoszak.mid(4) + u"-12"_s},
                  {u"i"_s, idoszak},
                  {u"a"_s, adoalap},
                  {u"f"_s, adoalap * 0.15}});
    }

private Q_SLOTS:
    void init()
    {
        // Every test sees books opened with 2007-01-10 as the day, which the page footer prints.
        // The firm name and tax number set here head each page.
        openBooks(u"registers"_s, QDate(2007, 1, 10));
        db->exec(u"UPDATE beallit SET cegnev = 'Kovács és Társa Bt.', adoszam = '12345678142'"_s);
    }
    void cleanup() { closeBooks(); }

    void aRangeWithoutRowsGivesOnePage_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("titles");
        QTest::addColumn<QString>("totals");
        QTest::addColumn<QString>("formName");
        // Each row gives the expected first-page lines of an empty register: its title, its column
        // titles, a totals line of zeros and the form name printed at the foot.
        QTest::newRow("income") << int(RegisterKind::Bevetel) << u"Bevételi nyilvántartás"_s
                                << u"sorszám dátum bizonylat leírás bevétel növelő csökkentő "
                                   "adóalap adóelőleg"_s
                                << u"időszak összesen 0 0 0 0 0"_s << u"qrBevetel"_s;
        QTest::newRow("expenses") << int(RegisterKind::Kiadas) << u"Kiadások nyilvántartása"_s
                                  << u"sorszám dátum bizonylat leírás kiadás megjegyzés"_s
                                  << u"időszak összesen 0"_s << u"qrKiadás"_s;
        QTest::newRow("taxes") << int(RegisterKind::Ado) << u"Nyilvántartás adókról"_s
                               << u"ssz. esedékes alap mérték csök.mérték növ.mérték csökkentő "
                                  "növelő fizetendő kifizetve megfizetés bevallás"_s
                               << u"időszak összesen 0 0 0 0 0"_s << u"qrAdo"_s;
        QTest::newRow("contributions")
            << int(RegisterKind::Jarulek) << u"Nyilvántartás járulékokról"_s
            << u"ssz. esedékes alap mérték csök.mérték növ.mérték csökkentő növelő fizetendő "
               "kifizetve megfizetés bevallás"_s
            << u"időszak összesen 0 0 0 0 0"_s << u"qrJarulek"_s;
        QTest::newRow("profit") << int(RegisterKind::Nyereseg) << u"Nyereség számítás"_s
                                << u"időszak bevétel adó járulék kiadás haszon"_s
                                << u"időszak összesen 0 0 0 0 0"_s << u"qrNyereség"_s;
    }
    void aRangeWithoutRowsGivesOnePage()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, titles);
        QFETCH(QString, totals);
        QFETCH(QString, formName);
        // tipus 1 is passed for every kind; with no rows only the frame and a zero totals line
        // remain. The tax number 12345678142 is printed grouped as 12345678-1-42.
        const QString text = pdf(RegisterKind(kind), u"200601"_s, u"200612"_s, 1);
        QCOMPARE(test::pdfPageCount(text), 1);
        const QStringList lines = test::pdfLines(text, 0);
        QCOMPARE(lines, (QStringList{u"Kovács és Társa Bt."_s, title, u"12345678-1-42"_s,
                                     u"200601 - 200612"_s, titles, totals,
                                     u"Kalmira 2007.01.10. 12:00:00"_s, title,
                                     u"oldal: 1 www.tervane.hu "_s + formName}));
    }

    void incomeRowsInNumberOrderWithTheirRemarks()
    {
        // Rows 3 and 4 fall outside 200601 to 200612 and must not be listed. Rows 1 and 2 are
        // listed by number although row 2 has the earlier date, and a remark is printed on its own
        // line under its row.
        addIncome(1, u"2006-03-20"_s, 120000, u"I"_s, u"előleg"_s);
        addIncome(2, u"2006-01-05"_s, 1234567.4, u"N"_s);
        addIncome(3, u"2005-12-31"_s, 999, u"I"_s);
        addIncome(4, u"2007-01-02"_s, 999, u"I"_s);
        const QStringList lines =
            test::pdfLines(pdf(RegisterKind::Bevetel, u"200601"_s, u"200612"_s), 0);
        // Amounts are rounded and grouped by thousands: 1234567.4 prints 1 234 567 and its advance
        // 185185.11 prints 185 185. The totals 1354567.4 and 203185.11 print 1 354 567 and 203
        // 185.
        QCOMPARE(lines.mid(4, 5),
                 (QStringList{
                     u"sorszám dátum bizonylat leírás bevétel növelő csökkentő adóalap adóelőleg"_s,
                     u"1 2006.03.20. SZ-1 Tanácsadás 1 120 000 0 0 120 000 18 000"_s,
                     u"előleg"_s,
                     u"2 2006.01.05. SZ-2 Tanácsadás 2 1 234 567 0 0 1 234 567 185 185"_s,
                     u"időszak összesen 1 354 567 0 0 1 354 567 203 185"_s,
                 }));
    }

    // The red cross sits on the second line of the amount cell of paid rows.
    void paidMarkOnlyOnPaidRows()
    {
        addIncome(1, u"2006-01-10"_s, 100, u"I"_s);
        addIncome(2, u"2006-01-11"_s, 100, u"N"_s);
        // A null fizetve is expected to be drawn like N, without a mark.
        addIncome(3, u"2006-01-12"_s, 100, QVariant());
        addIncome(4, u"2006-01-13"_s, 100, u"I"_s);
        const ReportDocument report = document(RegisterKind::Bevetel, u"200601"_s, u"200601"_s);
        // At 8 pixels per millimetre (8000 dots per metre) the image is a landscape page of 297 by
        // 210 mm. Millimetre boxes of the layout therefore map to pixels by multiplying by dots.
        const double dots = 8; // to the millimetre
        QImage page(297 * 8, 210 * 8, QImage::Format_RGB32);
        page.setDotsPerMeterX(8000);
        page.setDotsPerMeterY(8000);
        page.fill(Qt::white);
        QPainter painter(&page);
        paintPage(painter, report, 0, dots);
        painter.end();
        const ReportLayout &layout = report.layout();
        // Counts the pixels inside a millimetre box whose red is above 150 while green and blue
        // both stay below 90.
        const auto redIn = [&](const QRectF &mm) {
            int red = 0;
            for (int y = int(mm.top() * dots); y < int(mm.bottom() * dots); ++y)
                for (int x = int(mm.left() * dots); x < int(mm.right() * dots); ++x) {
                    const QColor c = page.pixelColor(x, y);
                    red += c.red() > 150 && c.green() < 90 && c.blue() < 90;
                }
            return red;
        };
        QStringList marks;
        for (int row = 0; row < 4; ++row) {
            // Rows are expected one below the other right under the page header, so row 2 starts
            // at Margin + header height + 2 × detail height. The detail band's mark box is moved
            // by that same offset.
            const double top = Margin + layout.pageHeader.height + row * layout.detail.height;
            const QRectF markBox = layout.detail.marks[0].box.translated(Margin, top);
            // Only more than 40 red pixels count as a drawn mark, so a few stray pixels do not.
            marks << (redIn(markBox) > 40 ? u"x"_s : u"-"_s);
            // Nothing red anywhere else on the row.
            QCOMPARE(redIn(QRectF(Margin, top, 140, layout.detail.height)), 0);
        }
        QCOMPARE(marks, (QStringList{u"x"_s, u"-"_s, u"-"_s, u"x"_s}));
    }

    void expenseWithDecimalsAndItsTotal()
    {
        // Two expenses: one with a fractional amount and a remark, and a negative one whose remark
        // is null.
        db->exec(u"INSERT INTO kiadas (kiadas, idoszak, negyedev, datum, bizonylat, leiras, "
                 "osszeg, lezarva, megjegyzes) VALUES "
                 "(1, '200602', '20061', '2006-02-03', 'K-7', 'Papír', 1500.5, 'N', 'irodaszer'),"
                 "(2, '200601', '20061', '2006-01-09', 'K-8', 'Posta', -5000, 'N', NULL)"_s);
        const QStringList lines =
            test::pdfLines(pdf(RegisterKind::Kiadas, u"200601"_s, u"200612"_s), 0);
        // Detail amounts print as stored, 1500,5 with a decimal comma and -5000 ungrouped, and the
        // number is padded to five digits. The total -3499.5, however, is rounded and grouped to
        // -3 500.
        QCOMPARE(lines.mid(5, 3), (QStringList{
                                      u"00001 2006.02.03. K-7 Papír 1500,5 irodaszer"_s,
                                      u"00002 2006.01.09. K-8 Posta -5000"_s,
                                      u"időszak összesen -3 500"_s,
                                  }));
    }

    void taxRegisterOfOneTypeAndRange()
    {
        // The reduced and increased rates, 2.5 and 1, come from the tax type row rather than from
        // the tax rows, and show on every listed line.
        db->exec(u"UPDATE adotip SET csokkmertek = 2.5, novmertek = 1 WHERE adotip = 2"_s);
        // Only entries 2 and 3 are of type 2 and inside the range. 200512 and 200701 lie outside
        // it, and the last two rows are of other types.
        addTax(2, 1, u"200512"_s, 1000);
        addTax(2, 2, u"200601"_s, 200000);
        addTax(2, 3, u"200612"_s, 100000);
        addTax(2, 4, u"200701"_s, 1000);
        addTax(1, 1, u"200603"_s, 5000); // another type
        addTax(9, 1, u"200603"_s, 7000); // a type no longer in the catalogue
        const QStringList lines =
            test::pdfLines(pdf(RegisterKind::Ado, u"200601"_s, u"200612"_s, 2), 0);
        // Below the range the header names the type. The amounts due are 15 % of the bases, 30000
        // and 15000, totalling 45000.
        QCOMPARE(lines.mid(3, 6),
                 (QStringList{
                     u"200601 - 200612"_s,
                     u"Iparűzési adó"_s,
                     u"ssz. esedékes alap mérték csök.mérték növ.mérték csökkentő növelő fizetendő "
                     "kifizetve megfizetés bevallás"_s,
                     u"002 2006.01.12. 200 000 15 2,5 1 0 0 30 000 0"_s,
                     u"003 2006.12.12. 100 000 15 2,5 1 0 0 15 000 0"_s,
                     u"időszak összesen 300 000 0 0 45 000 0"_s,
                 }));
        // Without rows the header names no type.
        QVERIFY(!pdf(RegisterKind::Ado, u"200612"_s, u"200601"_s, 2).contains(u"Iparűzési"_s));
        // Asking for type 9, which has a tax row but no catalogue entry, must not list its 7 000.
        QVERIFY(!pdf(RegisterKind::Ado, u"200601"_s, u"200612"_s, 9).contains(u"7 000"_s));
    }

    void pagesBreakWithTheHeaderOnEachPage()
    {
        // Day n % 28 + 1 keeps every date a valid day of May: n = 27 gives 28 and n = 28 wraps to
        // 01.
        for (int n = 1; n <= 40; ++n)
            addIncome(n, u"2006-05-%1"_s.arg(n % 28 + 1, 2, 10, QLatin1Char('0')), 1000, u"I"_s);
        const QString text = pdf(RegisterKind::Bevetel, u"200605"_s, u"200605"_s);
        QCOMPARE(test::pdfPageCount(text), 3);
        const QStringList last = test::pdfLines(text, 2);
        QCOMPARE(last.value(1), u"Bevételi nyilvántartás"_s);
        QCOMPARE(last.value(4), test::pdfLines(text, 0).value(4)); // the column titles
        QVERIFY(last.value(5).startsWith(u"31 "_s));
        QCOMPARE(last.value(15), u"időszak összesen 40 000 0 0 40 000 6 000"_s);
        QVERIFY(last.last().startsWith(u"oldal: 3 "_s));
    }

    void profitRegisterOfTheCalculatedRange()
    {
        addIncome(1, u"2006-03-20"_s, 200000, u"I"_s);
        db->exec(u"INSERT INTO kiadas (kiadas, idoszak, osszeg) VALUES (1, '200604', 10000)"_s);
        // The profit register lists what this calculation produced for the range, so it runs
        // before the register is opened. Then 200603 shows income and profit of 200000, 200604 an
        // expense of 10000 as -10 000, and the total is 190000.
        NyeresegSzamitas(*db, u"200601"_s, u"200612"_s);
        const QStringList lines =
            test::pdfLines(pdf(RegisterKind::Nyereseg, u"200601"_s, u"200612"_s), 0);
        QCOMPARE(lines.mid(4, 4), (QStringList{
                                      u"időszak bevétel adó járulék kiadás haszon"_s,
                                      u"200603 200 000 200 000"_s,
                                      u"200604 10 000 -10 000"_s,
                                      u"időszak összesen 200 000 0 0 10 000 190 000"_s,
                                  }));
    }

    // A total is never made of a value that is no number.
    void aSummedValueThatIsNoNumberIsReported()
    {
        if (test::onServer())
            QSKIP("A server's Number column holds numbers only.");
        db->exec(u"INSERT INTO kiadas (kiadas, idoszak, osszeg) VALUES (1, '200601', 'sok')"_s);
        // The error is raised while the document is built, before any page is drawn or written.
        QVERIFY_THROWS_EXCEPTION(Error, document(RegisterKind::Kiadas, u"200601"_s, u"200601"_s));
    }

    // Printing draws the same pages; a PDF printer stands in for paper.
    void printingDrawsEveryPage()
    {
        // Sixteen rows make two pages at 15 rows a page, the second holding only row 16.
        for (int n = 1; n <= 16; ++n)
            addIncome(n, u"2006-02-10"_s, 500, u"I"_s);
        const QString path = env->path(u"printed.pdf"_s);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        int pagesSeen = 0;
        // The callback runs once per page and always returns true, so printing goes on to the end;
        // printDocument itself must also report success.
        QVERIFY(printDocument(document(RegisterKind::Bevetel, u"200602"_s, u"200602"_s), printer,
                              [&](int) { return ++pagesSeen > 0; }));
        QCOMPARE(pagesSeen, 2);
        const QString text = test::pdfText(path);
        QCOMPARE(test::pdfPageCount(text), 2);
        QCOMPARE(test::pdfLines(text, 1).value(5),
                 u"16 2006.02.10. SZ-16 Tanácsadás 16 500 0 0 500 75"_s);
    }
};

QTEST_MAIN(TestRegisters)
#include "test_registers.moc"
