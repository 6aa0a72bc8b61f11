/*
 * Edits one income row. Edit loads the row (or makes a new one), runs the dialog modally and
 * returns the row's number. The constructor shows the shared fields plus növelő, csökkentő and
 * Fizetve. OK reads everything into a copy and posts it, and m_sor is replaced only after the post
 * succeeds.
 */
#include "ledgers/ui/szerkeszt_bev.h"

#include "foundation/beall.h"
#include "foundation/database.h"
#include "foundation/prompt.h"
#include "foundation/ui/amount_edit.h"

#include <QCheckBox>
#include <QLineEdit>

namespace kalmira {

std::optional<int> Tfrm_Szerkeszt_Bev::Edit(Database &db, bool uj, const RowRef &row,
                                            QWidget *parent)
{
    // The row key is used only to number the message when the stored row can no longer be loaded.
    std::optional<BevetelSor> sor = uj ? UjBevetel(db) : LoadBevetel(db, row);
    if (!sor)
        throw Error(changedMeanwhile(row.key.value(QStringLiteral("bevetel")).toInt()));
    Tfrm_Szerkeszt_Bev dialog(db, *sor, uj, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // m_sor holds the posted copy by now, so this is the number the row was stored under.
    return dialog.m_sor.bevetel;
}

Tfrm_Szerkeszt_Bev::Tfrm_Szerkeszt_Bev(Database &db, const BevetelSor &sor, bool uj,
                                       QWidget *parent)
    : LedgerRowDialog(db, QStringLiteral("bevetel"), QStringLiteral("frm_Szerkeszt_Bev"),
                      QStringLiteral("Bevételek szerkesztése"), parent),
      m_sor(sor), m_novelo(new AmountEdit(this)), m_csokkento(new AmountEdit(this)),
      m_fizetve(new QCheckBox(QStringLiteral("Fizetve"), this))
{
    // An empty m_stored tells PostBevetel that the row is new; an existing row passes the date it
    // was stored with.
    if (!uj)
        m_stored = sor.datum;
    m_novelo->setObjectName(QStringLiteral("eNovelo"));
    m_csokkento->setObjectName(QStringLiteral("eCsokkento"));
    m_fizetve->setObjectName(QStringLiteral("cbFizetve"));

    showRow(sor, QString::number(sor.bevetel));
    m_novelo->setValue(sor.novelo);
    m_csokkento->setValue(sor.csokkento);
    // Only "I" checks the box; any other stored value shows it unchecked.
    m_fizetve->setChecked(sor.fizetve == QLatin1String("I"));
    arrange({{QStringLiteral("növelő"), m_novelo},
             {QStringLiteral("csökkentő"), m_csokkento},
             {QString(), m_fizetve}});
}

void Tfrm_Szerkeszt_Bev::btnOKClick()
{
    BevetelSor sor = m_sor;
    QDate datum;
    // If any field fails to read, OK returns here and the dialog stays open.
    if (!readRow(sor, datum) || !m_novelo->take(sor.novelo) || !m_csokkento->take(sor.csokkento))
        return;
    // The flag is written back as "I" or "N", whatever value the row held before.
    sor.fizetve = m_fizetve->isChecked() ? QStringLiteral("I") : QStringLiteral("N");
    finish([&] {
        // A row falling into a closed quarter is refused with a message. Returning false leaves
        // m_sor as it was and keeps the dialog open.
        if (PostBevetel(m_db, sor, m_stored, datum, Beall.evaszorzo) == PostResult::QuarterClosed) {
            HibaBox(QStringLiteral("Ez az időszak már le lett zárva."));
            return false;
        }
        m_sor = sor;
        return true;
    });
}

} // namespace kalmira
