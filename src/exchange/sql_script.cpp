#include "exchange/sql_script.h"

namespace kalmira {
namespace {

// Walks a script and reports what each character is: inside a quote or a
// comment, or plain SQL text.
class Scanner
{
public:
    explicit Scanner(const QString &text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    qsizetype pos() const { return m_pos; }

    // Skips one quoted text or name, or one comment, starting at the current
    // position; false when the position holds plain SQL text. An unclosed
    // quote or comment runs to the end.
    bool skipQuotedOrComment()
    {
        const QChar c = m_text[m_pos];
        const QChar next = m_pos + 1 < m_text.size() ? m_text[m_pos + 1] : QChar();
        if (c == u'-' && next == u'-') {
            const qsizetype end = m_text.indexOf(u'\n', m_pos);
            m_pos = end < 0 ? m_text.size() : end + 1;
            return true;
        }
        if (c == u'/' && next == u'*') {
            const qsizetype end = m_text.indexOf(QStringLiteral("*/"), m_pos + 2);
            m_pos = end < 0 ? m_text.size() : end + 2;
            return true;
        }
        QChar close;
        if (c == u'\'' || c == u'"' || c == u'`')
            close = c;
        else if (c == u'[')
            close = u']';
        else
            return false;
        // A doubled closing quote stands for itself and is passed over as a
        // closed quote followed by a new one.
        const qsizetype end = m_text.indexOf(close, m_pos + 1);
        m_pos = end < 0 ? m_text.size() : end + 1;
        return true;
    }

    // The word starting at the current position (letters, digits, "_"),
    // upper-cased; empty when none starts there. Moves past it.
    QString takeWord()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == u'_'))
            ++m_pos;
        return m_text.mid(start, m_pos - start).toUpper();
    }

    void advance() { ++m_pos; }
    QChar current() const { return m_text[m_pos]; }

private:
    const QString &m_text;
    qsizetype m_pos = 0;
};

// Whether the text holds anything but blanks, comments and ";".
bool hasSql(const QString &text)
{
    Scanner scan(text);
    while (!scan.atEnd()) {
        const QChar c = scan.current();
        if (c.isSpace() || c == u';') {
            scan.advance();
            continue;
        }
        if ((c == u'-' || c == u'/') && scan.skipQuotedOrComment())
            continue;
        return true;
    }
    return false;
}

} // namespace

QStringList SqlStatements(const QString &script)
{
    QStringList statements;
    const auto take = [&](qsizetype from, qsizetype to) {
        const QString piece = script.mid(from, to - from).trimmed();
        if (hasSql(piece))
            statements << piece;
    };

    Scanner scan(script);
    qsizetype start = 0;
    // The words of the current statement that tell a trigger body apart.
    QStringList leadingWords;
    bool trigger = false;
    QString lastWord;
    while (!scan.atEnd()) {
        if (scan.skipQuotedOrComment())
            continue;
        const QChar c = scan.current();
        if (c.isLetter() || c == u'_') {
            lastWord = scan.takeWord();
            if (leadingWords.size() < 4) {
                leadingWords << lastWord;
                // CREATE [TEMP | TEMPORARY] TRIGGER
                trigger = trigger || (leadingWords.constFirst() == QLatin1String("CREATE") &&
                                      lastWord == QLatin1String("TRIGGER"));
            }
            continue;
        }
        if (c.isNumber()) {
            scan.takeWord();
            lastWord.clear();
            continue;
        }
        scan.advance();
        if (c != u';') {
            if (!c.isSpace())
                lastWord.clear();
            continue;
        }
        // Inside a trigger's body only the ";" after its END closes it.
        if (trigger && lastWord != QLatin1String("END"))
            continue;
        take(start, scan.pos());
        start = scan.pos();
        leadingWords.clear();
        trigger = false;
        lastWord.clear();
    }
    take(start, script.size());
    return statements;
}

bool ReturnsRows(const QString &statement)
{
    Scanner scan(statement);
    while (!scan.atEnd()) {
        const QChar c = scan.current();
        if (c.isSpace() || c == u'(') {
            scan.advance();
            continue;
        }
        if ((c == u'-' || c == u'/') && scan.skipQuotedOrComment())
            continue;
        const QString word = scan.takeWord();
        static const QStringList rowWords{QStringLiteral("SELECT"), QStringLiteral("WITH"),
                                          QStringLiteral("PRAGMA"), QStringLiteral("EXPLAIN"),
                                          QStringLiteral("VALUES")};
        return rowWords.contains(word);
    }
    return false;
}

} // namespace kalmira
