#pragma once

#include "shell/users.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace kalmira {

class Database;

// The editor of one user of the user list. The password fields start empty;
// an existing user left with both empty keeps the password. OK stores the
// user; the row is not touched before.
class Tfrm_FelhasznaloSzerkeszt : public QDialog
{
    Q_OBJECT
public:
    Tfrm_FelhasznaloSzerkeszt(Database &db, const Felhasznalo &user, QWidget *parent = nullptr);

    // The user as stored by OK.
    const Felhasznalo &user() const { return m_user; }

    void accept() override;

private:
    Database &m_db;
    Felhasznalo m_user;
    QLineEdit *m_kod;
    QCheckBox *m_rendszergazda;
    QCheckBox *m_torzsszerkeszt;
    QLineEdit *m_nev;
    QLineEdit *m_jelszo;
    QLineEdit *m_jelszo2;
};

} // namespace kalmira
