#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace kalmira::test {

// The desktop's mail hand-off (xdg-email) as a test wants it, alone on PATH
// while the object lives: a script that records its arguments and exits with
// the code given, or no such program at all.
class FakeMailProgram
{
public:
    explicit FakeMailProgram(std::optional<int> exitCode);
    ~FakeMailProgram();
    FakeMailProgram(const FakeMailProgram &) = delete;
    FakeMailProgram &operator=(const FakeMailProgram &) = delete;

    bool called() const;
    // The arguments of the last call, one item each.
    QStringList arguments() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};

} // namespace kalmira::test
