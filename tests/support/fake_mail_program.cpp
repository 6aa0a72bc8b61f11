/*
 * Points PATH only at a temporary folder while the object lives, so a lookup of xdg-email finds
 * the script written there or nothing at all. The script empties its .args file and then writes
 * one argument per line, so called() and arguments() see only the last call. The destructor
 * restores the PATH saved at construction.
 */
#include "support/fake_mail_program.h"

#include "support/test_env.h"

#include <QFile>

namespace kalmira::test {

FakeMailProgram::FakeMailProgram(std::optional<int> exitCode) : m_path(qgetenv("PATH"))
{
    if (exitCode) {
        const QString script = m_dir.filePath(QStringLiteral("xdg-email"));
        writeFile(script, "#!/bin/sh\n: > \"$0.args\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\" "
                          ">> \"$0.args\"; done\nexit " +
                              QByteArray::number(*exitCode) + "\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("PATH", QFile::encodeName(m_dir.path()));
}

FakeMailProgram::~FakeMailProgram()
{
    qputenv("PATH", m_path);
}

bool FakeMailProgram::called() const
{
    return QFile::exists(m_dir.filePath(QStringLiteral("xdg-email.args")));
}

QStringList FakeMailProgram::arguments() const
{
    const QByteArray lines = readFile(m_dir.filePath(QStringLiteral("xdg-email.args")));
    QStringList list = QString::fromUtf8(lines).split(QLatin1Char('\n'));
    // The final newline leaves an empty last item, which is dropped.
    if (!list.isEmpty() && list.last().isEmpty())
        list.removeLast();
    return list;
}

} // namespace kalmira::test
