#pragma once

#include <QString>

#include <stdexcept>

namespace kalmira {

// A failure the user is told about in the "Kalmira" error box: the storage's
// failure in Hungarian with its own text after it, a file that cannot be
// written, a value that does not convert.
class Error : public std::runtime_error
{
public:
    // What went wrong in the storage, so that a command can react to it (wait
    // and retry, refuse, explain) and the user reads what to do.
    enum class Kind
    {
        Other,        // our own texts, and storage failures of no kind below
        Busy,         // another program or computer holds the books
        ReadOnly,     // the file or its folder cannot be written
        CannotOpen,   // the file or its folder cannot be reached
        NotADatabase, // the file is no database
        Corrupt,      // the file is damaged
        DiskFull,     // no room left on the disk
        Io,           // the disk or the network failed while reading or writing
        Constraint,   // a duplicate key or another rule of the books refused the change
        BadValue,     // a value the storage cannot hold (a text too long for its field)
        Password,     // a server asks for a password, or refused the one given
    };

    explicit Error(const QString &text) : Error(Kind::Other, text, QString()) {}
    // A storage failure: the Hungarian explanation of its kind, then the
    // storage's own text for the expert.
    Error(Kind kind, const QString &text, const QString &engineText)
        : std::runtime_error(text.toStdString()), m_kind(kind), m_text(text),
          m_engineText(engineText)
    {
    }
    // The storage failure of that kind with the Hungarian text of its kind.
    static Error fromStorage(Kind kind, const QString &engineText);

    Kind kind() const { return m_kind; }
    // Everything the user is shown.
    const QString &text() const { return m_text; }
    // The storage's own words, empty for our own failures.
    const QString &engineText() const { return m_engineText; }

private:
    Kind m_kind;
    QString m_text;
    QString m_engineText;
};

// The Hungarian sentence of a storage failure's kind: what happened and what to do.
QString storageErrorExplanation(Error::Kind kind);

} // namespace kalmira
