/*
 * The income ledger window, a LedgerWindow over the bevetel table. It has a padlock column for
 * closed rows, a tick column for paid rows, and commands for a new row, edit, delete, quarter
 * closing, a period filter, printing, HTML export and close. Open asks the window host for a
 * single instance under one name. Editing opens the income editor, deleting passes the bevetel
 * numbered table to Torles, and closing refreshes the grid once it has run.
 */
#include "ledgers/ui/bevetel_window.h"

#include "foundation/schema.h"
#include "foundation/ui/window_host.h"
#include "ledgers/ui/quarter_closing_command.h"
#include "ledgers/ui/szerkeszt_bev.h"

#include <QAction>

namespace kalmira {

// The factory lambda copies the context, so it can build the window after this call returns.
// qobject_cast gives null if the window shown under that name is not a Tfrm_Bevetel.
Tfrm_Bevetel *Tfrm_Bevetel::Open(const LedgerContext &context)
{
    return qobject_cast<Tfrm_Bevetel *>(context.host.showSingle(
        QStringLiteral("frm_Bevetel"), {}, [context] { return new Tfrm_Bevetel(context); }));
}

Tfrm_Bevetel::Tfrm_Bevetel(const LedgerContext &ledgerContext, QWidget *parent)
    : LedgerWindow(ledgerContext, QStringLiteral("frm_Bevetel"), QStringLiteral("Bevételek"),
                   parent)
{
    const auto column = [](const char *field, const QString &title = {}) {
        return ModelColumn{QString::fromLatin1(field), title};
    };
    QList<ModelColumn> columns{
        {QStringLiteral("lezarva"), QStringLiteral("zár"), Qt::AlignCenter},
        column("fizetve"),
        column("bevetel"),
        column("datum"),
        column("bizonylat"),
        column("leiras"),
        column("osszeg"),
        column("novelo"),
        column("csokkento"),
        column("adoalap"),
        column("adoeloleg"),
        column("megjegyzes"),
    };
    // There is one pair per column in the order of columns. The first two columns get only a first
    // value and no share, and the rest get a zero first value and a share, the shares adding up to
    // 0.99.
    setupGrid(schema::table(QStringLiteral("bevetel")), columns,
              {{25, 0},
               {25, 0},
               {0, 0.06},
               {0, 0.11},
               {0, 0.11},
               {0, 0.12},
               {0, 0.10},
               {0, 0.10},
               {0, 0.10},
               {0, 0.10},
               {0, 0.10},
               {0, 0.09}},
              83);
    const auto picture = [](IconRole role) { return kalmiraIcon(role).pixmap(16, 16); };
    // Closed rows show the padlock and others the grey dot. The paid column has an empty second
    // picture, so unpaid rows show nothing there.
    grid()->cellDelegate()->setPictureColumn(Zar, picture(IconRole::Padlock),
                                             picture(IconRole::GreyDot));
    grid()->cellDelegate()->setPictureColumn(Fiz, picture(IconRole::Tick), QPixmap());

    aUj = addCommand("aUj", QStringLiteral("Új sor"), QStringLiteral("Új sor"), Qt::Key_Insert,
                     IconRole::New, [this] { EditBevetel(true); });
    aSzerkeszt =
        addCommand("aSzerkeszt", QStringLiteral("Szerkeszt"), QStringLiteral("Szerkesztés"),
                   Qt::Key_F2, IconRole::Edit, [this] { EditBevetel(false); });
    aTorol = addCommand("aTorol", QStringLiteral("Töröl"), QStringLiteral("Töröl"),
                        QKeySequence(Qt::CTRL | Qt::Key_Delete), IconRole::Delete,
                        [this] { Torles(NumberedTable::bevetel()); });
    // The grid is refreshed after closing because the closing marks the quarter's income rows
    // closed in storage.
    aZar = addCommand("aZar", QStringLiteral("Zárás"), QStringLiteral("Időszak zárása"),
                      QKeySequence(Qt::CTRL | Qt::Key_F8), IconRole::CloseQuarter,
                      [this] { aZarExecute(context(), [this] { refresh(); }); });
    aSzur = addCommand("aSzur", QStringLiteral("Szűrés"), QStringLiteral("Szűrés időszakra"),
                       Qt::Key_F3, IconRole::Filter, [this] { Szures(aSzur); });
    // Being checkable lets the filter command show whether a period filter is on.
    aSzur->setCheckable(true);
    aNyomtat = addCommand("aNyomtat", QStringLiteral("Nyomtat"), QStringLiteral("Nyomtat"),
                          QKeySequence(Qt::CTRL | Qt::Key_P), IconRole::Print,
                          [this] { Nyomtatas(LedgerOutputs::Register::Bevetel); });
    aHtml = addCommand("aHtml", QStringLiteral("Html export"), QStringLiteral("Html export"),
                       QKeySequence(Qt::CTRL | Qt::Key_H), IconRole::Html, [this] {
                           // Each column named in the semicolon-separated list is an amount column
                           // of the income table.
                           context().outputs.exportHtml(
                               grid(), QStringLiteral("Bevételek"),
                               QStringLiteral("osszeg;novelo;csokkento;adoalap;adoeloleg"));
                       });
    aBezar = addCommand("aBezar", QStringLiteral("Bezár"), QStringLiteral("Bezár"), aBezarKeys(),
                        IconRole::Close, [this] { Bezaras(); });

    // Each null entry is a separator. The second arrangement leaves out aZar.
    arrange({aUj, aSzerkeszt, aTorol, nullptr, aZar, nullptr, aSzur, nullptr, aNyomtat, aHtml,
             nullptr, aBezar},
            {aUj, aSzerkeszt, aTorol, nullptr, aSzur, nullptr, aNyomtat, aHtml, nullptr, aBezar});
    // The toolbar names the closing after what it closes.
    aZar->setIconText(QStringLiteral("Zárása"));
    // Activating a row runs the edit command, so it takes the same stored-row check as the menu
    // command.
    connect(grid(), &DataGrid::rowActivated, aSzerkeszt, &QAction::trigger);
}

// An edit needs a stored current row, while a new row does not. The current RowRef is passed in
// both cases, and the editor is shown through showPosted.
void Tfrm_Bevetel::EditBevetel(bool uj)
{
    const RowRef current = grid()->currentRowRef();
    if (!uj && !current.isStored())
        return;
    showPosted(Tfrm_Szerkeszt_Bev::Edit(database(), uj, current, this));
}

} // namespace kalmira
