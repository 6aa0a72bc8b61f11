/*
 * Builds the main window's commands from a fixed table, then lays them out in the menu bar and the
 * tool bar from two lists of names. Each action carries its category, its plain hint and its books
 * flag as dynamic properties, so the category, books and availability methods read them back from
 * the action alone. The menus and the tool bar look actions up by name, and a name missing from
 * kCommands stops the program through qFatal. setAvailability can run any number of times, because
 * it always starts again from the stored hint.
 */
#include "shell/ui/main_actions.h"

#include "foundation/ui/icons.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace kalmira {
namespace {

// One row per command. hint is the text for the status bar and the tooltip, and equals caption
// where there is nothing more to say.
struct Command
{
    const char *name;
    const char *category;
    const char *caption;
    const char *hint;
    int key; // 0: no shortcut
    IconRole icon;
    bool books = false; // works on the books: unavailable when they could not be opened
};

const Command kCommands[] = {
    {"aBevetel", "Kalmira", "Bevételek", "Bevételek", Qt::Key_F6, IconRole::Bevetel, true},
    {"aAdo", "Kalmira", "Adók", "Adók", Qt::Key_F7, IconRole::Ado, true},
    {"aJarulek", "Kalmira", "Járulékok", "Járulékok", Qt::Key_F8, IconRole::Jarulek, true},
    {"aKiadas", "Kalmira", "Kiadások", "Kiadások", Qt::Key_F9, IconRole::Kiadas, true},
    {"aBezar", "Kalmira", "Bezár", "Bezár", 0, IconRole::Close},
    {"aFelhasznalo", "Rendszer", "Felhasználók", "Felhasználók", 0, IconRole::Users, true},
    {"aSQL", "Rendszer", "Szabad lekérdezés", "Szabad lekérdezés", 0, IconRole::Sql, true},
    {"aArchiv", "Rendszer", "Adatbázis archiválása", "Adatbázis archiválása", 0, IconRole::Archive,
     true},
    {"aBeallit", "Rendszer", "Beállítások", "Beállítások", 0, IconRole::Settings, true},
    {"aSugo", "Súgó", "Súgó", "Súgó", Qt::Key_F1, IconRole::Help},
    {"aFontos", "Súgó", "Fontos információk", "Fontos információk", 0, IconRole::Info},
    {"aHonlap", "Súgó", "Tervane honlapja", "Tervane honlapja", 0, IconRole::Globe},
    {"aLevel", "Súgó", "Levélküldés Tervanenak", "Levélküldés Tervanenak", 0, IconRole::Mail},
    {"aUjdonsag", "Súgó", "Újdonságok", "Újdonságok", 0, IconRole::News},
    {"aNevjegy", "Súgó", "Névjegy", "Névjegy", 0, IconRole::About},
    {"aNyomNyereseg", "Nyomtatások", "Nyereség számítás", "Nyereség számítás", 0, IconRole::Print,
     true},
    {"aChBevetel", "Nyomtatások", "Bevétel diagram", "Bevétel diagram", 0, IconRole::ChartBar,
     true},
    {"aChBevMegoszlas", "Nyomtatások", "Bevételek megoszlása", "Bevételek megoszlása", 0,
     IconRole::ChartPie, true},
    {"aChNyereseg", "Nyomtatások", "Nyereség diagram", "Nyereség diagram", 0, IconRole::ChartLine,
     true},
    {"WindowCascade1", "Ablak", "Összes", "Összes látszik", 0, IconRole::Cascade},
    {"WindowTileHorizontal1", "Ablak", "Vízszintes", "Vízszintes elrendezés", 0,
     IconRole::TileHorizontal},
    {"WindowTileVertical1", "Ablak", "Függőleges", "Függőleges elrendezés", 0,
     IconRole::TileVertical},
    {"aBetuNovel", "Nézet", "Nagyít", "Betűméret növelése", Qt::Key_F11, IconRole::ZoomIn},
    {"aBetuCsokkent", "Nézet", "Kicsinyít", "Betűméret csökkentése", Qt::Key_F12,
     IconRole::ZoomOut},
};

struct Menu
{
    const char *name;
    const char *title;
    QList<const char *> entries; // "-" is a separator
};

// A function-local static, built on first use. Ablakok ends with a separator, which sets off
// anything the caller adds to the menu that fillMenuBar hands back.
const QList<Menu> &menus()
{
    static const QList<Menu> list{
        {"mnKalmira", "Kalmira", {"aBevetel", "-", "aAdo", "aJarulek", "aKiadas", "-", "aBezar"}},
        {"mnNyomtatasok",
         "Nyomtatások",
         {"aNyomNyereseg", "-", "aChBevetel", "aChBevMegoszlas", "aChNyereseg"}},
        {"mnRendszer", "Rendszer", {"aFelhasznalo", "aSQL", "aArchiv", "-", "aBeallit"}},
        {"mnAblakok",
         "Ablakok",
         {"WindowCascade1", "WindowTileHorizontal1", "WindowTileVertical1", "-"}},
        {"mnSugo",
         "Súgó",
         {"aSugo", "aFontos", "-", "aHonlap", "aLevel", "aUjdonsag", "-", "aNevjegy"}},
    };
    return list;
}

// The tool bar shows the four ledgers, the font size, the window arrangement, the settings and
// close, in groups split by separators.
const QList<const char *> kToolBar{"aBevetel",
                                   "aAdo",
                                   "aJarulek",
                                   "aKiadas",
                                   "-",
                                   "aBetuNovel",
                                   "aBetuCsokkent",
                                   "-",
                                   "WindowCascade1",
                                   "WindowTileHorizontal1",
                                   "WindowTileVertical1",
                                   "-",
                                   "aBeallit",
                                   "-",
                                   "aBezar"};

// The property names under which each action carries its own row of the table.
const char *const kCategoryProperty = "kalmiraCategory";
const char *const kHintProperty = "kalmiraHint";
const char *const kBooksProperty = "kalmiraBooks";

// Only the first character is checked, so any entry starting with '-' counts as a separator.
bool isSeparator(const char *entry)
{
    return entry[0] == '-';
}

} // namespace

MainActions::MainActions(QWidget *window) : QObject(window)
{
    for (const Command &command : kCommands) {
        auto *action =
            new QAction(kalmiraIcon(command.icon), QString::fromUtf8(command.caption), window);
        action->setObjectName(QString::fromLatin1(command.name));
        action->setStatusTip(QString::fromUtf8(command.hint));
        // A tooltip is set only where the hint says more than the caption, for example Összes with
        // Összes látszik.
        if (qstrcmp(command.hint, command.caption) != 0)
            action->setToolTip(QString::fromUtf8(command.hint));
        action->setProperty(kCategoryProperty, QString::fromUtf8(command.category));
        action->setProperty(kHintProperty, QString::fromUtf8(command.hint));
        action->setProperty(kBooksProperty, command.books);
        if (command.key)
            action->setShortcut(QKeySequence(command.key));
        window->addAction(action); // shortcuts work wherever the focus is in the window
        m_actions << action;
    }
}

QAction *MainActions::action(const QString &name) const
{
    for (QAction *action : m_actions)
        if (action->objectName() == name)
            return action;
    // An unknown name ends the program, so every name in the menu and tool bar lists must appear
    // in kCommands.
    qFatal("no command %s", qPrintable(name));
}

QString MainActions::category(const QAction *action)
{
    return action->property(kCategoryProperty).toString();
}

bool MainActions::worksOnBooks(const QAction *action)
{
    return action->property(kBooksProperty).toBool();
}

// Rebuilds the status tip and tooltip from the stored hint on each call, so switching availability
// never adds a second suffix. For example, Felhasználók with BooksClosed is disabled, and its hint
// gets the restart note appended.
void MainActions::setAvailability(QAction *action, Availability availability)
{
    const QString hint = action->property(kHintProperty).toString();
    QString shown = hint;
    switch (availability) {
    case Availability::Available:
        break;
    case Availability::NotBuilt:
        shown += QStringLiteral(": ebben a változatban még nem érhető el");
        break;
    case Availability::BooksClosed:
        shown += QStringLiteral(": nem érhető el, mert az adatbázis nem nyílt meg az "
                                "induláskor; indítsa újra a programot");
        break;
    }
    // Only Available enables the action; NotBuilt and BooksClosed both disable it.
    action->setEnabled(availability == Availability::Available);
    action->setStatusTip(shown);
    // A menu shows an action's own tooltip only, so a disabled entry explains
    // itself; one that merely repeats the caption is left out.
    action->setToolTip(shown == action->text() ? QString() : shown);
}

QMenu *MainActions::fillMenuBar(QMenuBar *bar) const
{
    QMenu *ablakok = nullptr;
    for (const Menu &menu : menus()) {
        QMenu *pulldown = bar->addMenu(QString::fromUtf8(menu.title));
        pulldown->setObjectName(QString::fromLatin1(menu.name));
        pulldown->setToolTipsVisible(true);
        for (const char *entry : menu.entries) {
            if (isSeparator(entry))
                pulldown->addSeparator();
            else
                pulldown->addAction(action(QString::fromLatin1(entry)));
        }
        // Remembers the Ablakok pulldown so it can be returned; the result is null if no menu of
        // that name was built.
        if (QLatin1String(menu.name) == QLatin1String("mnAblakok"))
            ablakok = pulldown;
    }
    return ablakok;
}

void MainActions::fillToolBar(QToolBar *bar) const
{
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(16, 16));
    bar->setMinimumHeight(38);
    for (const char *entry : kToolBar) {
        if (isSeparator(entry)) {
            bar->addSeparator();
            continue;
        }
        QAction *command = action(QString::fromLatin1(entry));
        bar->addAction(command);
        // Each tool button gets a name with the tb_ prefix, such as tb_aBevetel, plus a fixed
        // minimum size and a flat look.
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(command))) {
            button->setObjectName(QStringLiteral("tb_") + command->objectName());
            button->setMinimumSize(62, 36);
            button->setAutoRaise(true);
        }
    }
}

} // namespace kalmira
