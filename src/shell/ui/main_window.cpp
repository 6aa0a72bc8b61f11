/*
 * Builds the main window and runs its start-up and shutdown. The constructor builds the actions,
 * menus, toolbar and status bar and connects the commands. It then runs FormCreate, which loads
 * the ini, clears archive leftovers, opens the books and asks for the login. Last it runs
 * updateCommands, which needs m_booksLoaded already decided. The first showEvent runs FormShow
 * once to apply the font, place the window and show the splash. closeEvent runs FormClose only for
 * an admitted user, and FormClose can refuse the close; status tips are routed into the second
 * status panel.
 */
#include "shell/ui/main_window.h"

#include "foundation/beall.h"
#include "foundation/clock.h"
#include "foundation/config.h"
#include "foundation/locations.h"
#include "foundation/prompt.h"
#include "foundation/ui/menu_look.h"
#include "foundation/ui/window_placement.h"
#include "shell/archive.h"
#include "shell/startup.h"
#include "shell/ui/main_actions.h"
#include "shell/ui/mdi_children.h"
#include "shell/ui/program_outputs.h"
#include "shell/ui/startup_hooks.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>

namespace kalmira {

// m_db is declared before m_outputs, so the database already exists when ProgramOutputs receives
// it.
Tfrm_Main::Tfrm_Main(QWidget *parent)
    : QMainWindow(parent), m_mdi(new QMdiArea(this)),
      m_outputs(std::make_unique<ProgramOutputs>(m_db))
{
    setObjectName(QStringLiteral("frm_Main"));
    setWindowTitle(applicationTitle());
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(m_mdi);
    // Must come before wireCommands, FormCreate and updateCommands, which look actions up by name.
    buildCommands();
    buildStatusBar();
    wireCommands(*this);
    FormCreate();
    // Runs after FormCreate because m_booksLoaded, set there, decides which commands are enabled.
    updateCommands();
}

Tfrm_Main::~Tfrm_Main()
{
    // The child windows go with the area; their news must not reach a
    // window that is being taken apart.
    disconnect(m_children, nullptr, this, nullptr);
}

void Tfrm_Main::buildStatusBar()
{
    // 75, 200 and 50 pixels; the hint panel takes what is left over.
    static const int widths[] = {75, 200, 50};
    // Panel 1, the hint panel that DisplayHint writes, alone has stretch 1 and no maximum width;
    // panels 0 and 2 stay fixed at 75 and 50 pixels.
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_panels[i]->setMinimumWidth(widths[i]);
        if (i != 1)
            m_panels[i]->setMaximumWidth(widths[i]);
        statusBar()->addWidget(m_panels[i], i == 1 ? 1 : 0);
    }
}

void Tfrm_Main::buildCommands()
{
    m_actions = new MainActions(this);
    m_children = new MdiChildren(m_mdi);
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    m_windowMenu = m_actions->fillMenuBar(menuBar());
    auto *toolBar = addToolBar(QStringLiteral("Eszköztár"));
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setMovable(false);
    toolBar->toggleViewAction()->setEnabled(false); // no context menu to hide it
    m_actions->fillToolBar(toolBar);
    setContextMenuPolicy(Qt::NoContextMenu);

    connect(m_children, &MdiChildren::changed, this, &Tfrm_Main::childWindowsChanged);
    // The list is also rebuilt just before the menu opens, so the tick follows the active window
    // even if no changed signal came.
    connect(m_windowMenu, &QMenu::aboutToShow, this, &Tfrm_Main::childWindowsChanged);
    // The area starts empty, so this first call disables the three arrangement commands.
    childWindowsChanged();
    connectCommands();
}

LedgerContext Tfrm_Main::ledgerContext()
{
    return {m_db, *m_children, *m_outputs};
}

QAction *Tfrm_Main::command(const QString &name) const
{
    return m_actions->action(name);
}

// The arrangement commands need a child window; the window list follows the children.
void Tfrm_Main::childWindowsChanged()
{
    const bool any = !m_mdi->subWindowList().isEmpty();
    for (const char *name : {"WindowCascade1", "WindowTileHorizontal1", "WindowTileVertical1"})
        command(QString::fromLatin1(name))->setEnabled(any);
    m_children->fillWindowList(m_windowMenu);
}

void Tfrm_Main::applyFontSize()
{
    // Only the point size changes; each ledger window keeps its own font apart from the size.
    QFont sized = font();
    sized.setPointSize(Beall.BetuMeret);
    setFont(sized);
    for (QWidget *ledger : m_children->ledgerWindows()) {
        QFont own = ledger->font();
        own.setPointSize(Beall.BetuMeret);
        ledger->setFont(own);
    }
}

void Tfrm_Main::FormCreate()
{
    // The ini location is chosen and loaded before any Beall field, such as MentesUtvonal, is
    // read.
    chooseIniBesideProgram(locations());
    LoadIni();
    removeArchiveLeftovers(locations().archiveFolder());
    // The configured folder is cleaned only when it differs from the default one, so no folder is
    // cleaned twice.
    if (Beall.MentesUtvonal != locations().archiveFolder())
        removeArchiveLeftovers(Beall.MentesUtvonal);
    try {
        openBooks(m_db);
    } catch (const Error &error) {
        // The window still opens, without rights and with the books closed:
        // settings never loaded must not reach a command that writes.
        m_db.close();
        // A Busy error gets a fixed explanation followed by the engine's own text; any other kind
        // shows the error's text.
        ErrorBox(error.kind() == Error::Kind::Busy
                     ? QStringLiteral("Az adatbázist most egy másik program vagy egy másik "
                                      "számítógép használja, ezért a könyvek nem nyithatók meg. "
                                      "Zárja be a programot, és indítsa újra egy kicsit később."
                                      "\r\n\r\nAz adatbázis üzenete: ") +
                           error.engineText()
                     : error.text());
        // m_booksLoaded stays false and no rights are set; FormClose later skips the archive
        // reminder.
        return;
    }
    m_booksLoaded = true;
    m_presence.place(m_db);
    // Without a login both rendszergazda and torzsszerkeszt are granted to whoever runs the
    // program.
    if (!Beall.vanbelep) {
        Beall.rendszergazda = true;
        Beall.torzsszerkeszt = true;
        return;
    }
    try {
        // A refused or failed login leaves m_admitted false, so closeEvent then closes without
        // FormClose and saves nothing.
        m_admitted = ShowLogin(this, m_db);
    } catch (const Error &error) {
        HibaBox(QStringLiteral("Ismeretlen hiba, indítsa újra a programot.\r\n") + error.text());
        m_admitted = false;
    }
}

void Tfrm_Main::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // m_shown lets FormShow run only on the first show, not on later re-shows.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void Tfrm_Main::FormShow()
{
    applyFontSize();
    SetMenuRajzol(this);
    // The stored bounds are those of the inner area, as FormClose writes
    // them; the whole frame, title bar included, is kept on the screen.
    const QRect work = screen()->availableGeometry();
    // With TeljesKep the whole work area is used, otherwise the stored bounds; placeInside keeps
    // the result within the work area.
    placeInside(this,
                Beall.TeljesKep ? work : QRect(Beall.Bal, Beall.Felul, Beall.Szeles, Beall.Magas),
                work);
    ShowSplash(this);
}

bool Tfrm_Main::FormClose()
{
    // The close is refused only when the books are open, the reminder is due, the user says yes
    // and archiving reports NoFolder; every other outcome goes on closing.
    if (m_booksLoaded && archiveReminderDue(Clock::today(), Beall.MentesDatum) &&
        KerdesBox(
            QStringLiteral("Az adatbázis több mint 5 napja nem lett archiválva. Archiváljam most?"),
            QStringLiteral("Kérdés")) &&
        archiveDatabase(m_db) == ArchiveOutcome::NoFolder)
        return false;
    // geometry() is the inner area, which FormShow reads back; SaveIni takes height before width.
    const QRect bounds = geometry();
    if (!SaveIni(bounds.left(), bounds.top(), bounds.height(), bounds.width()))
        HibaBox(QStringLiteral("A beállítások nem menthetők, mert a Kalmira.ini fájl nem írható:"
                               "\r\n%1\r\n\r\nAz ablak helye, a betűméret, a mappák és az "
                               "utolsó archiválás napja ezért nem maradnak meg a következő "
                               "indításig.")
                    .arg(QDir::toNativeSeparators(locations().IniUtvonal)));
    m_presence.remove();
    m_db.close();
    return true;
}

void Tfrm_Main::closeEvent(QCloseEvent *event)
{
    if (!m_admitted || FormClose())
        event->accept();
    else
        event->ignore();
}

bool Tfrm_Main::event(QEvent *event)
{
    // Status tips are taken here instead of QMainWindow's temporary status bar message, which
    // would cover the panels.
    if (event->type() == QEvent::StatusTip) {
        DisplayHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void Tfrm_Main::DisplayHint(const QString &hint)
{
    m_panels[1]->setText(hint);
}

QString Tfrm_Main::hintText() const
{
    return m_panels[1]->text();
}

} // namespace kalmira
