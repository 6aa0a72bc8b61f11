/*
 * Implements what every ledger window shares: a toolbar above a grid on a PagedTableModel, a
 * context menu, and the commands a subclass registers with addCommand and places with arrange. A
 * subclass constructor must call setupGrid before any command or F5 can run, because they all use
 * m_model. Commands and F5 run through guarded. Filtering, deleting, sorting, F5 and showing a
 * posted row each change or reread the model and then choose the current row again, by key while
 * that row still exists, otherwise by position.
 */
#include "ledgers/ui/ledger_window.h"

#include "foundation/beall.h"
#include "foundation/clock.h"
#include "foundation/codes.h"
#include "foundation/database.h"
#include "foundation/guarded.h"
#include "foundation/input_prompts.h"
#include "foundation/prompt.h"
#include "foundation/ui/menu_look.h"
#include "ledgers/ledger_row.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScopeGuard>
#include <QToolBar>
#include <QVBoxLayout>

namespace kalmira {

QKeySequence LedgerWindow::aBezarKeys()
{
    return QKeySequence(Qt::CTRL | Qt::Key_F4);
}

LedgerWindow::LedgerWindow(const LedgerContext &context, const QString &objectName,
                           const QString &caption, QWidget *parent, LedgerSettings settings)
    : QWidget(parent), m_context(context), m_settings(std::move(settings)),
      m_grid(new DataGrid(this)), m_toolBar(new QToolBar(this)), m_menu(new QMenu(this))
{
    setObjectName(objectName);
    setWindowTitle(caption);
    applyFontSize(); // before the first sizeHint, which measures with it
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setIconSize(QSize(24, 24));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_grid);

    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request position is in viewport coordinates, so it is mapped to the screen through the
    // viewport before the menu pops up.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_menu->popup(m_grid->viewport()->mapToGlobal(at)); });
    connect(m_grid, &DataGrid::titleClicked, this, &LedgerWindow::sortBy);

    // What another program or workstation wrote meanwhile shows at F5, a
    // key of its own beside the described commands and menus.
    m_frissit = new QAction(QStringLiteral("Frissítés"), this);
    m_frissit->setObjectName(QStringLiteral("aFrissit"));
    m_frissit->setShortcut(QKeySequence(Qt::Key_F5));
    // F5 applies only while the focus is inside this window, so each open ledger refreshes
    // separately.
    m_frissit->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_frissit->setStatusTip(
        QStringLiteral("A tábla újraolvasása: a más gépen közben rögzített sorok is látszanak"));
    addAction(m_frissit);
    // refresh has no guard of its own, so F5 wraps it here the way addCommand wraps every command.
    connect(m_frissit, &QAction::triggered, this, [this] { guarded([this] { refresh(); }); });
    SetMenuRajzol(this);
}

void LedgerWindow::setupGrid(const schema::Table &table, const QList<ModelColumn> &columns,
                             const QList<DataGrid::Width> &widths, int widthBase)
{
    // The window owns the model as its Qt parent. m_model stays nullptr until this point.
    m_model = new PagedTableModel(database(), table, columns, this);
    // The fixed filter is installed as the model's base filter, separate from the period filter
    // that Szures sets and clears.
    if (!m_settings.fixedFilter.isEmpty())
        m_model->setBaseFilter(m_settings.fixedFilter, m_settings.fixedParams);
    m_grid->setTableModel(m_model);
    m_grid->setWidthRule(widths, widthBase);
    // Read failures the model reports later, outside any command, still reach the user as a
    // message box.
    connect(m_model, &PagedTableModel::readFailed, this,
            [](const QString &text) { ErrorBox(text); });
    // The first read runs through guarded, as the commands do, and then the top row becomes
    // current.
    guarded([this] {
        m_model->refresh();
        m_grid->selectRow(0);
    });
}

QSize LedgerWindow::sizeHint() const
{
    const int rows = 20;
    // For example, a 40 px toolbar, a 24 px header, 22 px rows and 1 px frames give 40 + 24 +
    // 20*22 + 2 = 506 px.
    const int height =
        m_toolBar->sizeHint().height() + m_grid->horizontalHeader()->sizeHint().height() +
        rows * m_grid->verticalHeader()->defaultSectionSize() + 2 * m_grid->frameWidth();
    // expandedTo takes the larger value of each dimension; the default designSize is an invalid
    // (-1, -1) size and so changes nothing.
    return QSize(m_grid->preferredWidth(), height).expandedTo(m_settings.designSize);
}

QAction *LedgerWindow::addCommand(const char *name, const QString &caption, const QString &hint,
                                  const QKeySequence &shortcut, IconRole icon,
                                  std::function<void()> slot)
{
    // The action is parented to and added to the window itself, so its shortcut works even for
    // commands that are not on the toolbar.
    auto *action = new QAction(kalmiraIcon(icon), caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(hint);
    action->setStatusTip(hint);
    action->setShortcut(shortcut);
    // Ins and F3 belong to the ledger that has the focus, not to every open one.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
    // The slot is moved into the lambda and runs inside guarded.
    connect(action, &QAction::triggered, this, [this, slot = std::move(slot)] { guarded(slot); });
    return action;
}

void LedgerWindow::arrange(const QList<QAction *> &toolbar, const QList<QAction *> &menu)
{
    for (QAction *action : toolbar) {
        if (action)
            m_toolBar->addAction(action);
        else
            m_toolBar->addSeparator();
    }
    for (QAction *action : menu) {
        if (action)
            m_menu->addAction(action);
        else
            m_menu->addSeparator();
    }
}

void LedgerWindow::refresh()
{
    // The key and the position are both saved before the reread.
    const QVariant key = m_grid->currentKey();
    const int row = m_grid->currentRow();
    m_model->refresh();
    // If the row is gone, for example deleted on another workstation, the selection stays at the
    // same position; with no current row (-1) it goes to row 0.
    if (!m_grid->selectKey(key))
        m_grid->selectRow(std::max(row, 0));
}

void LedgerWindow::sortBy(int column)
{
    // The row that was current stays current after the re-sort if it can be found by its key;
    // otherwise the top row is chosen.
    guarded([this, column] {
        const QVariant key = m_grid->currentKey();
        m_model->setSortColumn(column);
        if (!m_grid->selectKey(key))
            m_grid->selectRow(0);
        // The viewport is repainted explicitly after the sort.
        m_grid->viewport()->update();
    });
}

void LedgerWindow::Szures(QAction *action)
{
    // The tick follows the filter, also when switching fails half-way.
    if (m_model->isFiltered()) {
        // A checkable action flips its own tick before this slot runs. Here the tick is set back
        // on first, so it still shows the filter if setFilter throws, and it is cleared only after
        // the filter is gone.
        action->setChecked(true);
        const QVariant key = m_grid->currentKey();
        m_model->setFilter({}, {});
        action->setChecked(false);
        if (!m_grid->selectKey(key))
            m_grid->selectRow(0);
        return;
    }
    // Cleared at once, so a cancelled question or a failed filter leaves the tick off.
    action->setChecked(false);
    QString idoszak = idoszakOf(Clock::today());
    // The question starts from today's period, checked against IdoszakMaszk.
    if (!InputStr(QStringLiteral("Időszak"), QStringLiteral("Add meg az időszakot (pl. 2006.02)"),
                  idoszak, QString::fromLatin1(IdoszakMaszk)))
        return;
    const QVariant key = m_grid->currentKey();
    // The period is bound as the pidoszak parameter rather than written into the filter text.
    m_model->setFilter(QStringLiteral("idoszak=:pidoszak"),
                       {{QStringLiteral("pidoszak"), idoszak}});
    action->setChecked(true);
    if (!m_grid->selectKey(key))
        m_grid->selectRow(0);
}

void LedgerWindow::Torles(const NumberedTable &target)
{
    const RowRef current = m_grid->currentRowRef();
    // Deleting needs a stored current row; on an empty grid nothing happens.
    if (!current.isStored())
        return;
    // The row's number is read from the numbering field of its key.
    const int number = current.key.value(target.numberField).toInt();
    // A closed row is refused before the question is asked. The outcome below can still report
    // Closed, and the same message is shown then.
    if (SorLezarva(database(), target, number)) {
        HibaBox(QStringLiteral("Ez a sor már le lett zárva."));
        return;
    }
    if (!KerdesBox(QStringLiteral("Valóban töröljem a sort?"), QStringLiteral("Megerősítés")))
        return;
    // The position is kept so that the row taking its place after renumbering becomes current.
    const int row = m_grid->currentRow();
    DeleteOutcome outcome;
    {
        // Renumbering a long ledger from an early row takes a while.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard restores the cursor even if the delete throws.
        const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        outcome = TorolEsSorszamoz(database(), target, current);
    }
    if (outcome == DeleteOutcome::Closed)
        HibaBox(QStringLiteral("Ez a sor már le lett zárva."));
    // The model is reread for every outcome, Missing included, before the error below is thrown.
    m_model->refresh();
    m_grid->selectRow(row);
    // Missing becomes an Error naming the row's number, which the command's guarded slot shows.
    if (outcome == DeleteOutcome::Missing)
        throw Error(changedMeanwhile(number));
}

void LedgerWindow::Nyomtatas(LedgerOutputs::Register which, int tipus)
{
    QString tol = idoszakOf(Clock::today());
    QString ig = tol;
    // By default the range is this month at both ends; ThisYear turns a year Y into Y01 to Y12.
    if (m_settings.printPeriod == LedgerSettings::PrintPeriod::ThisYear) {
        const QString ev = QString::number(Clock::today().year());
        tol = ev + QStringLiteral("01");
        ig = ev + QStringLiteral("12");
    }
    // Printing happens only if the period question is accepted, using whatever range the user left
    // in tol and ig.
    if (InputIdoszak(tol, ig))
        m_context.outputs.printRegister(this, which, tol, ig, tipus);
}

void LedgerWindow::Bezaras()
{
    // Inside an MDI area the frame is closed with the window; a free-standing window closes
    // itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void LedgerWindow::showPosted(const std::optional<int> &number)
{
    // No number means the dialog was cancelled, and nothing is reread.
    if (!number)
        return;
    m_model->refresh();
    // If the posted number is not found, the row at the current position is selected again.
    if (!m_grid->selectKey(*number))
        m_grid->selectRow(m_grid->currentRow());
}

void LedgerWindow::applyFontSize()
{
    QFont font = this->font();
    // The point size comes from the Beall.BetuMeret setting.
    font.setPointSize(Beall.BetuMeret);
    setFont(font);
}

void LedgerWindow::showEvent(QShowEvent *event)
{
    // The size is applied again at every show, so a setting changed while the window was hidden
    // takes effect.
    applyFontSize();
    QWidget::showEvent(event);
}

} // namespace kalmira
