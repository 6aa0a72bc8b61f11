#pragma once

#include <QDialog>

class QAction;
class QMenu;
class QToolBar;

namespace kalmira {

class Database;
class DataGrid;
class PagedTableModel;
struct Felhasznalo;

// The list of the books' users, with new, edit and delete. Changes to the
// flags take effect at the users' next login.
class Tfrm_Felhasznalo : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_Felhasznalo(Database &db, QWidget *parent = nullptr);

    DataGrid *grid() const { return m_grid; }
    PagedTableModel *model() const { return m_model; }
    QMenu *popupMenu() const { return m_popup; }
    QAction *command(const QString &name) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildCommands();
    void edit(const Felhasznalo &user);
    void orderBy(int column);

    void aUjExecute();
    void aSzerkesztExecute();
    void aTorolExecute();

    Database &m_db;
    PagedTableModel *m_model;
    DataGrid *m_grid;
    QToolBar *m_toolBar;
    QMenu *m_popup;
};

// Shows the user list modally over the parent; returns when it is closed.
void OpenFelhasznalo(QWidget *parent, Database &db);

} // namespace kalmira
