/*
 * The start-up login dialog, plus Belepes, which first checks that the user table can be read and
 * then runs the dialog modally. OK and Új jelszó both go through check, which identifies the user
 * with Azonosit and, on success, copies that user's rights into Beall. m_admitted is set only by
 * OK, so changing a password does not admit anyone by itself and leaves the dialog open.
 */
#include "shell/ui/login_dialog.h"

#include "foundation/beall.h"
#include "foundation/database.h"
#include "foundation/prompt.h"
#include "foundation/ui/dialog_conventions.h"
#include "foundation/ui/password_edit.h"
#include "shell/users.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmira {

Tfrm_Login::Tfrm_Login(Database &db, QWidget *parent)
    : QDialog(parent), m_db(db), m_kod(new QLineEdit(this)), m_jelszo(new QLineEdit(this))
{
    setObjectName(QStringLiteral("frm_Login"));
    setWindowTitle(QStringLiteral("Belépés azonosítás"));
    m_kod->setObjectName(QStringLiteral("edFelhasznalo"));
    m_jelszo->setObjectName(QStringLiteral("edJelszo"));
    setStarredPassword(m_jelszo);
    m_kod->setMinimumWidth(180);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto *ujJelszo = new QPushButton(QStringLiteral("Új jelszó"), this);
    ujJelszo->setObjectName(QStringLiteral("btnUjJelszo"));
    auto *megsem = new QPushButton(QStringLiteral("Mégsem"), this);
    megsem->setObjectName(QStringLiteral("btnMegsem"));
    // No button becomes the default on focus, so Enter is handled by the dialog conventions
    // applied at the end of the constructor.
    for (QPushButton *button : {ok, ujJelszo, megsem})
        button->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Felhasználó"), m_kod);
    form->addRow(QStringLiteral("Jelszó"), m_jelszo);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(ujJelszo);
    buttons->addWidget(megsem);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(m_kod, m_jelszo);
    setTabOrder(m_jelszo, ok);
    setTabOrder(ok, ujJelszo);
    setTabOrder(ujJelszo, megsem);

    connect(ok, &QPushButton::clicked, this, &Tfrm_Login::okClicked);
    connect(ujJelszo, &QPushButton::clicked, this, &Tfrm_Login::ujJelszoClicked);
    connect(megsem, &QPushButton::clicked, this, &QDialog::reject);
    m_kod->setFocus();
    DialogConventions::apply(this, DialogConventions::EnterMovesFocus | DialogConventions::Centred);
}

std::optional<Felhasznalo> Tfrm_Login::check()
{
    const std::optional<Felhasznalo> user = Azonosit(m_db, m_kod->text(), m_jelszo->text());
    if (user)
        JogokAtvetele(*user, Beall);
    else
        HibaBox(QStringLiteral("Érvénytelen felhasználó, vagy jelszó"));
    return user;
}

// A failure of the storage leaves the dialog open for another try.
void Tfrm_Login::okClicked()
{
    try {
        // A storage error counts as not admitted.
        m_admitted = check().has_value();
    } catch (const Error &error) {
        m_admitted = false;
        ErrorBox(error.text());
    }
    if (m_admitted) {
        accept();
        return;
    }
    // Another try starts at the password, typed over as a whole.
    m_jelszo->setFocus();
    m_jelszo->selectAll();
}

void Tfrm_Login::ujJelszoClicked()
{
    try {
        // The typed code and password must admit the user before a new password is asked for; a
        // wrong pair shows its error inside check and stops here.
        const std::optional<Felhasznalo> user = check();
        if (!user)
            return;
        QString uj;
        // Cancelling either prompt ends the change with nothing written.
        if (!InputMaszk(QStringLiteral("Jelszó megadása"), QStringLiteral("Add meg az új jelszót"),
                        QString(), uj))
            return;
        if (uj.isEmpty()) {
            HibaBox(QStringLiteral("Az új jelszó nem lehet üres."));
            return;
        }
        QString ujra;
        if (!InputMaszk(QStringLiteral("Megerősítés"), QStringLiteral("Add újra az új jelszót"),
                        QString(), ujra))
            return;
        if (uj != ujra) {
            HibaBox(QStringLiteral("A megadott jelszavak nem egyezőek"));
            return;
        }
        // The password is written for the user just identified; any result but Done is reported as
        // the row having changed since it was read.
        if (JelszoValtoztatas(m_db, *user, uj) != UserWrite::Done) {
            HibaBox(changedMeanwhileText());
            return;
        }
        UzenetBox(QStringLiteral("Jelszó változtatás kész."));
    } catch (const Error &error) {
        ErrorBox(error.text());
    }
}

bool Belepes(QWidget *parent, Database &db)
{
    // The user table must be readable before anybody is asked anything.
    db.exec(QStringLiteral("SELECT COUNT(*) FROM felhasznalo"));
    Tfrm_Login login(db, parent);
    login.exec();
    // Closing the dialog or pressing Mégsem leaves m_admitted false.
    return login.admitted();
}

} // namespace kalmira
