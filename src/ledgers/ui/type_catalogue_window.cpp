/*
 * Shows the tax or contribution types of one side in a sorted, searchable grid, and lets the user
 * add, edit and delete types or pick one. The constructor builds the model, the search box and the
 * grid, and buildCommands creates the actions shared by the toolbar, the popup menu and the
 * shortcuts. Typing in the grid moves into the search box, and search selects the first match in
 * the current sort field. Editing goes through the editor factory each subclass passes in, and
 * after any change the model is read again and the changed key is selected. choose runs the window
 * modally and returns the picked key, or -1 when it was closed.
 */
#include "ledgers/ui/type_catalogue_window.h"

#include "foundation/database.h"
#include "foundation/guarded.h"
#include "foundation/paged_table_model.h"
#include "foundation/prompt.h"
#include "foundation/schema.h"
#include "foundation/ui/data_grid.h"
#include "foundation/ui/dialog_conventions.h"
#include "foundation/ui/icons.h"
#include "foundation/ui/menu_look.h"
#include "ledgers/ui/type_editor_dialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace kalmira {
namespace {

enum Column
{
    // The indices follow the two model columns: the side's name field first, then mertek.
    ColNev,
    ColMertek
};

// The keys that, typed in the grid, start a new search; 0 is not among them.
bool startsSearch(const QString &typed)
{
    // Letters are compared after lowercasing, so this list only needs the lowercase forms,
    // accented ones included.
    static const QString keys = QStringLiteral("123456789abcdefghijklmnopqrstuvwxyzáéíóőöúűü");
    // Only a single character starts a search, so empty text and multi-character input never
    // match.
    return typed.size() == 1 && keys.contains(typed);
}

} // namespace

TypeCatalogueWindow::TypeCatalogueWindow(Database &db, const KotelezettsegOldal &oldal,
                                         EditorFactory editor, QWidget *parent)
    : QDialog(parent), m_db(db), m_oldal(oldal), m_editor(std::move(editor))
{
    // The object name and the caption come from the side, so the tax and contribution catalogues
    // differ only by oldal and the editor factory.
    setObjectName(oldal.catalogueObjectName);
    setWindowTitle(oldal.catalogueCaption);
    resize(oldal.catalogueDesignSize);
    setSizeGripEnabled(true);

    m_model =
        new PagedTableModel(db, schema::table(oldal.typeTable),
                            {{oldal.typeNameField, {}}, {QStringLiteral("mertek"), {}}}, this);
    // The list starts sorted by name.
    m_model->setSortColumn(ColNev);
    // A failed read is only reported in a box; the model keeps whatever rows it has.
    connect(m_model, &PagedTableModel::readFailed, this,
            [](const QString &text) { ErrorBox(text); });

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("Kereso"));
    m_search->installEventFilter(this);
    // Each change of the search text searches at once. Text put there by the grid's event filter
    // searches too.
    connect(m_search, &QLineEdit::textChanged, this, &TypeCatalogueWindow::search);
    auto *title = new QLabel(oldal.cataloguePanelTitle, this);
    title->setObjectName(QStringLiteral("PanelCim"));
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    panelLayout->addWidget(m_search);
    panelLayout->addStretch();
    panelLayout->addWidget(title);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new DataCellDelegate(m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->installEventFilter(this);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A click on a column header re-sorts by that column through guarded, so an Error from the
    // re-read does not escape the slot.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { guarded([&] { orderBy(column); }); });
    // A double-click accepts the dialog with the clicked row as the current one, which is how
    // choose picks a type.
    connect(m_grid, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_popup->popup(m_grid->viewport()->mapToGlobal(at)); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // buildCommands must run before findChild, which looks for the "ToolBar1" toolbar it creates.
    // It must also run before any context menu can open, since that uses m_popup.
    buildCommands();
    layout->addWidget(findChild<QToolBar *>(QStringLiteral("ToolBar1")));
    layout->addWidget(panel);
    layout->addWidget(m_grid);
    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    layout->addWidget(status);

    // The first row is selected only if there is one, so an empty catalogue starts with no current
    // row.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, ColNev));
    m_grid->setFocus();
    DialogConventions::apply(this, DialogConventions::Resizable);
    SetMenuRajzol(this);
}

void TypeCatalogueWindow::buildCommands()
{
    struct Command
    {
        const char *name;
        QString caption;
        QString hint;
        QList<QKeySequence> keys;
        IconRole icon;
        std::function<void()> run;
    };
    const Command commands[] = {
        {"aUj",
         QStringLiteral("Új sor"),
         QStringLiteral("Új sor"),
         {QKeySequence(Qt::Key_Insert)},
         IconRole::New,
         [this] { aUjExecute(); }},
        {"aSzerkeszt",
         QStringLiteral("Szerkeszt"),
         QStringLiteral("Szerkeszt"),
         {QKeySequence(Qt::Key_F2)},
         IconRole::Edit,
         [this] { aSzerkesztExecute(); }},
        {"aTorol",
         m_oldal.catalogueDeleteCaption,
         QStringLiteral("Sor törlése"),
         {QKeySequence(Qt::CTRL | Qt::Key_Delete)},
         IconRole::Delete,
         [this] { aTorolExecute(); }},
        {"aKereso",
         QStringLiteral("Kereső"),
         QStringLiteral("Ugrás a keresőbe"),
         {QKeySequence(Qt::CTRL | Qt::Key_F)},
         IconRole::Search,
         [this] { aKeresoExecute(); }},
        {"aElfogad",
         QStringLiteral("Elfogad"),
         QStringLiteral("Elfogad"),
         {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)},
         IconRole::Tick,
         [this] { QDialog::accept(); }},
        {"aBezar",
         QStringLiteral("Bezár"),
         QStringLiteral("Bezár"),
         {QKeySequence(Qt::Key_Escape)},
         IconRole::Close,
         [this] { reject(); }},
    };
    // Every action is added to the dialog itself, so its shortcuts work even if it appears on
    // neither the toolbar nor the popup, as Kereső on the toolbar.
    QHash<QString, QAction *> actions;
    for (const Command &command : commands) {
        auto *action = new QAction(kalmiraIcon(command.icon), command.caption, this);
        action->setObjectName(QString::fromLatin1(command.name));
        action->setToolTip(command.hint);
        action->setStatusTip(command.hint);
        action->setShortcuts(command.keys);
        addAction(action);
        // The action's triggered signal carries a bool that the std::function<void()> target does
        // not take; Qt drops it when connecting.
        connect(action, &QAction::triggered, this, command.run);
        actions.insert(action->objectName(), action);
    }
    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // operator[] on the hash would insert a null action for a misspelt name, so these names must
    // match the command table exactly.
    toolBar->addActions({actions[QStringLiteral("aUj")], actions[QStringLiteral("aSzerkeszt")],
                         actions[QStringLiteral("aTorol")]});
    toolBar->addSeparator();
    // Return and Enter accept through aElfogad and Escape rejects through aBezar.
    toolBar->addActions({actions[QStringLiteral("aElfogad")], actions[QStringLiteral("aBezar")]});

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    m_popup->addActions({actions[QStringLiteral("aUj")], actions[QStringLiteral("aSzerkeszt")],
                         actions[QStringLiteral("aTorol")]});
    m_popup->addSeparator();
    m_popup->addAction(actions[QStringLiteral("aKereso")]);
    m_popup->addSeparator();
    m_popup->addActions({actions[QStringLiteral("aElfogad")], actions[QStringLiteral("aBezar")]});
}

void TypeCatalogueWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The widths are set again on every show and resize, because they depend on the grid's current
    // width.
    setColumnWidths();
}

void TypeCatalogueWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    setColumnWidths();
}

void TypeCatalogueWindow::setColumnWidths()
{
    // Forty pixels are left out, and the rest is split 75/25 between name and rate. For example, a
    // grid 440 pixels wide gives share 400, so the columns get 300 and 100 pixels.
    const int share = m_grid->width() - 40;
    // A grid narrower than 40 pixels gives a negative share, and max keeps each width at least 1.
    m_grid->setColumnWidth(ColNev, std::max(1, share * 75 / 100));
    m_grid->setColumnWidth(ColMertek, std::max(1, share * 25 / 100));
}

bool TypeCatalogueWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_search && event->type() == QEvent::FocusIn) {
        // Focusing the search box selects its text, so the next typed character replaces the old
        // search.
        m_search->selectAll();
    } else if (watched == m_search && event->type() == QEvent::KeyPress) {
        // Down leaves the search box for the grid and is consumed; other keys reach the line edit.
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
            m_grid->setFocus();
            return true;
        }
    } else if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text().toLower();
        // Keys with Ctrl or Alt pass through, so shortcuts such as Ctrl+F or Ctrl+Delete still
        // work in the grid.
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && startsSearch(typed)) {
            m_search->setFocus(Qt::OtherFocusReason);
            // The typed character replaces the whole search text, which starts a fresh search
            // through textChanged. The key is then consumed so the grid does not move on it as
            // well.
            m_search->setText(typed);
            m_search->setCursorPosition(int(typed.size()));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<int> TypeCatalogueWindow::currentKey() const
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    // The key is read from the model's current row, not from the visible columns.
    const QVariant key = m_model->value(current.row(), m_oldal.typeTable);
    if (!key.isValid())
        return std::nullopt;
    // A null key is returned as 0 and kept apart from no row at all; an invalid value gives empty.
    return key.isNull() ? 0 : key.toInt();
}

QString TypeCatalogueWindow::currentName() const
{
    const QModelIndex current = m_grid->currentIndex();
    // With no current row the name is an empty string.
    return current.isValid() ? m_model->value(current.row(), m_oldal.typeNameField).toString()
                             : QString();
}

bool TypeCatalogueWindow::selectKey(int key)
{
    // A key the model has no row of leaves the selection unchanged and returns false.
    const int row = m_model->rowOfKey(key);
    if (row < 0)
        return false;
    // The current column is kept when moving to the row, and column 0 is used when there is none.
    m_grid->setCurrentIndex(m_model->index(row, std::max(0, m_grid->currentIndex().column())));
    return true;
}

void TypeCatalogueWindow::orderBy(int column)
{
    // The current key is taken before the re-sort and selected again after it, so the same type
    // stays selected in its new position.
    const std::optional<int> current = currentKey();
    m_model->setSortColumn(column);
    if (current)
        selectKey(*current);
    m_grid->viewport()->update();
    // Focus goes to the search box, and later typing searches in the newly sorted field.
    m_search->setFocus(Qt::OtherFocusReason);
}

// A search that finds nothing, or cannot read its text, leaves the list alone.
void TypeCatalogueWindow::search(const QString &text)
{
    guarded([&] {
        // The search runs in the model's current sort field. An empty result leaves the selection
        // where it was.
        if (const std::optional<int> found = TipusKeres(m_db, m_oldal, m_model->sortField(), text))
            selectKey(*found);
    });
}

void TypeCatalogueWindow::editType(bool uj)
{
    guarded([&] {
        Tipus tipus;
        if (!uj) {
            // For an existing type, the stored values are read again rather than taken from the
            // grid. aSzerkesztExecute calls this with uj false only when currentKey has a value.
            if (const std::optional<Tipus> stored = TipusOlvas(m_db, m_oldal, *currentKey()))
                tipus = *stored;
        }
        // The factory gives the side's own editor dialog, owned here and destroyed when this call
        // ends.
        const std::unique_ptr<TypeEditorDialog> editor = m_editor(m_db, tipus, this);
        if (editor->exec() != QDialog::Accepted)
            return;
        // The key is taken from the editor after acceptance, so a new type is selected under the
        // key it received.
        const int key = editor->tipus().kulcs;
        m_model->refresh();
        selectKey(key);
    });
}

void TypeCatalogueWindow::aUjExecute()
{
    editType(true);
}

// With nothing to change, the command starts a new type.
void TypeCatalogueWindow::aSzerkesztExecute()
{
    // currentKey is empty only when there is no current row.
    editType(!currentKey().has_value());
}

void TypeCatalogueWindow::aTorolExecute()
{
    guarded([&] {
        const std::optional<int> key = currentKey();
        if (!key ||
            !KerdesBox(QStringLiteral("Valóban töröljem a sort?"), QStringLiteral("Megerősítés")))
            return;
        // The row index is remembered so the selection can stay at the same place after the
        // delete.
        const int at = m_grid->currentIndex().row();
        const RowRef type = m_model->rowRef(at);
        try {
            TipusTorles(m_db, m_oldal, type);
        } catch (const Error &) {
            m_model->refresh(); // another program deleted it first: show that
            throw;
        }
        m_model->refresh();
        // The selection stays at the same index, or moves to the last row. For example, deleting
        // row 4 of 5 leaves 4 rows, so min(4, 3) selects row 3; deleting the only row gives -1 and
        // selects nothing.
        const int shown = std::min(at, m_model->rowCount() - 1);
        if (shown >= 0)
            m_grid->setCurrentIndex(m_model->index(shown, ColNev));
    });
}

void TypeCatalogueWindow::aKeresoExecute()
{
    // ShortcutFocusReason is used here; the other focus moves in this class use OtherFocusReason.
    m_search->setFocus(Qt::ShortcutFocusReason);
}

Tfrm_TorzsAdoTip::Tfrm_TorzsAdoTip(Database &db, QWidget *parent)
    : TypeCatalogueWindow(
          db, KotelezettsegOldal::ado(),
          [](Database &d, const Tipus &t, QWidget *p) -> std::unique_ptr<TypeEditorDialog> {
              // The factory makes the tax type editor for editType.
              return std::make_unique<Tfrm_TorzsAdoTip_Szerkeszt>(d, t, p);
          },
          parent)
{
}

Tfrm_TorzsJarulekTip::Tfrm_TorzsJarulekTip(Database &db, QWidget *parent)
    : TypeCatalogueWindow(
          db, KotelezettsegOldal::jarulek(),
          [](Database &d, const Tipus &t, QWidget *p) -> std::unique_ptr<TypeEditorDialog> {
              // The factory makes the contribution type editor for editType.
              return std::make_unique<Tfrm_TorzsJarulekTip_Szerkeszt>(d, t, p);
          },
          parent)
{
}

namespace {

template <typename Window> int choose(QWidget *parent, Database &db, int start, QString &nev)
{
    Window window(db, parent);
    // start is only a preferred row. A key the model lacks, such as the -1 the main commands pass,
    // keeps the first row selected.
    window.selectKey(start);
    // Closing the window gives -1 and leaves nev untouched.
    if (window.exec() != QDialog::Accepted)
        return -1;
    nev = window.currentName();
    // An accepted window with no current row gives 0, and a type with a null key gives 0 as well.
    return window.currentKey().value_or(0);
}

} // namespace

int ChooseAdoTip(QWidget *parent, Database &db, int start, QString &nev)
{
    // Picks a tax type through the tax catalogue; the result and nev follow choose.
    return choose<Tfrm_TorzsAdoTip>(parent, db, start, nev);
}

int ChooseJarulekTip(QWidget *parent, Database &db, int start, QString &nev)
{
    // Picks a contribution type through the contribution catalogue; the result and nev follow
    // choose.
    return choose<Tfrm_TorzsJarulekTip>(parent, db, start, nev);
}

} // namespace kalmira
