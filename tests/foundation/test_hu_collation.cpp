/*
 * Checks the Hungarian comparison on QString text and on raw UTF-8 bytes: pairs that must sort one
 * way, case differences that must tie, and agreement with Qt's Unicode data across the Latin,
 * Greek and Cyrillic blocks. huCompareUtf8 takes a shortcut past the common start of both texts,
 * and huCompareUtf8Whole, which compares the whole texts, serves as its reference. Hand-picked
 * edge pairs and 200000 generated pairs must get the same sign from both. Only signs are compared,
 * never magnitudes.
 */
#include "foundation/hu_collation.h"

#include <QTest>

#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace kalmira;
using namespace Qt::StringLiterals;

class TestHuCollation : public QObject
{
    Q_OBJECT
private slots:
    // Every row lists a pair whose first text must sort before its second. Several would come out
    // the other way in plain byte order, such as cukor before csak or kár before karc.
    void order_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("c before cs") << QStringLiteral("cukor") << QStringLiteral("csak");
        QTest::newRow("cs before d") << QStringLiteral("csúcs") << QStringLiteral("dél");
        QTest::newRow("o before ö") << QStringLiteral("oszlop") << QStringLiteral("öreg");
        QTest::newRow("ö before p") << QStringLiteral("őz") << QStringLiteral("pad");
        QTest::newRow("u before ü") << QStringLiteral("utca") << QStringLiteral("üveg");
        QTest::newRow("z before zs") << QStringLiteral("zug") << QStringLiteral("zsák");
        QTest::newRow("gy after g") << QStringLiteral("gumi") << QStringLiteral("gyár");
        // kar and kár have the same letters, so only the accent orders them. In kár against karc
        // the letters differ at the third place, and they decide before any accent is looked at.
        QTest::newRow("accent ties then breaks") << QStringLiteral("kar") << QStringLiteral("kár");
        QTest::newRow("letters before accent") << QStringLiteral("kár") << QStringLiteral("karc");
        QTest::newRow("doubled digraph") << QStringLiteral("asszony") << QStringLiteral("aszt");
        QTest::newRow("digits first") << QStringLiteral("2006") << QStringLiteral("alma");
        QTest::newRow("prefix first") << QStringLiteral("Bér") << QStringLiteral("bérleti díj");
        QTest::newRow("other accents with their letter")
            << QStringLiteral("Čepel") << QStringLiteral("cukor");
        QTest::newRow("other accents after plain")
            << QStringLiteral("Dvorak") << QStringLiteral("Dvořák");
        QTest::newRow("two accents with their letter")
            << QStringLiteral("Nguyễn") << QStringLiteral("Nguyet");
        QTest::newRow("full-width with its letter")
            << QStringLiteral("ｂｅ") << QStringLiteral("bf");
        QTest::newRow("letters of other scripts last")
            << QStringLiteral("zsűri") << QStringLiteral("Ωmega");
    }
    void order()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        // The reverse call must give the opposite sign, and the byte-level entry point must agree
        // on the UTF-8 forms.
        QVERIFY(huCompare(before, after) < 0);
        QVERIFY(huCompare(after, before) > 0);
        const QByteArray a = before.toUtf8(), b = after.toUtf8();
        QVERIFY(huCompareUtf8(a.constData(), int(a.size()), b.constData(), int(b.size())) < 0);
    }

    void caseIsIgnored()
    {
        QCOMPARE(huCompare(QStringLiteral("Árvíz"), QStringLiteral("árvíz")), 0);
        QCOMPARE(huCompare(QStringLiteral("CSŐ"), QStringLiteral("cső")), 0);
        // Two null strings compare equal.
        QCOMPARE(huCompare(QString(), QString()), 0);
        QCOMPARE(huCompare(u"ÇA VA"_s, u"ça va"_s), 0);
        QCOMPARE(huCompare(u"ΣΟΦΊΑ"_s, u"σοφία"_s), 0);
        QCOMPARE(huCompare(u"ЖУК"_s, u"жук"_s), 0);
    }

    // The comparison skips the common beginning of both texts and mostly
    // decides by the first letter after it; the cut must never fall inside
    // a digraph, a doubled digraph, an accented letter or a malformed byte
    // sequence. Pairs around those places, then many random pairs sharing a
    // beginning, must get the answer of the comparison of the whole texts.
    void shortcutsAgreeWithWholeComparison_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<int>("sign");
        // Both texts start with ac, but in acs that c begins the digraph cs, which sorts after c.
        // A cut right after the shared c would wrongly weigh s against z.
        QTest::newRow("cs after c, cut before c") << "acs"_ba
                                                  << "acz"_ba << 1;
        QTest::newRow("dzs after dz") << "ádzsa"_ba
                                      << "ádzb"_ba << 1;
        QTest::newRow("doubled digraph") << "asszony"_ba
                                         << "assa"_ba << 1;
        QTest::newRow("doubled dzs") << "xddzs"_ba
                                     << "xddz"_ba << 1;
        // The texts share an accented letter before they differ, so the cut lands after a whole
        // multi-byte letter.
        QTest::newRow("shared accented letter") << "könyv"_ba
                                                << "kör"_ba << -1;
        QTest::newRow("accent splits the shared byte") << "kő"_ba
                                                       << "kö"_ba << 1;
        // The texts differ only in case, so both must give 0.
        QTest::newRow("case only") << "Kossuth"_ba
                                   << "KOSSUTH"_ba << 0;
        QTest::newRow("accent decides at the end") << "tanácsadás 2004"_ba
                                                   << "tanacsadas 2004"_ba << 1;
        QTest::newRow("prefix is less") << "díj"_ba
                                        << "díjak"_ba << -1;
        // In nagy the final letter is gy, which sorts after the g that ends nag, so the longer
        // text comes second. The cut must not fall between g and y.
        QTest::newRow("prefix ending in a digraph letter") << "nagy"_ba
                                                           << "nag"_ba << 1;
        // A lone lead byte in the shared part must still let the shorter text sort first.
        QTest::newRow("malformed lead byte in common part") << "a\xC3"_ba
                                                            << "a\xC3"
                                                               "b"_ba
                                                            << -1;
        // The texts share only a lead byte, so the comparison has to step back before it and
        // compare whole letters.
        QTest::newRow("lead byte runs past the common part") << "\xC3\xA1"_ba
                                                             << "\xC3\xA9"_ba << -1;
    }
    void shortcutsAgreeWithWholeComparison()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(int, sign);
        const auto compare = [](const QByteArray &x, const QByteArray &y) {
            return huCompareUtf8(x.constData(), int(x.size()), y.constData(), int(y.size()));
        };
        const auto whole = [](const QByteArray &x, const QByteArray &y) {
            return huCompareUtf8Whole(x.constData(), int(x.size()), y.constData(), int(y.size()));
        };
        // Only the sign of a result is promised, so values fold to -1, 0 or 1 before comparing.
        const auto signOf = [](int v) { return (v > 0) - (v < 0); };
        QCOMPARE(signOf(whole(a, b)), sign);
        QCOMPARE(signOf(compare(a, b)), sign);
        // Swapping the arguments must flip the sign.
        QCOMPARE(signOf(compare(b, a)), -sign);
    }

    void shortcutsAgreeOnRandomText()
    {
        // Pieces that make digraphs, doubled digraphs, accents (ASCII and
        // not), case and malformed sequences next to one another; pairs of
        // the same beginning with different ends, and pairs of one text
        // with a piece changed anywhere (often only its case or accent).
        const std::string pieces[] = {"c",        "s", "z", "d",        "y", "g", "a",    "A",
                                      "Z",        " ", "1", "\xC3\xB6", "Ő", "é", "\xC3", "\x80",
                                      "\xE2\x82", "ß", "o", "O",        "ő", "e", "E",    "S"};
        // A fixed seed makes every run draw the same pairs, so a reported failure can be repeated.
        std::mt19937 random(14);
        std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
        // Texts of 0 to 6 pieces keep common starts and changes close to one another.
        std::uniform_int_distribution<int> length(0, 6);
        const auto text = [&] {
            std::vector<std::size_t> t(std::size_t(length(random)));
            for (std::size_t &p : t)
                p = piece(random);
            return t;
        };
        const auto joined = [&](const std::vector<std::size_t> &t) {
            std::string bytes;
            for (std::size_t p : t)
                bytes += pieces[p];
            return bytes;
        };
        int differing = 0;
        for (int i = 0; i < 200000; ++i) {
            std::vector<std::size_t> a = text(), b = text();
            // Even rounds put one shared start in front of two unrelated texts. Odd rounds join b
            // onto a, copy the result and swap one piece in the copy; the swap may draw the same
            // piece and give equal texts.
            if (i % 2 == 0) {
                const std::vector<std::size_t> shared = text();
                a.insert(a.begin(), shared.begin(), shared.end());
                b.insert(b.begin(), shared.begin(), shared.end());
            } else {
                a.insert(a.end(), b.begin(), b.end());
                b = a;
                if (!b.empty())
                    b[std::size_t(random()) % b.size()] = piece(random);
            }
            const std::string x = joined(a), y = joined(b);
            const int fast = huCompareUtf8(x.data(), int(x.size()), y.data(), int(y.size()));
            const int full = huCompareUtf8Whole(x.data(), int(x.size()), y.data(), int(y.size()));
            // Only the signs must match; the message shows both texts and both results.
            if ((fast > 0) != (full > 0) || (fast < 0) != (full < 0))
                QFAIL(qPrintable(u"\"%1\" against \"%2\": %3 instead of %4"_s.arg(
                    QString::fromStdString(x), QString::fromStdString(y), QString::number(fast),
                    QString::number(full))));
            differing += full != 0;
        }
        // Over half the pairs must differ, so the agreement is not met mostly by equal texts.
        QVERIFY(differing > 100000);
    }

    // The comparison carries its own small case and accent tables; they must
    // agree with Unicode's data (as Qt has it) for every letter of the Latin,
    // Greek and Cyrillic blocks: a letter ties with its lower case, an
    // accented Latin letter sorts with its base letter and after it, and
    // other letters sort after every Latin one.
    void tablesAgreeWithUnicode()
    {
        // Letters whose lower case is in this set or in a to z are tested only for the case tie
        // here, since the alphabet rows above fix their order.
        const QString hungarian = u"áéíóöőúüű"_s;
        // Latin-1 Supplement through Latin Extended-B, Greek through Cyrillic Supplement, Latin
        // Extended Additional, the Latin ligatures and the full-width Latin letters.
        const std::pair<char32_t, char32_t> blocks[] = {{0x00A0, 0x024F},
                                                        {0x0370, 0x052F},
                                                        {0x1E00, 0x1EFF},
                                                        {0xFB00, 0xFB06},
                                                        {0xFF21, 0xFF5A}};
        int checked = 0;
        for (const auto &[first, last] : blocks) {
            for (char32_t c = first; c <= last; ++c) {
                if (!QChar::isLetter(c))
                    continue;
                const char32_t lowerCase = QChar::toLower(c);
                const QString letter = QString::fromUcs4(&c, 1);
                const QString lower = QString::fromUcs4(&lowerCase, 1);
                const QByteArray name = "U+" + QByteArray::number(uint(c), 16).toUpper();
                QVERIFY2(huCompare(letter, lower) == 0, name.constData());
                if (hungarian.contains(lower) || (lowerCase >= U'a' && lowerCase <= U'z'))
                    continue;
                // Compatibility decomposition splits an accented letter into its base and
                // combining marks, and maps ligatures and full-width letters to plain ones. The
                // first character is the base; for example, é gives e.
                const QChar base = lower.normalized(QString::NormalizationForm_KD).at(0).toLower();
                if (base >= u'a' && base <= u'z') {
                    const QString plain(base);
                    QVERIFY2(huCompare(letter, plain) > 0, name.constData());
                    // The a and b suffixes test that the accent only breaks ties: the letter
                    // followed by a must still come before its plain base followed by b. Followed
                    // by b, it must come after the base followed by a.
                    QVERIFY2(huCompare(letter + u'a', plain + u'b') < 0, name.constData());
                    QVERIFY2(huCompare(letter + u'b', plain + u'a') > 0, name.constData());
                } else {
                    // Letters with no a-to-z base, such as Greek and Cyrillic ones, must come
                    // after zs, the last letter of the Hungarian alphabet.
                    QVERIFY2(huCompare(letter, u"zs"_s) > 0, name.constData());
                }
                ++checked;
            }
        }
        // Guards against the loop skipping nearly every code point, which would leave the checks
        // above with almost nothing to test.
        QVERIFY(checked > 900);
    }
};

QTEST_APPLESS_MAIN(TestHuCollation)
#include "test_hu_collation.moc"
