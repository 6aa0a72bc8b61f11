// The handlers of the main window's commands.
#include "foundation/beall.h"
#include "foundation/clock.h"
#include "foundation/font_size.h"
#include "foundation/guarded.h"
#include "foundation/input_prompts.h"
#include "foundation/prompt.h"
#include "shell/archive.h"
#include "shell/beallit_loader.h"
#include "shell/ui/beallit_dialog.h"
#include "shell/ui/main_actions.h"
#include "shell/ui/main_window.h"
#include "shell/ui/mdi_children.h"

#include <QAction>

#include <exception>
#include <optional>

namespace kalmira {
namespace {

// The commands another part of the program carries out through a hook. One
// whose hook is empty is not built in this version and stays disabled, so a
// later version enables it just by setting the hook.
struct HookedCommand
{
    // Matched against each action's object name in updateCommands and connectCommands.
    const char *name;
    // Pointer to the CommandHooks member holding a window hook; null in a report entry, and in the
    // table exactly one of window and report is set per entry.
    CommandHooks::Window CommandHooks::*window;
    CommandHooks::Report CommandHooks::*report;
    bool handledHere; // the main window runs it (checking the right) and calls the hook
};

// Entries with handledHere set are skipped by the generic loop in connectCommands, since their own
// handlers check the administrator right first; they still take part in the NotBuilt check of
// updateCommands.
const HookedCommand kHookedCommands[] = {
    {"aAdo", &CommandHooks::adok, nullptr, false},
    {"aJarulek", &CommandHooks::jarulekok, nullptr, false},
    {"aFelhasznalo", &CommandHooks::felhasznalok, nullptr, true},
    {"aSQL", &CommandHooks::sql, nullptr, true},
    {"aSugo", &CommandHooks::sugo, nullptr, false},
    {"aFontos", &CommandHooks::fontos, nullptr, false},
    {"aHonlap", &CommandHooks::honlap, nullptr, false},
    {"aLevel", &CommandHooks::level, nullptr, false},
    {"aUjdonsag", &CommandHooks::ujdonsag, nullptr, false},
    {"aNevjegy", &CommandHooks::nevjegy, nullptr, false},
    {"aNyomNyereseg", nullptr, &CommandHooks::nyereseg, false},
    {"aChBevetel", nullptr, &CommandHooks::chBevetel, false},
    {"aChBevMegoszlas", nullptr, &CommandHooks::chBevMegoszlas, false},
    {"aChNyereseg", nullptr, &CommandHooks::chNyereseg, false},
};

// Tests whichever member the entry names, the window hook when its pointer is non-null, else the
// report hook; the hook's bool conversion says whether it is set.
bool hookSet(const CommandHooks &hooks, const HookedCommand &command)
{
    return command.window ? bool(hooks.*command.window) : bool(hooks.*command.report);
}

} // namespace

// An action ends up Available unless a matching table entry has an empty hook (NotBuilt) or,
// failing that, the books are closed and it works on the books (BooksClosed). NotBuilt wins: an
// unbuilt command reads NotBuilt even with the books closed.
void Tfrm_Main::updateCommands()
{
    for (QAction *action : m_actions->all()) {
        const QString name = action->objectName();
        if (name.startsWith(QLatin1String("Window")))
            continue; // the arrangement commands follow the child windows
        auto availability = MainActions::Availability::Available;
        // The table's names are distinct, so at most one entry can match although the whole table
        // is scanned.
        for (const HookedCommand &hooked : kHookedCommands)
            if (name == QLatin1String(hooked.name) && !hookSet(m_hooks, hooked))
                availability = MainActions::Availability::NotBuilt;
        if (availability == MainActions::Availability::Available && !m_booksLoaded &&
            MainActions::worksOnBooks(action))
            availability = MainActions::Availability::BooksClosed;
        MainActions::setAvailability(action, availability);
    }
}

void Tfrm_Main::connectCommands()
{
    // Connects the named action to a member handler. The handler is captured by value and called
    // through the member pointer inside guarded.
    const auto on = [this](const char *name, auto handler) {
        connect(command(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };

    on("aBevetel", &Tfrm_Main::aBevetelExecute);
    on("aKiadas", &Tfrm_Main::aKiadasExecute);
    // aBezar only asks the window to close, so closeEvent still decides whether it really closes.
    connect(command(QStringLiteral("aBezar")), &QAction::triggered, this, &QWidget::close);
    on("aFelhasznalo", &Tfrm_Main::aFelhasznaloExecute);
    on("aSQL", &Tfrm_Main::aSQLExecute);
    on("aArchiv", &Tfrm_Main::aArchivExecute);
    on("aBeallit", &Tfrm_Main::aBeallitExecute);
    // The hook is read from m_hooks when the action fires, not when it is connected, so hooks set
    // after construction take effect; only updateCommands has to be called again to enable them.
    for (const HookedCommand &hooked : kHookedCommands) {
        if (hooked.handledHere)
            continue;
        connect(command(QString::fromLatin1(hooked.name)), &QAction::triggered, this,
                [this, hooked] {
                    guarded([this, hooked] {
                        // Report entries go through runReport, which asks for the period before
                        // running the hook; a window entry with an empty hook does nothing.
                        if (hooked.report)
                            runReport(m_hooks.*hooked.report);
                        else if (m_hooks.*hooked.window)
                            (m_hooks.*hooked.window)();
                    });
                });
    }
    // The arrangement actions go straight to MdiChildren without guarded; childWindowsChanged
    // keeps them disabled while no child window is open.
    connect(command(QStringLiteral("WindowCascade1")), &QAction::triggered, m_children,
            &MdiChildren::cascade);
    connect(command(QStringLiteral("WindowTileHorizontal1")), &QAction::triggered, m_children,
            &MdiChildren::tileHorizontally);
    connect(command(QStringLiteral("WindowTileVertical1")), &QAction::triggered, m_children,
            &MdiChildren::tileVertically);
    on("aBetuNovel", &Tfrm_Main::aBetuNovelExecute);
    on("aBetuCsokkent", &Tfrm_Main::aBetuCsokkentExecute);
}

// Returns the flag unchanged, so a caller can chain it with && and stop after the message.
bool Tfrm_Main::hasRight(bool right)
{
    if (!right)
        HibaBox(QStringLiteral("Nincs jogosultság a művelethez."));
    return right;
}

// Reports and charts ask for a period range, January to December of the
// current year at first; a cancelled range does nothing.
void Tfrm_Main::runReport(const CommandHooks::Report &report)
{
    // The range is year-month text: in year Y it starts as Y01 to Y12, and InputIdoszak may change
    // both strings in place.
    const QString year = QString::number(Clock::today().year());
    QString tol = year + QStringLiteral("01");
    QString ig = year + QStringLiteral("12");
    if (!InputIdoszak(tol, ig))
        return;
    // With an empty report hook the range is still asked, but nothing runs.
    if (report)
        report(tol, ig);
}

void Tfrm_Main::aBevetelExecute()
{
    m_children->open(QStringLiteral("frm_Bevetel"));
}

void Tfrm_Main::aKiadasExecute()
{
    m_children->open(QStringLiteral("frm_Kiadas"));
}

void Tfrm_Main::aFelhasznaloExecute()
{
    // The right is checked first, so a user without it gets the message even when the hook is
    // empty.
    if (hasRight(Beall.rendszergazda) && m_hooks.felhasznalok)
        m_hooks.felhasznalok();
}

void Tfrm_Main::aSQLExecute()
{
    if (hasRight(Beall.rendszergazda) && m_hooks.sql)
        m_hooks.sql();
}

void Tfrm_Main::aArchivExecute()
{
    // The outcome is ignored here, unlike in FormClose, where NoFolder stops the close.
    archiveDatabase(m_db);
}

// The settings are loaded again whether the dialog was confirmed or not.
void Tfrm_Main::aBeallitExecute()
{
    if (!hasRight(Beall.rendszergazda))
        return;
    // Only the first error is kept, an edit failure before a load failure, so at most one box
    // appears.
    std::optional<QString> failure;
    try {
        EditBeallit(this, m_db);
    } catch (const Error &error) {
        failure = error.text();
    }
    try {
        // Runs even when the dialog threw, so the settings in memory are read back from the
        // database in every case.
        LoadBeallit(m_db);
    } catch (const Error &error) {
        if (!failure)
            failure = error.text();
    }
    if (failure)
        ErrorBox(*failure);
}

void Tfrm_Main::aBetuNovelExecute()
{
    // The new size is stored in Beall first, because applyFontSize reads it from there.
    Beall.BetuMeret = BetuNovel(Beall.BetuMeret);
    applyFontSize();
}

void Tfrm_Main::aBetuCsokkentExecute()
{
    Beall.BetuMeret = BetuCsokkent(Beall.BetuMeret);
    applyFontSize();
}

} // namespace kalmira
