/*
 * A modal list of the felhasznalo table, shown through a paged model in a data grid, with new,
 * edit, delete and close commands on a tool bar and in a context menu. Edit rereads the row and
 * opens it in Tfrm_FelhasznaloSzerkeszt, and delete asks first; after either, the model is
 * refreshed and the selection is restored by key or by row position. Clicking a column title
 * re-sorts the list and keeps the current user selected when it can. The handlers run inside
 * guarded, and read failures reported by the model are shown in error boxes.
 */
#include "shell/ui/felhasznalo_window.h"

#include "foundation/database.h"
#include "foundation/guarded.h"
#include "foundation/paged_table_model.h"
#include "foundation/prompt.h"
#include "foundation/schema.h"
#include "foundation/ui/data_grid.h"
#include "foundation/ui/dialog_conventions.h"
#include "foundation/ui/icons.h"
#include "foundation/ui/menu_look.h"
#include "shell/ui/felhasznalo_szerkeszt.h"
#include "shell/users.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalmira {
namespace {

// The order matches the model's column list in the constructor; the picture columns and the width
// rule address columns by these indexes.
enum Column
{
    ColKod,
    ColNev,
    ColRendszergazda,
    ColTorzsszerkeszt
};

// The flag columns keep their width, at least 90 pixels or their title;
// the other two share what is left beyond the grid's edges.
constexpr int kFlagWidth = 90;
constexpr int kEdges = 18;

} // namespace

Tfrm_Felhasznalo::Tfrm_Felhasznalo(Database &db, QWidget *parent)
    : QDialog(parent), m_db(db),
      m_model(new PagedTableModel(
          db, schema::table(QStringLiteral("felhasznalo")),
          {{QStringLiteral("felhasznalo"), QStringLiteral("kód")},
           {QStringLiteral("felhasznalo_nev"), QStringLiteral("felhasználó")},
           {QStringLiteral("rendszergazda"), QStringLiteral("rendszergazda")},
           {QStringLiteral("torzsszerkeszt"), QStringLiteral("törzs.szerkeszt")}},
          this)),
      m_grid(new DataGrid(this)), m_toolBar(new QToolBar(this)), m_popup(new QMenu(this))
{
    setObjectName(QStringLiteral("frm_Felhasznalo"));
    setWindowTitle(QStringLiteral("Felhasználók adatai"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    resize(600, 340);

    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setTableModel(m_model);
    const QHeaderView *titles = m_grid->horizontalHeader();
    const int flagWidth = std::max({kFlagWidth, titles->sectionSizeHint(ColRendszergazda),
                                    titles->sectionSizeHint(ColTorzsszerkeszt)});
    // Code and name share the width left after the flag columns and edges, one third and two
    // thirds, while each flag column gets flagWidth. With titles narrower than 90 pixels, 2*90+18
    // = 198 pixels are reserved.
    m_grid->setWidthRule({{0, 0.33}, {0, 0.67}, {flagWidth, 0}, {flagWidth, 0}},
                         2 * flagWidth + kEdges);
    const QPixmap yes = ownIcon(IconRole::Tick).pixmap(16, 16);
    const QPixmap no = ownIcon(IconRole::RedCross).pixmap(16, 16);
    // Flag cells are drawn as a tick or a red cross from the two pixmaps instead of as text.
    m_grid->cellDelegate()->setPictureColumn(ColRendszergazda, yes, no, 32);
    m_grid->cellDelegate()->setPictureColumn(ColTorzsszerkeszt, yes, no, 32);
    // The filter catches Return and Enter on the grid so that they open the editor (see
    // eventFilter).
    m_grid->installEventFilter(this);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_popup->popup(m_grid->viewport()->mapToGlobal(at)); });
    connect(m_grid, &DataGrid::titleClicked, this,
            [this](int column) { guarded([&] { orderBy(column); }); });
    connect(m_grid, &DataGrid::rowActivated, this, &Tfrm_Felhasznalo::aSzerkesztExecute);
    connect(m_model, &PagedTableModel::readFailed, this,
            [](const QString &text) { ErrorBox(text); });

    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    buildCommands();

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_grid, 1);
    layout->addWidget(status);

    // The first load selects the top row.
    guarded([this] {
        m_model->refresh();
        m_grid->selectRow(0);
    });
    m_grid->setFocus();
    DialogConventions::apply(this, DialogConventions::Resizable);
    SetMenuRajzol(this);
}

void Tfrm_Felhasznalo::buildCommands()
{
    // One row per command; run is null only for Bezár, which is then wired to reject and closes
    // the dialog.
    struct Command
    {
        const char *name;
        QString caption;
        QString menuCaption;
        QKeySequence key;
        IconRole icon;
        void (Tfrm_Felhasznalo::*run)();
    };
    const Command commands[] = {
        {"aUj", QStringLiteral("Új"), QStringLiteral("Új Felhasználó"),
         QKeySequence(Qt::Key_Insert), IconRole::New, &Tfrm_Felhasznalo::aUjExecute},
        {"aSzerkeszt", QStringLiteral("Szerkeszt"), QStringLiteral("Szerkeszt"),
         QKeySequence(Qt::Key_F2), IconRole::Edit, &Tfrm_Felhasznalo::aSzerkesztExecute},
        {"aTorol", QStringLiteral("Töröl"), QStringLiteral("Töröl"),
         QKeySequence(Qt::CTRL | Qt::Key_Delete), IconRole::Delete,
         &Tfrm_Felhasznalo::aTorolExecute},
        {"aBezar", QStringLiteral("Bezár"), QStringLiteral("Bezár"), QKeySequence(Qt::Key_Escape),
         IconRole::Close, nullptr},
    };
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setMovable(false);
    for (const Command &command : commands) {
        auto *action = new QAction(kalmiraIcon(command.icon), command.caption, this);
        action->setObjectName(QString::fromLatin1(command.name));
        action->setToolTip(command.caption);
        action->setStatusTip(command.caption);
        action->setShortcut(command.key);
        addAction(action);
        if (command.run)
            connect(action, &QAction::triggered, this, command.run);
        else
            connect(action, &QAction::triggered, this, &QDialog::reject);
        // Bezár is set apart from the other commands by a separator on both the tool bar and the
        // menu, added before Bezár itself.
        if (command.name == std::string_view("aBezar")) {
            m_toolBar->addSeparator();
            m_popup->addSeparator();
        }
        m_toolBar->addAction(action);
        if (auto *button = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(action)))
            button->setMinimumSize(53, 36);
        // The context menu's entry has its own caption where it differs,
        // and shows the command's key.
        QAction *entry = action;
        // Only Új has a different menu caption, so only Új gets a second action. That entry
        // forwards its trigger to the dialog's action, and WidgetShortcut limits its key to the
        // moment the menu itself has focus, so it does not clash with the dialog-wide shortcut.
        if (command.menuCaption != command.caption) {
            entry = new QAction(action->icon(), command.menuCaption, m_popup);
            entry->setStatusTip(command.menuCaption);
            entry->setShortcut(command.key);
            entry->setShortcutContext(Qt::WidgetShortcut);
            connect(entry, &QAction::triggered, action, &QAction::trigger);
        }
        m_popup->addAction(entry);
    }
}

// Searches only the dialog's direct children by object name; the menu-only entry belongs to the
// popup and is never found here.
QAction *Tfrm_Felhasznalo::command(const QString &name) const
{
    return findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

bool Tfrm_Felhasznalo::eventFilter(QObject *watched, QEvent *event)
{
    // Return and Enter on the grid open the current row in the editor and are consumed; every
    // other event passes on.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            aSzerkesztExecute();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tfrm_Felhasznalo::orderBy(int column)
{
    // The current row's key is taken before sorting so the same user stays selected; if that key
    // is no longer found, the first row is selected.
    const QVariant current = m_grid->currentKey();
    m_model->setSortColumn(column);
    if (!m_grid->selectKey(current))
        m_grid->selectRow(0);
    m_grid->viewport()->update();
}

// The editor writes the row only on OK; after it the list shows the row.
void Tfrm_Felhasznalo::edit(const Felhasznalo &user)
{
    // The editor runs modally; the list is refreshed whether the edit was saved or cancelled,
    // since a cancelled editor may have met a changed row.
    Tfrm_FelhasznaloSzerkeszt editor(m_db, user, this);
    const bool saved = editor.exec() == QDialog::Accepted;
    m_model->refresh();
    // After saving, the stored code is selected, which may be a new one; after cancelling, the
    // original code is selected. If that key is gone, the current row position is kept.
    if (!m_grid->selectKey(saved ? editor.user().felhasznalo : user.felhasznalo))
        m_grid->selectRow(m_grid->currentRow());
}

void Tfrm_Felhasznalo::aUjExecute()
{
    // The editor treats a user whose ref is not stored as new and asks for a password.
    guarded([this] { edit(Felhasznalo{}); });
}

void Tfrm_Felhasznalo::aSzerkesztExecute()
{
    guarded([this] {
        const RowRef row = m_grid->currentRowRef();
        // An empty grid, or a row that is not stored, gives nothing to edit.
        if (!row.isStored())
            return;
        // The row is reread before editing; if it is gone, the user is told and the list is
        // refreshed instead.
        const std::optional<Felhasznalo> user = FelhasznaloOlvas(m_db, row);
        if (!user) {
            HibaBox(changedMeanwhileText());
            m_model->refresh();
            return;
        }
        edit(*user);
    });
}

void Tfrm_Felhasznalo::aTorolExecute()
{
    guarded([this] {
        // Only the ref is filled in; the delete is given nothing else to find the row by.
        Felhasznalo user;
        user.ref = m_grid->currentRowRef();
        if (!user.ref.isStored() ||
            !KerdesBox(QStringLiteral("Valóban töröljem a sort?"), QStringLiteral("Megerősítés")))
            return;
        // The row position is remembered so that the selection stays in place after the deleted
        // row disappears.
        const int at = m_grid->currentRow();
        if (FelhasznaloTorles(m_db, user) != UserWrite::Done)
            HibaBox(changedMeanwhileText());
        m_model->refresh();
        m_grid->selectRow(at);
    });
}

void OpenFelhasznalo(QWidget *parent, Database &db)
{
    // The dialog lives on the stack, and exec blocks until the list is closed.
    Tfrm_Felhasznalo window(db, parent);
    window.exec();
}

} // namespace kalmira
