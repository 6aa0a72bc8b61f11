/*
 * Edits one tax or contribution obligation. The KotelezettsegOldal passed in picks which, and also
 * supplies the table, captions, base label and look. build creates and lays out the fields, and
 * load fills them from m_row, the dialog's own copy of the row. Számol reads the amounts and fills
 * the reducing, increasing and payable fields from FizetendoSzamitas. OK reads the date and
 * amounts back into m_row and stores it with KotelezettsegMentes, closing only if that succeeds.
 * EditKotelezettseg reads or creates the row, runs the matching dialog and returns the row's
 * sorszam.
 */
#include "ledgers/ui/obligation_edit_dialog.h"

#include "foundation/clock.h"
#include "foundation/database.h"
#include "foundation/display_format.h"
#include "foundation/prompt.h"
#include "foundation/ui/amount_edit.h"
#include "foundation/ui/date_field.h"
#include "foundation/ui/dialog_conventions.h"
#include "foundation/ui/icons.h"
#include "ledgers/ledger_row.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace kalmira {
namespace {

// A field shown for information only: it takes neither the focus nor input.
template <typename Widget> Widget *readOnly(Widget *widget)
{
    // A line edit becomes read-only. Any other widget, such as a check box, ignores the mouse
    // instead, so a click cannot toggle it while it still looks enabled.
    widget->setFocusPolicy(Qt::NoFocus);
    if constexpr (std::is_base_of_v<QLineEdit, Widget>)
        widget->setReadOnly(true);
    else
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    return widget;
}

template <typename Widget> Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

ObligationEditDialog::ObligationEditDialog(Database &db, const KotelezettsegOldal &oldal,
                                           const Kotelezettseg &row, bool uj, QWidget *parent)
    : QDialog(parent), m_db(db), m_oldal(oldal), m_row(row), m_uj(uj)
{
    // The object name and title come from the obligation side, so the tax and contribution dialogs
    // differ only through oldal.
    setObjectName(oldal.editorObjectName);
    setWindowTitle(oldal.editorCaption);
    // build must come first because load writes into the fields it creates.
    build();
    load();
    // The Enter convention is applied after all fields exist.
    DialogConventions::apply(this, DialogConventions::EnterMovesFocus);
}

void ObligationEditDialog::build()
{
    m_esedekes = named(new DateField(this), "dtEsedekes");
    const schema::Table &table = schema::table(m_oldal.table);
    const auto amountEdit = [&](const char *field, const char *name) {
        // Each amount field takes the format of its own column. The field pointer is used at once,
        // so the table must have all five columns.
        return named(new AmountEdit(table.field(QString::fromLatin1(field))->format, this), name);
    };
    m_adoalap = amountEdit("adoalap", "edAdoalap");
    m_mertek = amountEdit("mertek", "edMertek");
    m_szamol = named(new QToolButton(this), "btnSzamol");
    m_szamol->setIcon(kalmiraIcon(IconRole::Calculate));
    m_szamol->setToolTip(QStringLiteral("Számol"));
    m_csokkento = amountEdit("csokkento", "edCsokkento");
    m_novelo = amountEdit("novelo", "edNovelo");
    m_fizetendo = amountEdit("fizetendo", "edFizetendo");
    m_sorszam = readOnly(named(new QLineEdit(this), "edSorszam"));
    m_megfizetve =
        readOnly(named(new QCheckBox(QStringLiteral("megfizetve"), this), "cbMegfizetve"));
    m_datKifizet = readOnly(named(new QLineEdit(this), "edDatKifizet"));
    m_bevallva = readOnly(named(new QCheckBox(QStringLiteral("bevallva"), this), "cbBevallva"));
    m_datBevall = readOnly(named(new QLineEdit(this), "edDatBevall"));
    m_ok = named(new QPushButton(QStringLiteral("OK"), this), "btnOk");
    m_megsem = named(new QPushButton(QStringLiteral("Mégsem"), this), "btnMegsem");
    // No default button: Enter in a field moves on, and presses OK only once
    // OK has the focus.
    m_ok->setAutoDefault(false);
    m_megsem->setAutoDefault(false);

    // Only the base and payable amounts get the large bold font.
    if (m_oldal.largeAmounts) {
        QFont large(QStringLiteral("Arial"));
        large.setPixelSize(15);
        large.setBold(true);
        m_adoalap->setFont(large);
        m_fizetendo->setFont(large);
    }
    // Unless the base is to be highlighted, the focused base field keeps the plain base colour
    // instead of the style's focus colour.
    if (!m_oldal.baseHighlighted)
        m_adoalap->setStyleSheet(
            QStringLiteral("QLineEdit:focus { background-color: palette(base); }"));

    auto *grid = new QGridLayout;
    const auto label = [this](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    // Columns 0 to 2 hold the amounts and the Számol button; column 3 is a gap at least 12 px
    // wide; column 4 holds the due date and the paid and filed states.
    grid->addWidget(label(QStringLiteral("sorszám"), m_sorszam), 0, 0);
    grid->addWidget(m_sorszam, 0, 1);
    grid->addWidget(label(QStringLiteral("esedékes"), m_esedekes), 0, 3);
    grid->addWidget(m_esedekes, 0, 4);
    grid->addWidget(label(m_oldal.baseLabel, m_adoalap), 1, 0);
    grid->addWidget(m_adoalap, 1, 1);
    grid->addWidget(label(QStringLiteral("mérték"), m_mertek), 2, 0);
    grid->addWidget(m_mertek, 2, 1);
    grid->addWidget(m_szamol, 2, 2);
    grid->addWidget(label(QStringLiteral("csökkentő"), m_csokkento), 3, 0);
    grid->addWidget(m_csokkento, 3, 1);
    grid->addWidget(label(QStringLiteral("növelő"), m_novelo), 4, 0);
    grid->addWidget(m_novelo, 4, 1);
    grid->addWidget(label(QStringLiteral("fizetendő"), m_fizetendo), 5, 0);
    grid->addWidget(m_fizetendo, 5, 1);
    grid->addWidget(m_megfizetve, 1, 4);
    grid->addWidget(m_datKifizet, 2, 4);
    grid->addWidget(m_bevallva, 3, 4);
    grid->addWidget(m_datBevall, 4, 4);
    grid->setColumnMinimumWidth(3, 12);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_megsem);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    // The dialog keeps its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The order chain leaves out the read-only number, dates and check boxes, since they take no
    // focus.
    setTabOrder(m_esedekes, m_adoalap);
    setTabOrder(m_adoalap, m_mertek);
    setTabOrder(m_mertek, m_szamol);
    setTabOrder(m_szamol, m_csokkento);
    setTabOrder(m_csokkento, m_novelo);
    setTabOrder(m_novelo, m_fizetendo);
    setTabOrder(m_fizetendo, m_ok);
    setTabOrder(m_ok, m_megsem);

    connect(m_szamol, &QToolButton::clicked, this, &ObligationEditDialog::szamol);
    // OK goes to this class's accept override, which stores the row before closing.
    connect(m_ok, &QPushButton::clicked, this, &ObligationEditDialog::accept);
    connect(m_megsem, &QPushButton::clicked, this, &ObligationEditDialog::reject);
}

void ObligationEditDialog::load()
{
    // A row without a valid due date opens on today's date.
    m_esedekes->setDate(m_row.dat_esedekes.isValid() ? m_row.dat_esedekes : Clock::today());
    m_adoalap->setValue(m_row.adoalap);
    m_mertek->setValue(m_row.mertek);
    m_csokkento->setValue(m_row.csokkento);
    m_novelo->setValue(m_row.novelo);
    m_fizetendo->setValue(m_row.fizetendo);
    m_sorszam->setText(QString::number(m_row.sorszam));
    m_megfizetve->setChecked(m_row.fizetve());
    // An invalid payment or filing date gives an empty string, so the field is left blank.
    m_datKifizet->setText(m_row.dat_kifizet.toString(QString::fromLatin1(DisplayDateFormat)));
    m_bevallva->setChecked(m_row.bevallott());
    m_datBevall->setText(m_row.dat_bevall.toString(QString::fromLatin1(DisplayDateFormat)));
    m_esedekes->setFocus();
}

bool ObligationEditDialog::readAmounts()
{
    const std::pair<AmountEdit *, Osszeg *> fields[] = {
        {m_adoalap, &m_row.adoalap},     {m_mertek, &m_row.mertek},
        {m_csokkento, &m_row.csokkento}, {m_novelo, &m_row.novelo},
        {m_fizetendo, &m_row.fizetendo},
    };
    // The fields are read in screen order; the first one that refuses stops the loop and makes the
    // whole read fail.
    for (const auto &[edit, value] : fields)
        if (!edit->take(*value))
            return false;
    return true;
}

void ObligationEditDialog::szamol()
{
    try {
        if (!readAmounts())
            return;
        // The result depends on the base, the rate and the values of the row's type; the row's
        // other amounts are not inputs.
        const Szamitas result = FizetendoSzamitas(m_row.adoalap, m_row.mertek,
                                                  TipusErtekei(m_db, m_oldal, m_row.tipus));
        m_csokkento->setValue(result.csokkento);
        m_novelo->setValue(result.novelo);
        m_fizetendo->setValue(result.fizetendo);
        // Focus moves to the first computed field so the result can be adjusted.
        m_csokkento->setFocus();
    } catch (const Error &error) {
        // An Error from the calculation is shown, and the fields stay as they were before the
        // calculation wrote to them.
        ErrorBox(error.text());
    }
}

// A refused row keeps the dialog open, so that nothing typed is lost.
void ObligationEditDialog::accept()
{
    QDate esedekes;
    // Both the date and the amounts must pass; the due date goes into m_row only after that.
    if (!m_esedekes->take(esedekes) || !readAmounts())
        return;
    m_row.dat_esedekes = esedekes;
    try {
        // m_uj is passed through, so storing can tell a new row from an edited one.
        KotelezettsegMentes(m_db, m_oldal, m_row, m_uj);
    } catch (const Error &error) {
        ErrorBox(error.text());
        return;
    }
    // Only a successful store closes the dialog with Accepted.
    QDialog::accept();
}

Tfrm_Szerkeszt_Ado::Tfrm_Szerkeszt_Ado(Database &db, const Kotelezettseg &row, bool uj,
                                       QWidget *parent)
    : ObligationEditDialog(db, KotelezettsegOldal::ado(), row, uj, parent)
{
}

Tfrm_Szerkeszt_Jarulek::Tfrm_Szerkeszt_Jarulek(Database &db, const Kotelezettseg &row, bool uj,
                                               QWidget *parent)
    : ObligationEditDialog(db, KotelezettsegOldal::jarulek(), row, uj, parent)
{
}

namespace {

template <typename Dialog>
std::optional<int> edit(QWidget *parent, Database &db, const Kotelezettseg &row, bool uj)
{
    Dialog dialog(db, row, uj, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The number is taken from the dialog's row after it was stored.
    return dialog.row().sorszam;
}

} // namespace

std::optional<int> EditKotelezettseg(QWidget *parent, Database &db, const KotelezettsegOldal &oldal,
                                     int tipus, const RowRef &row)
{
    // A row that is not stored means a new obligation of the given tipus, dated today.
    const bool uj = !row.isStored();
    const std::optional<Kotelezettseg> stored =
        uj ? UjKotelezettseg(db, oldal, tipus, Clock::today()) : KotelezettsegOlvas(db, oldal, row);
    // No row back means it could not be read or created; the error names the sorszam from the key.
    if (!stored)
        throw Error(changedMeanwhile(row.key.value(QStringLiteral("sorszam")).toInt()));
    // The contribution flag of the side picks which dialog is run.
    return oldal.contribution ? edit<Tfrm_Szerkeszt_Jarulek>(parent, db, *stored, uj)
                              : edit<Tfrm_Szerkeszt_Ado>(parent, db, *stored, uj);
}

} // namespace kalmira
