#pragma once

#include "foundation/books_location.h"
#include "shell/settings_store.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kalmira {

class Database;
class DateField;
class MaskedEdit;

// The settings of this installation (Beall, written to Kalmira.ini at close)
// and of the firm (the beallit row) on three tabs. OK writes both; Mégsem
// leaves both as they were.
class Tfrm_Beallit : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_Beallit(Database &db, QWidget *parent = nullptr);
    void accept() override;

private:
    QWidget *buildAltalanos();
    QWidget *buildAdoAdatok();
    QWidget *buildCegAdatok();
    QWidget *buildKiszolgalo(QWidget *page);
    QPushButton *browseButton(QLineEdit *field, const char *name);
    void fill();
    void showBooksPlace();
    int pageOf(QWidget *field) const;
    // The row and where the books are as the fields give them; false (after
    // telling the user) when a field does not convert.
    bool readRow(BeallitRow &row, BooksLocation &books);
    bool readBooksLocation(BooksLocation &books);
    bool refuse(QWidget *field, const QString &text);

    Database &m_db;
    BeallitRow m_row;
    QTabWidget *PageControl1;
    QCheckBox *cbTeljesKep;
    QCheckBox *cbVanbelep;
    QComboBox *cbMotor;
    QWidget *pnlUtvonal;
    QWidget *pnlKiszolgalo;
    QLineEdit *eUtvonal;
    QLineEdit *eKiszolgalo;
    QLineEdit *ePort;
    QLineEdit *eAdatbazisNev;
    QLineEdit *eFelhasznalo;
    QLineEdit *eMentesUtvonal;
    QLineEdit *eHtmlUt;
    QLineEdit *eEvaszorzo;
    QComboBox *cbEva;
    QComboBox *cbTarsasagi;
    QLineEdit *eCegnev;
    MaskedEdit *eAdoszam;
    DateField *eTevkezd;
};

// The settings command's dialog: shows it modally and keeps or discards the
// changes. Storage failures come as Error.
void EditBeallit(QWidget *parent, Database &db);

} // namespace kalmira
