#pragma once

#include "foundation/books_location.h"
#include "foundation/locations.h"

#include <QTemporaryDir>

namespace kalmira::test {

// The engine this run of a test keeps its books on. A test that runs on
// both engines is run a second time by CTest with KALMIRA_TEST_ENGINE set to
// "postgresql"; the server is the one scripts/test starts (KALMIRA_TEST_PGHOST,
// KALMIRA_TEST_PGPORT, KALMIRA_TEST_PGUSER). Without one that run ends at the
// first books it asks for, with a message and the exit code CTest reports as
// a skipped test (77), never as a pass.
Engine testEngine();
bool onServer();

// A fresh world for one test: a temporary base folder, locations inside it,
// default settings, the Hungarian locale and a fixed clock.
class TestEnv
{
public:
    explicit TestEnv(QDate today = QDate(2006, 5, 31));
    ~TestEnv();

    QString path(const QString &relative = {}) const;
    // The default data folder, created.
    QString dataFolder() const;
    // Where the test's books go: the data folder, or on a server a new empty
    // database of this test's own, dropped with the TestEnv.
    BooksLocation books();
    const Locations &where() const { return locations(); }

private:
    QTemporaryDir m_dir;
    QString m_serverDatabase;
};

// Writes a file, making its folder; the whole content at once.
void writeFile(const QString &path, const QByteArray &content);
// The file's bytes, empty when it cannot be read.
QByteArray readFile(const QString &path);

} // namespace kalmira::test
