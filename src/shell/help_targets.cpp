/*
 * Builds the paths and addresses that the help menu commands open: files in the program folder,
 * and the maker's home page and support mail built from the maker constants.
 */
#include "shell/help_targets.h"

#include "foundation/locations.h"
#include "foundation/maker.h"

namespace kalmira {

QString helpIndexPath()
{
    return locations().PrgUtvonal + QStringLiteral("/Help/index.htm");
}

QString homePageAddress()
{
    return QString::fromLatin1(MakerHomePage);
}

QString supportMailAddress()
{
    // The space in the subject is written as %20, so the mailto address needs no further encoding.
    return QStringLiteral("mailto:") + QString::fromLatin1(MakerMailAddress) +
           QStringLiteral("?subject=Kalmira%20program");
}

QString newsProgramPath()
{
#ifdef Q_OS_WIN
    return locations().PrgUtvonal + QStringLiteral("/Ujdonsag.exe");
#else
    return locations().PrgUtvonal + QStringLiteral("/Ujdonsag");
#endif
}

} // namespace kalmira
