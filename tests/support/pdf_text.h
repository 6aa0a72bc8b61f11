#pragma once

#include <QProcess>
#include <QString>
#include <QTest>

namespace kalmira::test {

// What a PDF file shows, as poppler's pdftotext lays it out (pages separated
// by form feeds); a missing tool fails the test.
inline QString pdfText(const QString &path)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        QTest::qFail("pdftotext (poppler-utils) failed or is missing", __FILE__, __LINE__);
        return {};
    }
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The lines of one page (from 0) with runs of spaces made single.
inline QStringList pdfLines(const QString &text, int page)
{
    QStringList lines;
    const QStringList pages = text.split(QLatin1Char('\f'));
    for (const QString &line : pages.value(page).split(QLatin1Char('\n'))) {
        const QString simple = line.simplified();
        if (!simple.isEmpty())
            lines << simple;
    }
    return lines;
}

inline int pdfPageCount(const QString &text)
{
    // pdftotext ends every page with a form feed.
    return int(text.count(QLatin1Char('\f')));
}

} // namespace kalmira::test
