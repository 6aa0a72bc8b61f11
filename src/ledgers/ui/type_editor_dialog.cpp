/*
 * Builds the editor of one catalogue type from the table description its side names, and on OK
 * reads the form back into a copy of the type, stores it and only then keeps it. The constructor
 * takes each field's format, size and title from schema::table(oldal.typeTable), so the form
 * follows the schema. The two subclasses only choose the side. accept checks the three rate boxes
 * in order, then hands the row to TipusMentes. Either refusal shows kRefused with the reason and
 * leaves the dialog open with the input as typed.
 */
#include "ledgers/ui/type_editor_dialog.h"

#include "foundation/database.h"
#include "foundation/prompt.h"
#include "foundation/ui/amount_edit.h"
#include "foundation/ui/dialog_conventions.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace kalmira {
namespace {

// Heads every refusal message; the specific reason is appended after its line break.
const QString kRefused = QStringLiteral("Hiányos, vagy hibás adatmegadás\r\n");

// A rate box with the field's display format, an object name to find it by, and the type's current
// value.
AmountEdit *rateEdit(const schema::Field &field, const Osszeg &value, const char *name,
                     QWidget *parent)
{
    auto *edit = new AmountEdit(field.format, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setValue(value);
    return edit;
}

} // namespace

TypeEditorDialog::TypeEditorDialog(Database &db, const KotelezettsegOldal &oldal,
                                   const Tipus &tipus, QWidget *parent)
    : QDialog(parent), m_db(db), m_oldal(oldal), m_tipus(tipus)
{
    setObjectName(oldal.typeEditorObjectName);
    setWindowTitle(oldal.typeEditorCaption);
    const schema::Table &table = schema::table(oldal.typeTable);
    // The lookup result is dereferenced, so the side's type table must hold mertek, csokkmertek,
    // novmertek and the side's name field.
    const auto field = [&](const QString &name) { return *table.field(name); };
    m_nev = new QLineEdit(tipus.nev, this);
    m_nev->setObjectName(QStringLiteral("edNev"));
    // The name box accepts no more characters than the column's size.
    m_nev->setMaxLength(field(oldal.typeNameField).size);
    m_mertek = rateEdit(field(QStringLiteral("mertek")), tipus.mertek, "edMertek", this);
    m_csokkmertek =
        rateEdit(field(QStringLiteral("csokkmertek")), tipus.csokkmertek, "edCsokkmertek", this);
    m_novmertek =
        rateEdit(field(QStringLiteral("novmertek")), tipus.novmertek, "edNovmertek", this);
    m_fix = new QCheckBox(QStringLiteral("Fix?"), this);
    m_fix->setObjectName(QStringLiteral("cbFix"));
    // The flag is kept as text: only "I" checks the box, and any other value leaves it unchecked;
    // accept writes back "I" or "N".
    m_fix->setChecked(tipus.fix == QLatin1String("I"));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btnOk"));
    m_megsem = new QPushButton(QStringLiteral("Mégsem"), this);
    m_megsem->setObjectName(QStringLiteral("btnMegsem"));
    // Neither button becomes the default when it has focus, so Enter does not press OK through it.
    m_ok->setAutoDefault(false);
    m_megsem->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(field(oldal.typeNameField).title(), m_nev);
    form->addRow(field(QStringLiteral("mertek")).title(), m_mertek);
    form->addRow(field(QStringLiteral("csokkmertek")).title(), m_csokkmertek);
    form->addRow(field(QStringLiteral("novmertek")).title(), m_novmertek);
    form->addRow(QString(), m_fix);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_megsem);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // SetFixedSize holds the dialog at the layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_nev->setMinimumWidth(200);

    connect(m_ok, &QPushButton::clicked, this, &TypeEditorDialog::accept);
    connect(m_megsem, &QPushButton::clicked, this, &TypeEditorDialog::reject);
    DialogConventions::apply(this, DialogConventions::EnterMovesFocus);
}

void TypeEditorDialog::accept()
{
    // Works on a copy, so a refused save leaves m_tipus, and with it tipus(), unchanged.
    Tipus edited = m_tipus;
    edited.nev = m_nev->text();
    edited.fix = m_fix->isChecked() ? QStringLiteral("I") : QStringLiteral("N");
    const std::pair<AmountEdit *, Osszeg *> numbers[] = {
        {m_mertek, &edited.mertek},
        {m_csokkmertek, &edited.csokkmertek},
        {m_novmertek, &edited.novmertek},
    };
    // Rates are read in form order, and the first one that does not read takes focus. The rest are
    // not checked: with bad mertek and novmertek, only mertek is reported.
    for (const auto &[edit, value] : numbers) {
        if (!edit->read(*value)) {
            HibaBox(kRefused + amountRefusal());
            edit->setFocus();
            return;
        }
    }
    // An Error from storage is shown with its text and the dialog stays open; other exceptions
    // pass on to the caller.
    try {
        TipusMentes(m_db, m_oldal, edited);
    } catch (const Error &error) {
        HibaBox(kRefused + error.text());
        return;
    }
    // The edited row is kept only after storage accepted it, and only then does the dialog close.
    m_tipus = edited;
    QDialog::accept();
}

// The two subclasses differ only in the side they pass to the base constructor.
Tfrm_TorzsAdoTip_Szerkeszt::Tfrm_TorzsAdoTip_Szerkeszt(Database &db, const Tipus &tipus,
                                                       QWidget *parent)
    : TypeEditorDialog(db, KotelezettsegOldal::ado(), tipus, parent)
{
}

Tfrm_TorzsJarulekTip_Szerkeszt::Tfrm_TorzsJarulekTip_Szerkeszt(Database &db, const Tipus &tipus,
                                                               QWidget *parent)
    : TypeEditorDialog(db, KotelezettsegOldal::jarulek(), tipus, parent)
{
}

} // namespace kalmira
