/*
 * Creates and drives the fields that the income and expense row dialogs share. The constructor
 * builds every field and fills the description list from earlier rows of the named table. The
 * subclass then adds its own fields and calls arrange last. showRow fills the fields and readRow
 * reads them back. OK calls the subclass's btnOKClick, which passes its storing step to finish,
 * and finish accepts the dialog only when storing succeeded.
 */
#include "ledgers/ui/ledger_row_dialog.h"

#include "foundation/clock.h"
#include "foundation/database.h"
#include "foundation/prompt.h"
#include "foundation/ui/amount_edit.h"
#include "foundation/ui/date_field.h"
#include "foundation/ui/dialog_conventions.h"
#include "ledgers/ui/entry_widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kalmira {

// The lengths 25 and 50 cap what the fields accept. The initialisers follow the member order in
// the header, which is the order C++ runs them in.
LedgerRowDialog::LedgerRowDialog(Database &db, const QString &table, const QString &objectName,
                                 const QString &title, QWidget *parent)
    : QDialog(parent), m_db(db), m_datum(datePicker(this, QStringLiteral("dtDatum"))),
      m_bizonylat(upperCaseEdit(this, QStringLiteral("eBizonylat"), 25)),
      m_leiras(pickListCombo(this, QStringLiteral("cbLeiras"), 50)),
      m_megjegyzes(textEdit(this, QStringLiteral("eMegjegyzes"), 50)),
      m_osszeg(new AmountEdit(this)), m_sorszam(new QLineEdit(this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_megsem(new QPushButton(QStringLiteral("Mégsem"), this))
{
    setObjectName(objectName);
    setWindowTitle(title);

    m_osszeg->setObjectName(QStringLiteral("eOsszeg"));
    m_sorszam->setObjectName(QStringLiteral("eSorszam"));
    // The number is shown, never typed: it is read-only, reached neither by Tab nor by a click,
    // and painted with the window colour so it looks unlike an input.
    m_sorszam->setReadOnly(true);
    m_sorszam->setFocusPolicy(Qt::NoFocus);
    m_sorszam->setMaximumWidth(90);
    QPalette readOnly = m_sorszam->palette();
    readOnly.setColor(QPalette::Base, readOnly.color(QPalette::Window));
    m_sorszam->setPalette(readOnly);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_megsem->setObjectName(QStringLiteral("btnMegsem"));
    // Enter walks the fields: neither button takes it as a default.
    m_ok->setAutoDefault(false);
    m_megsem->setAutoDefault(false);
    // Only the amount field is bold.
    QFont bold = m_osszeg->font();
    bold.setBold(true);
    m_osszeg->setFont(bold);

    // These strings become the items that the pick list's PopupCompleter offers as the user types.
    m_leiras->addItems(LeirasLista(db, table));
    // The click reaches the subclass's btnOKClick, which decides what is stored.
    connect(m_ok, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(m_megsem, &QPushButton::clicked, this, &QDialog::reject);
}

void LedgerRowDialog::arrange(const QList<ExtraField> &extra)
{
    auto *fields = new QGridLayout;
    const auto label = [this](const QString &text) { return new QLabel(text, this); };
    // A four-column grid. The number and the date share row 0; voucher, description and note span
    // columns 1 to 3 below them.
    fields->addWidget(label(QStringLiteral("sorszám")), 0, 0);
    fields->addWidget(m_sorszam, 0, 1);
    fields->addWidget(label(QStringLiteral("dátum")), 0, 2);
    fields->addWidget(m_datum, 0, 3);
    fields->addWidget(label(QStringLiteral("bizonylat")), 1, 0);
    fields->addWidget(m_bizonylat, 1, 1, 1, 3);
    fields->addWidget(label(QStringLiteral("leírás")), 2, 0);
    fields->addWidget(m_leiras, 2, 1, 1, 3);
    fields->addWidget(label(QStringLiteral("megjegyzés")), 3, 0);
    fields->addWidget(m_megjegyzes, 3, 1, 1, 3);
    fields->addWidget(label(QStringLiteral("összeg")), 4, 0);
    fields->addWidget(m_osszeg, 4, 1);
    QList<QWidget *> tabOrder{m_datum, m_bizonylat, m_leiras, m_megjegyzes, m_osszeg};
    // Extra fields start at grid row 5, under the amount, one per row in the order given; an empty
    // caption leaves column 0 of that row blank.
    int row = 5;
    for (const auto &[caption, field] : extra) {
        if (!caption.isEmpty())
            fields->addWidget(label(caption), row, 0);
        fields->addWidget(field, row++, 1);
        tabOrder << field;
    }
    // Column 3 takes the spare width, so the spanning fields grow with the dialog while the number
    // and amount columns stay narrow.
    fields->setColumnStretch(3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_megsem);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    tabOrder << m_ok << m_megsem;
    // Each widget is chained to the next one, giving date, voucher, description, note, amount, the
    // extras, OK, Mégsem. The number is left out because it takes no focus.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    // Focus starts on the date. The extra fields must already exist when this runs, since they are
    // laid out and chained here.
    m_datum->setFocus();
    DialogConventions::apply(this, DialogConventions::EnterMovesFocus);
}

void LedgerRowDialog::showRow(const LedgerSor &sor, const QString &sorszam)
{
    m_sorszam->setText(sorszam);
    // A row without a valid date, such as a new one, opens on today's date.
    m_datum->setDate(sor.datum.isValid() ? sor.datum : Clock::today());
    m_bizonylat->setText(sor.bizonylat);
    // Set as edit text, so a description that is not among the list items still shows.
    m_leiras->setEditText(sor.leiras);
    m_megjegyzes->setText(sor.megjegyzes);
    m_osszeg->setValue(sor.osszeg);
}

bool LedgerRowDialog::readRow(LedgerSor &sor, QDate &datum) const
{
    // Evaluation stops at the first refusal, so a bad date leaves the amount unread and only that
    // field is focused. The text fields are written into sor only after both checks pass.
    if (!m_datum->take(datum) || !m_osszeg->take(sor.osszeg))
        return false;
    sor.bizonylat = m_bizonylat->text();
    // The typed text, because the pick list neither inserts items nor completes inline.
    sor.leiras = m_leiras->currentText();
    sor.megjegyzes = m_megjegyzes->text();
    return true;
}

void LedgerRowDialog::finish(const std::function<bool()> &post)
{
    try {
        // False means post refused and has already told the user why, so the dialog just stays
        // open.
        if (!post())
            return;
    } catch (const Error &error) {
        // Nothing was stored; what the user typed stays in the dialog.
        ErrorBox(error.text());
        // Only Error is caught here; any other exception goes on to the caller.
        return;
    }
    accept();
}

} // namespace kalmira
