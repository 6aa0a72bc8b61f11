#pragma once

#include "ledgers/type_catalogue.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kalmira {

class AmountEdit;
class Database;

// The editor of one type of a catalogue. OK stores the type and closes; when
// a value is no number or the storage refuses the row it says why and stays
// open with everything as typed. Any other way out stores nothing.
class TypeEditorDialog : public QDialog
{
    Q_OBJECT
public:
    // The type as stored by OK (a new one with its key).
    const Tipus &tipus() const { return m_tipus; }

    void accept() override;

protected:
    TypeEditorDialog(Database &db, const KotelezettsegOldal &oldal, const Tipus &tipus,
                     QWidget *parent);

private:
    Database &m_db;
    const KotelezettsegOldal &m_oldal;
    Tipus m_tipus;
    QLineEdit *m_nev;
    AmountEdit *m_mertek;
    AmountEdit *m_csokkmertek;
    AmountEdit *m_novmertek;
    QCheckBox *m_fix;
    QPushButton *m_ok;
    QPushButton *m_megsem;
};

class Tfrm_TorzsAdoTip_Szerkeszt : public TypeEditorDialog
{
    Q_OBJECT
public:
    Tfrm_TorzsAdoTip_Szerkeszt(Database &db, const Tipus &tipus, QWidget *parent = nullptr);
};

class Tfrm_TorzsJarulekTip_Szerkeszt : public TypeEditorDialog
{
    Q_OBJECT
public:
    Tfrm_TorzsJarulekTip_Szerkeszt(Database &db, const Tipus &tipus, QWidget *parent = nullptr);
};

} // namespace kalmira
