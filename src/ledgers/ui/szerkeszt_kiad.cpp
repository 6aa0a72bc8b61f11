/*
 * Edits one expense row. Edit loads the row (or makes a new one), runs the dialog and returns the
 * number of the stored row. OK reads the fields into a copy, posts it with the new-row flag, and
 * only then replaces m_sor.
 */
#include "ledgers/ui/szerkeszt_kiad.h"

#include "foundation/database.h"
#include "foundation/display_format.h"

namespace kalmira {

std::optional<int> Tfrm_Szerkeszt_Kiad::Edit(Database &db, bool uj, const RowRef &row,
                                             QWidget *parent)
{
    std::optional<KiadasSor> sor = uj ? UjKiadas(db) : LoadKiadas(db, row);
    if (!sor)
        throw Error(changedMeanwhile(row.key.value(QStringLiteral("kiadas")).toInt()));
    Tfrm_Szerkeszt_Kiad dialog(db, *sor, uj, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.m_sor.kiadas;
}

Tfrm_Szerkeszt_Kiad::Tfrm_Szerkeszt_Kiad(Database &db, const KiadasSor &sor, bool uj,
                                         QWidget *parent)
    : LedgerRowDialog(db, QStringLiteral("kiadas"), QStringLiteral("frm_Szerkeszt_Kiad"),
                      QStringLiteral("Kiadások szerkesztése"), parent),
      m_sor(sor), m_uj(uj)
{
    // The number is shown in the display format of the kiadas field in the schema.
    showRow(sor,
            displayText(*schema::table(QStringLiteral("kiadas")).field(QStringLiteral("kiadas")),
                        sor.kiadas));
    // The expense dialog adds no fields beyond the shared ones.
    arrange({});
}

void Tfrm_Szerkeszt_Kiad::btnOKClick()
{
    KiadasSor sor = m_sor;
    QDate datum;
    if (!readRow(sor, datum))
        return;
    finish([&] {
        // PostKiadas is not checked for a refusal. Only an exception keeps m_sor unchanged.
        PostKiadas(m_db, sor, m_uj, datum);
        m_sor = sor;
        return true;
    });
}

} // namespace kalmira
