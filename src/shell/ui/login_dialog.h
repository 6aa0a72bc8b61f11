#pragma once

#include "shell/users.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

namespace kalmira {

class Database;

// The login at start-up: admits a user of the books by code and password,
// giving the run that user's rights, and lets a user change the password.
class Tfrm_Login : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_Login(Database &db, QWidget *parent = nullptr);

    // True once a user was admitted.
    bool admitted() const { return m_admitted; }

private:
    // The user the code and password typed admit, with the rights of the
    // run set from it; none, after telling so, when they admit nobody.
    std::optional<Felhasznalo> check();
    void okClicked();
    void ujJelszoClicked();

    Database &m_db;
    QLineEdit *m_kod;
    QLineEdit *m_jelszo;
    bool m_admitted = false;
};

// Shows the login over the parent; true when a user was admitted, false when
// it was cancelled or closed, and the program is to end. A user table that
// cannot be read is thrown as Error before the dialog shows.
bool Belepes(QWidget *parent, Database &db);

} // namespace kalmira
