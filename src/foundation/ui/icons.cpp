/*
 * Maps each IconRole to a picture. kIcons pairs a role with a file stem in the compiled resources
 * and optionally a freedesktop theme name. kalmiraIcon prefers the theme's icon when one is named
 * and the theme has it, else it builds one from 16 and 32 pixel PNGs through ownIcon. Each result
 * is cached per role for the life of the process. loadResources registers the resource bundle
 * before any file is read.
 */
#include "foundation/ui/icons.h"

#include <QHash>

// The pictures are compiled into a static library, whose resources are
// linked in only when something names them.
static void initKalmiraResources()
{
    // Qt's resource initialiser cannot be used inside a namespace, hence this free function
    // outside kalmira.
    Q_INIT_RESOURCE(kalmira);
}

namespace kalmira {

void loadResources()
{
    // A function-local static is initialised once, so the comma expression registers the resources
    // on the first call only.
    static const bool loaded = (initKalmiraResources(), true);
    Q_UNUSED(loaded);
}

namespace {

struct IconFile
{
    IconRole role;
    const char *file;
    const char *themeName; // freedesktop name, or nullptr for our drawing only
};

const IconFile kIcons[] = {
    {IconRole::Bevetel, "bevetel", nullptr},
    {IconRole::Ado, "ado", nullptr},
    {IconRole::Jarulek, "jarulek", nullptr},
    {IconRole::Kiadas, "kiadas", nullptr},
    {IconRole::Print, "print", "document-print"},
    {IconRole::Printer, "printer", "printer"},
    {IconRole::ChartBar, "chart-bar", nullptr},
    {IconRole::ChartPie, "chart-pie", nullptr},
    {IconRole::ChartLine, "chart-line", nullptr},
    {IconRole::Profit, "profit", nullptr},
    {IconRole::Filter, "filter", nullptr},
    {IconRole::Padlock, "padlock", nullptr},
    {IconRole::Tick, "tick", nullptr},
    {IconRole::GreyDot, "grey-dot", nullptr},
    {IconRole::RedCross, "red-cross", nullptr},
    {IconRole::Globe, "globe", "web-browser"},
    {IconRole::Users, "users", "system-users"},
    {IconRole::Sql, "sql", nullptr},
    {IconRole::Archive, "archive", nullptr},
    {IconRole::Settings, "settings", "preferences-system"},
    {IconRole::Help, "help", "help-browser"},
    {IconRole::Info, "info", "dialog-information"},
    {IconRole::About, "about", "help-about"},
    {IconRole::Mail, "mail", "mail-message-new"},
    {IconRole::News, "news", nullptr},
    {IconRole::Close, "close", "application-exit"},
    {IconRole::ZoomIn, "zoom-in", "zoom-in"},
    {IconRole::ZoomOut, "zoom-out", "zoom-out"},
    {IconRole::Cascade, "cascade", nullptr},
    {IconRole::TileHorizontal, "tile-horizontal", nullptr},
    {IconRole::TileVertical, "tile-vertical", nullptr},
    {IconRole::New, "row-new", nullptr},
    {IconRole::Edit, "row-edit", nullptr},
    {IconRole::Delete, "row-delete", nullptr},
    {IconRole::CloseQuarter, "close-quarter", nullptr},
    {IconRole::Declare, "declare", nullptr},
    {IconRole::Pay, "pay", nullptr},
    {IconRole::Html, "html", nullptr},
    {IconRole::Search, "search", nullptr},
    {IconRole::Calculate, "calculate", nullptr},
    {IconRole::Preview, "preview", nullptr},
    {IconRole::Spreadsheet, "spreadsheet", nullptr},
    {IconRole::FileNew, "file-new", "document-new"},
    {IconRole::FileOpen, "file-open", "document-open"},
    {IconRole::FileSave, "file-save", "document-save"},
    {IconRole::Export, "export", nullptr},
    {IconRole::Run, "run", nullptr},
};

const IconFile &entry(IconRole role)
{
    for (const IconFile &icon : kIcons)
        if (icon.role == role)
            return icon;
    // A role missing from the table falls back to the first entry's picture.
    return kIcons[0];
}

} // namespace

QList<IconRole> allIconRoles()
{
    QList<IconRole> roles;
    // Roles come out in table order.
    for (const IconFile &icon : kIcons)
        roles << icon.role;
    return roles;
}

QString iconFileName(IconRole role)
{
    return QString::fromLatin1(entry(role).file);
}

QIcon ownIcon(IconRole role)
{
    loadResources();
    QIcon icon;
    for (const int size : {16, 32})
        icon.addFile(QStringLiteral(":/icons/%1/%2.png").arg(size).arg(iconFileName(role)),
                     QSize(size, size));
    return icon;
}

QIcon kalmiraIcon(IconRole role)
{
    // The theme is checked once per role; a later theme change does not alter an icon already
    // cached.
    static QHash<int, QIcon> cache;
    const auto found = cache.constFind(int(role));
    if (found != cache.cend())
        return *found;
    const char *themeName = entry(role).themeName;
    // A null themeName skips the theme lookup entirely.
    const QIcon icon = themeName && QIcon::hasThemeIcon(QString::fromLatin1(themeName))
                           ? QIcon::fromTheme(QString::fromLatin1(themeName))
                           : ownIcon(role);
    cache.insert(int(role), icon);
    return icon;
}

} // namespace kalmira
