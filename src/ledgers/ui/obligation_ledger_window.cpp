/*
 * Shows the rows of one tax or contribution type in a ledger grid and drives the commands on them.
 * The constructor fixes the type through a query filter, lays out the grid and builds the
 * commands. Editing goes through EditKotelezettseg and deleting through Torles, with the table
 * named by side and type. Declaring and paying share toggleStep: it reads the row again, then
 * either undoes the step or asks for a date and performs it. The grid is refreshed only when
 * something was written or found changed. Tfrm_Ado and Tfrm_Jarulek only pick the side and the
 * print register.
 */
#include "ledgers/ui/obligation_ledger_window.h"

#include "foundation/clock.h"
#include "foundation/database.h"
#include "foundation/input_prompts.h"
#include "foundation/prompt.h"
#include "foundation/schema.h"
#include "ledgers/ledger_row.h"
#include "ledgers/ui/obligation_edit_dialog.h"

#include <QAction>

namespace kalmira {
namespace {

// The two flag columns lead the grid.
enum Column
{
    // These indices must match the positions of "bevallva" and "kifizetve" in columns(), because
    // the constructor uses them to turn those two columns into pictures.
    ColBevallva,
    ColKifizetve
};

// The grid titles some columns otherwise than the tax side labels its
// fields; the contribution side's labels are these titles.
QList<ModelColumn> columns()
{
    // The order of these entries is the grid's column order. It must stay in step with the twelve
    // width pairs in the constructor and with the Column enum.
    return {
        {QStringLiteral("bevallva"), QStringLiteral("bev")},
        {QStringLiteral("kifizetve"), QStringLiteral("kif.")},
        {QStringLiteral("sorszam"), {}},
        {QStringLiteral("dat_esedekes"), {}},
        {QStringLiteral("adoalap"), {}},
        {QStringLiteral("mertek"), {}},
        {QStringLiteral("csokkento"), {}},
        {QStringLiteral("novelo"), QStringLiteral("növelő")},
        {QStringLiteral("fizetendo"), {}},
        {QStringLiteral("dat_kifizet"), QStringLiteral("megfizetve")},
        {QStringLiteral("ft_fizetve"), QStringLiteral("kifizetve")},
        {QStringLiteral("dat_bevall"), QStringLiteral("bevallva")},
    };
}

// The fixed filter binds the side's type field to :ptip, so the grid, and anything that uses these
// settings, only sees rows of tipus.
LedgerSettings settingsOf(const KotelezettsegOldal &oldal, int tipus)
{
    LedgerSettings settings;
    settings.fixedFilter = oldal.typeField + QStringLiteral("=:ptip");
    settings.fixedParams = {{QStringLiteral("ptip"), tipus}};
    settings.printPeriod = LedgerSettings::PrintPeriod::ThisYear;
    settings.designSize = oldal.ledgerDesignSize;
    return settings;
}

} // namespace

// The width list holds one pair per entry of columns(), in the same order. The ten shared columns
// take fractions that add up to 0.98.
ObligationLedgerWindow::ObligationLedgerWindow(const LedgerContext &context,
                                               const KotelezettsegOldal &oldal,
                                               LedgerOutputs::Register report, int tipus,
                                               QWidget *parent)
    : LedgerWindow(context, oldal.ledgerObjectName, oldal.ledgerDesignCaption, parent,
                   settingsOf(oldal, tipus)),
      m_oldal(oldal), m_report(report), m_tipus(tipus)
{
    // Flags as wide as their titles; the rest shares the width less the fixed part.
    setupGrid(schema::table(oldal.table), columns(),
              {{25, 0},
               {25, 0},
               {0, 0.07},
               {0, 0.11},
               {0, 0.11},
               {0, 0.09},
               {0, 0.09},
               {0, 0.09},
               {0, 0.09},
               {0, 0.11},
               {0, 0.11},
               {0, 0.11}},
              83);
    // Both flag columns draw the same 16×16 tick, with an empty pixmap as their other picture.
    const QPixmap tick = kalmiraIcon(IconRole::Tick).pixmap(16, 16);
    grid()->cellDelegate()->setPictureColumn(ColBevallva, tick, QPixmap());
    grid()->cellDelegate()->setPictureColumn(ColKifizetve, tick, QPixmap());
    // This runs after setupGrid because the commands use grid(), including the rowActivated
    // connection.
    buildCommands();
}

void ObligationLedgerWindow::buildCommands()
{
    // Each lambda captures this. The window owns the actions, so no command outlives the window.
    QAction *uj = addCommand("aUj", QStringLiteral("Új sor"), QStringLiteral("Új sor"),
                             QKeySequence(Qt::Key_Insert), IconRole::New, [this] { edit(true); });
    QAction *szerkeszt =
        addCommand("aSzerkeszt", QStringLiteral("Szerkeszt"), QStringLiteral("Szerkesztés"),
                   QKeySequence(Qt::Key_F2), IconRole::Edit, [this] { edit(false); });
    // The numbered table is named by side and type, so deleting and renumbering stay within this
    // type's rows.
    QAction *torol = addCommand("aTorol", QStringLiteral("Töröl"), QStringLiteral("Töröl"),
                                QKeySequence(Qt::CTRL | Qt::Key_Delete), IconRole::Delete,
                                [this] { Torles(NumberedTable::obligation(oldal(), m_tipus)); });
    QAction *bevallva =
        addCommand("aBevallva", QStringLiteral("Bevallva"), QStringLiteral("Bevallva"),
                   QKeySequence(Qt::CTRL | Qt::Key_B), IconRole::Declare, [this] { declare(); });
    QAction *megfizet =
        addCommand("aMegfizet", m_oldal.paidCaption, m_oldal.paidCaption,
                   QKeySequence(Qt::CTRL | Qt::Key_M), IconRole::Pay, [this] { pay(); });
    // m_szur is kept as a member because Szures is handed the action itself. Making it checkable
    // lets its checked state show whether the period filter is on.
    m_szur = addCommand("aSzur", QStringLiteral("Szűrés"), QStringLiteral("Szűrés időszakra"),
                        QKeySequence(Qt::Key_F3), IconRole::Filter, [this] { Szures(m_szur); });
    m_szur->setCheckable(true);
    QAction *nyomtat = addCommand("aNyomtat", QStringLiteral("Nyomtat"), QStringLiteral("Nyomtat"),
                                  QKeySequence(Qt::CTRL | Qt::Key_P), IconRole::Print,
                                  [this] { Nyomtatas(m_report, m_tipus); });
    QAction *html =
        addCommand("aHtml", QStringLiteral("Html exp."), QStringLiteral("Html export"),
                   QKeySequence(Qt::CTRL | Qt::Key_H), IconRole::Html, [this] {
                       // The amount fields are passed to the export as one semicolon-separated
                       // list.
                       context().outputs.exportHtml(
                           grid(), windowTitle(),
                           QStringLiteral("adoalap;csokkento;novelo;fizetendo;ft_fizetve"));
                   });
    QAction *bezar = addCommand("aBezar", QStringLiteral("Bezár"), QStringLiteral("Bezár"),
                                aBezarKeys(), IconRole::Close, [this] { Bezaras(); });

    const QList<QAction *> commands{uj,       szerkeszt, torol,  nullptr, bevallva,
                                    megfizet, nullptr,   m_szur, nullptr, nyomtat,
                                    html,     nullptr,   bezar};
    arrange(commands, commands);
    // Activating a row triggers the F2 action, so it behaves exactly like Szerkeszt and does
    // nothing while that action is disabled.
    connect(grid(), &DataGrid::rowActivated, szerkeszt, &QAction::trigger);
}

std::optional<int> ObligationLedgerWindow::currentSorszam() const
{
    // A window without rows has no valid current key, which gives the empty result.
    const QVariant key = grid()->currentKey();
    if (!key.isValid())
        return std::nullopt;
    return key.toInt();
}

void ObligationLedgerWindow::selectSorszam(int sorszam)
{
    grid()->selectKey(sorszam);
}

void ObligationLedgerWindow::edit(bool uj)
{
    // A new row starts from an empty RowRef. Editing needs a stored current row and silently does
    // nothing without one.
    const RowRef current = uj ? RowRef() : grid()->currentRowRef();
    if (!uj && !current.isStored())
        return;
    // The optional from EditKotelezettseg is handed on unchanged; it is empty when the dialog was
    // cancelled.
    showPosted(EditKotelezettseg(this, database(), oldal(), m_tipus, current));
}

// The row is read again as the grid showed it: a row another program deleted
// or renumbered meanwhile is neither paid nor declared.
void ObligationLedgerWindow::toggleStep(
    bool (Kotelezettseg::*done)() const, const QString &undoQuestion,
    void (*undo)(Database &, const KotelezettsegOldal &, const RowRef &),
    const std::function<bool(const Kotelezettseg &, QDate)> &perform)
{
    const RowRef current = grid()->currentRowRef();
    if (!current.isStored())
        return;
    // The row is read by the ref the grid holds, so a row changed meanwhile gives no row rather
    // than the wrong one.
    const std::optional<Kotelezettseg> row = KotelezettsegOlvas(database(), oldal(), current);
    if (!row) {
        // The refresh comes before the throw so that the grid already shows the change when the
        // error is reported.
        refresh();
        // The number in the message comes from the grid's key, since no stored row was found.
        throw Error(changedMeanwhile(current.key.value(QStringLiteral("sorszam")).toInt()));
    }
    // done is a member-function pointer (bevallott or fizetve), called on the freshly read row.
    if (((*row).*done)()) {
        if (!KerdesBox(undoQuestion, QStringLiteral("Megerősítés")))
            return;
        // The undo uses the ref of the row just read, not the grid's ref.
        undo(database(), oldal(), row->ref);
    } else {
        // Today is offered as the date. Cancelling the date prompt, or perform returning false,
        // returns without a refresh, because nothing was written.
        QDate datum = Clock::today();
        if (!InputDatum(datum, QString()) || !perform(*row, datum))
            return;
    }
    // The refresh is reached only after an undo or a performed step.
    refresh();
}

void ObligationLedgerWindow::declare()
{
    toggleStep(&Kotelezettseg::bevallott, QStringLiteral("Töröljem a bevallást?"), &BevallasTorles,
               [this](const Kotelezettseg &row, QDate datum) {
                   // Bevall is given no chance to refuse here, so declaring stops only when the
                   // date prompt is cancelled.
                   Bevall(database(), oldal(), row.ref, datum);
                   return true;
               });
}

void ObligationLedgerWindow::pay()
{
    toggleStep(
        &Kotelezettseg::fizetve, QStringLiteral("Töröljem a kifizetést?"), &FizetesTorles,
        [this](const Kotelezettseg &row, QDate datum) {
            // The year of the row's due date, whatever today is.
            const int ev = (row.dat_esedekes.isValid() ? row.dat_esedekes : Clock::today()).year();
            // The suggested amount is worked out for this type and the due date's year. The user
            // may overwrite it, and cancelling the amount prompt returns false, so nothing is
            // paid.
            double osszeg = FizetesJavaslat(database(), oldal(), m_tipus, ev);
            if (!InputSzam(QStringLiteral("Összeg"), QStringLiteral("Add meg az összeget"), osszeg))
                return false;
            // The payment date and the amount are stored against the row's own ref.
            Megfizet(database(), oldal(), row.ref, datum, osszeg);
            return true;
        });
}

// The tax ledger: the tax side, the Ado print register and adotip as the type.
Tfrm_Ado::Tfrm_Ado(const LedgerContext &context, int adotip, QWidget *parent)
    : ObligationLedgerWindow(context, KotelezettsegOldal::ado(), LedgerOutputs::Register::Ado,
                             adotip, parent)
{
}

// The contribution ledger: the contribution side, the Jarulek print register and jarulektip as the
// type.
Tfrm_Jarulek::Tfrm_Jarulek(const LedgerContext &context, int jarulektip, QWidget *parent)
    : ObligationLedgerWindow(context, KotelezettsegOldal::jarulek(),
                             LedgerOutputs::Register::Jarulek, jarulektip, parent)
{
}

} // namespace kalmira
