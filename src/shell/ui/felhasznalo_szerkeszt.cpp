/*
 * A modal editor for one user row: it loads the code, name and two flags from the given user,
 * checks the typed fields on OK and stores them through FelhasznaloMentes. The flags are kept as
 * "I" or "N", both when they are read into the check boxes and when they are written back. The
 * dialog's copy of the user is replaced only after a successful store, so a caller reading user()
 * after exec sees either the original user or the stored row.
 */
#include "shell/ui/felhasznalo_szerkeszt.h"

#include "foundation/database.h"
#include "foundation/prompt.h"
#include "foundation/schema.h"
#include "foundation/ui/dialog_conventions.h"
#include "foundation/ui/password_edit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmira {
namespace {

const QString kHianyos = QStringLiteral("Hiányos adat megadás");

// Turns a check box into the stored flag: "I" when it is checked, "N" otherwise.
QString flag(const QCheckBox *box)
{
    return box->isChecked() ? QStringLiteral("I") : QStringLiteral("N");
}

} // namespace

Tfrm_FelhasznaloSzerkeszt::Tfrm_FelhasznaloSzerkeszt(Database &db, const Felhasznalo &user,
                                                     QWidget *parent)
    : QDialog(parent), m_db(db), m_user(user), m_kod(new QLineEdit(user.felhasznalo, this)),
      m_rendszergazda(new QCheckBox(QStringLiteral("Rendszergazda"), this)),
      m_torzsszerkeszt(new QCheckBox(QStringLiteral("Törzsadat szerkesztés"), this)),
      m_nev(new QLineEdit(user.felhasznalo_nev, this)), m_jelszo(new QLineEdit(this)),
      m_jelszo2(new QLineEdit(this))
{
    setObjectName(QStringLiteral("frm_FelhasznaloSzerkeszt"));
    setWindowTitle(QStringLiteral("Felhasználó adatainak szerkesztése"));
    const schema::Table &table = schema::table(QStringLiteral("felhasznalo"));
    m_kod->setObjectName(QStringLiteral("edFelhasznalo"));
    // The code and name fields are limited to the field sizes in the felhasznalo table's schema.
    m_kod->setMaxLength(table.field(QStringLiteral("felhasznalo"))->size);
    m_rendszergazda->setObjectName(QStringLiteral("cbRendszergazda"));
    m_rendszergazda->setChecked(user.rendszergazda == QLatin1String("I"));
    m_torzsszerkeszt->setObjectName(QStringLiteral("cbTorzsszerkeszt"));
    m_torzsszerkeszt->setChecked(user.torzsszerkeszt == QLatin1String("I"));
    m_nev->setObjectName(QStringLiteral("edFelhasznaloNev"));
    m_nev->setMaxLength(table.field(QStringLiteral("felhasznalo_nev"))->size);
    m_jelszo->setObjectName(QStringLiteral("edJelszo"));
    m_jelszo2->setObjectName(QStringLiteral("edJelszo2"));
    setStarredPassword(m_jelszo);
    setStarredPassword(m_jelszo2);
    m_nev->setMinimumWidth(200);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto *megsem = new QPushButton(QStringLiteral("Mégsem"), this);
    megsem->setObjectName(QStringLiteral("btnMegsem"));
    // Neither button becomes the default when it takes focus, so Enter never presses OK on its
    // own.
    ok->setAutoDefault(false);
    megsem->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("kód"), m_kod);
    form->addRow(QString(), m_rendszergazda);
    form->addRow(QString(), m_torzsszerkeszt);
    form->addRow(QStringLiteral("felhasználó"), m_nev);
    form->addRow(QStringLiteral("Jelszó"), m_jelszo);
    form->addRow(QStringLiteral("Jelszó még egyszer"), m_jelszo2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(megsem);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QWidget *order[] = {m_kod, m_rendszergazda, m_torzsszerkeszt, m_nev, m_jelszo, m_jelszo2,
                        ok,    megsem};
    // Chains the tab order pairwise through the list: eight widgets give seven setTabOrder calls.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    connect(ok, &QPushButton::clicked, this, &Tfrm_FelhasznaloSzerkeszt::accept);
    connect(megsem, &QPushButton::clicked, this, &QDialog::reject);
    m_kod->setFocus();
    DialogConventions::apply(this, DialogConventions::EnterMovesFocus);
}

// Each refusal leaves the editor open with what was typed.
void Tfrm_FelhasznaloSzerkeszt::accept()
{
    const bool uj = !m_user.ref.isStored();
    const QString jelszo = m_jelszo->text();
    // Missing data means an empty code in every case, or an empty first password when the user is
    // new or only the second field was filled. For example, an existing user with the first field
    // empty and "x" in the second is refused as missing, while an existing user with both fields
    // empty passes and keeps the old password.
    if (m_kod->text().isEmpty() || (jelszo.isEmpty() && (uj || !m_jelszo2->text().isEmpty()))) {
        HibaBox(kHianyos);
        return;
    }
    // Both fields can be empty here only for an existing user; in every other case the two must
    // match exactly.
    if (jelszo != m_jelszo2->text()) {
        HibaBox(QStringLiteral("Hibás jelszó megadás"));
        return;
    }
    // The edits go into a copy, so m_user stays the original until the store succeeds.
    Felhasznalo edited = m_user;
    edited.felhasznalo = m_kod->text();
    edited.felhasznalo_nev = m_nev->text();
    edited.rendszergazda = flag(m_rendszergazda);
    edited.torzsszerkeszt = flag(m_torzsszerkeszt);
    UserWrite written;
    try {
        written = FelhasznaloMentes(m_db, edited, jelszo);
    } catch (const Error &error) {
        // A code that is taken, or the storage refusing the row.
        HibaBox(kHianyos + QStringLiteral("\r\n") + error.text());
        return;
    }
    // The row changed under the editor, so the editor closes as cancelled instead of staying open
    // with a stale copy.
    if (written == UserWrite::ChangedMeanwhile) {
        HibaBox(changedMeanwhileText());
        reject();
        return;
    }
    m_user = edited;
    QDialog::accept();
}

} // namespace kalmira
