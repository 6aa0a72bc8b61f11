/*
 * Builds the expense ledger window on the kiadas table: six grid columns with their width entries,
 * the commands wired to the shared LedgerWindow operations, and the toolbar and context menu that
 * list them. Opening goes through the window host under the name frm_Kiadas, and the factory
 * lambda is what the host calls when it needs a new window. Editing a row hands off to the expense
 * row dialog; showPosted then makes the posted number current.
 */
#include "ledgers/ui/kiadas_window.h"

#include "foundation/schema.h"
#include "foundation/ui/window_host.h"
#include "ledgers/ui/szerkeszt_kiad.h"

#include <QAction>

namespace kalmira {

Tfrm_Kiadas *Tfrm_Kiadas::Open(const LedgerContext &context)
{
    // qobject_cast gives nullptr if the host returns a window of another class under this name.
    // The context is captured by value, and copying it copies its three references, not the
    // objects behind them.
    return qobject_cast<Tfrm_Kiadas *>(context.host.showSingle(
        QStringLiteral("frm_Kiadas"), {}, [context] { return new Tfrm_Kiadas(context); }));
}

Tfrm_Kiadas::Tfrm_Kiadas(const LedgerContext &ledgerContext, QWidget *parent)
    : LedgerWindow(ledgerContext, QStringLiteral("frm_Kiadas"), QStringLiteral("Kiadások"), parent)
{
    QList<ModelColumn> columns;
    // The order must match the Column enum in kiadas_window.h, starting with the kiadas field
    // under Sorszam.
    for (const char *field : {"kiadas", "datum", "bizonylat", "leiras", "osszeg", "megjegyzes"})
        columns.append({QString::fromLatin1(field), {}});
    // One width entry for each column, in the same order as columns; widthBase goes through to the
    // grid's width rule.
    setupGrid(schema::table(QStringLiteral("kiadas")), columns,
              {{0, 0.05}, {0, 0.21}, {0, 0.21}, {0, 0.22}, {0, 0.15}, {0, 0.15}}, 33);

    aUj = addCommand("aUj", QStringLiteral("Új sor"), QStringLiteral("Új sor"), Qt::Key_Insert,
                     IconRole::New, [this] { EditKiadas(true); });
    aSzerkeszt =
        addCommand("aSzerkeszt", QStringLiteral("Szerkesztés"), QStringLiteral("Szerkesztés"),
                   Qt::Key_F2, IconRole::Edit, [this] { EditKiadas(false); });
    aTorol = addCommand("aTorol", QStringLiteral("Töröl"), QStringLiteral("Töröl"),
                        QKeySequence(Qt::CTRL | Qt::Key_Delete), IconRole::Delete,
                        [this] { Torles(NumberedTable::kiadas()); });
    aSzur = addCommand("aSzur", QStringLiteral("Szűrés"), QStringLiteral("Szűrés időszakra"),
                       Qt::Key_F3, IconRole::Filter, [this] { Szures(aSzur); });
    // The action is checkable so its tick can show whether the period filter is on; Szures sets
    // and clears the tick itself.
    aSzur->setCheckable(true);
    aNyomtat = addCommand("aNyomtat", QStringLiteral("Nyomtat"), QStringLiteral("Nyomtat"),
                          QKeySequence(Qt::CTRL | Qt::Key_P), IconRole::Print,
                          [this] { Nyomtatas(LedgerOutputs::Register::Kiadas); });
    aHtml = addCommand("aHtml", QStringLiteral("Html export"), QStringLiteral("Html export"),
                       QKeySequence(Qt::CTRL | Qt::Key_H), IconRole::Html, [this] {
                           // osszeg is the only field totalled on the exported page.
                           context().outputs.exportHtml(grid(), QStringLiteral("Kiadások"),
                                                        QStringLiteral("osszeg"));
                       });
    aBezar = addCommand("aBezar", QStringLiteral("Bezár"), QStringLiteral("Bezár"), aBezarKeys(),
                        IconRole::Close, [this] { Bezaras(); });

    // nullptr entries become separators; the context menu has no Html export.
    arrange({aUj, aSzerkeszt, aTorol, nullptr, aSzur, nullptr, aNyomtat, aHtml, nullptr, aBezar},
            {aUj, aSzerkeszt, aTorol, nullptr, aSzur, nullptr, aNyomtat, nullptr, aBezar});
    // Activating a row triggers the edit action, so it runs through the same guarded slot as F2.
    connect(grid(), &DataGrid::rowActivated, aSzerkeszt, &QAction::trigger);
}

void Tfrm_Kiadas::EditKiadas(bool uj)
{
    const RowRef current = grid()->currentRowRef();
    // Editing needs a stored current row, but a new row does not, so Ins works even on an empty
    // grid.
    if (!uj && !current.isStored())
        return;
    // Edit returns the posted number or nothing; showPosted ignores an empty result, so a
    // cancelled dialog leaves the grid unread.
    showPosted(Tfrm_Szerkeszt_Kiad::Edit(database(), uj, current, this));
}

} // namespace kalmira
