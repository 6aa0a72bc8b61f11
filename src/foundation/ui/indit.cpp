#include "foundation/ui/indit.h"

#include "foundation/locations.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>

namespace kalmira {
namespace {

bool isProgram(const QFileInfo &file)
{
    if (!file.isFile() || !file.isExecutable())
        return false;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    for (const char *name : {"application/x-executable", "application/x-sharedlib",
                             "application/x-shellscript", "application/x-ms-dos-executable"})
        if (type.inherits(QString::fromLatin1(name)))
            return true;
    return false;
}

// A program starts by itself in the working folder; everything else goes to
// the desktop's opener. Either returns at once; failures are not reported.
void openOnDesktop(const QUrl &target, const QString &workingFolder)
{
    if (target.isLocalFile()) {
        const QFileInfo file(target.toLocalFile());
        if (isProgram(file)) {
            QProcess::startDetached(file.absoluteFilePath(), {}, workingFolder);
            return;
        }
    }
    QDesktopServices::openUrl(target);
}

DesktopHandOff &handOff()
{
    static DesktopHandOff current = openOnDesktop;
    return current;
}

// "https://...", "mailto:..." are addresses; "C:/..." and "/..." are paths.
bool isAddress(const QString &target)
{
    const QUrl url(target, QUrl::StrictMode);
    return url.isValid() && url.scheme().size() > 1 && !url.isLocalFile();
}

} // namespace

void Indit(const QString &target)
{
    if (target.isEmpty())
        return;
    if (isAddress(target)) {
        handOff()(QUrl(target), locations().PrgUtvonal);
        return;
    }
    // A file that is not there would make some desktops complain: nothing happens.
    const QFileInfo file(target);
    if (!file.exists())
        return;
    handOff()(QUrl::fromLocalFile(file.absoluteFilePath()), locations().PrgUtvonal);
}

DesktopHandOff setDesktopHandOff(DesktopHandOff replacement)
{
    DesktopHandOff previous = std::move(handOff());
    handOff() = std::move(replacement);
    return previous;
}

} // namespace kalmira
