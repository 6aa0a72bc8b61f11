#pragma once

#include "foundation/database.h"
#include "foundation/presence_mark.h"
#include "ledgers/ui/ledger_context.h"
#include "shell/ui/command_hooks.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;

namespace kalmira {

class MainActions;
class MdiChildren;
class ProgramOutputs;

// The main window: owns the connection to the books and the MDI area of the
// ledger windows. Creating it runs the start-up, closing it the shutdown.
// Its commands are defined in MainActions and carried out in main_commands.cpp.
class Tfrm_Main : public QMainWindow
{
    Q_OBJECT
public:
    explicit Tfrm_Main(QWidget *parent = nullptr);
    ~Tfrm_Main() override;

    Database &database() { return m_db; }
    QMdiArea *mdiArea() const { return m_mdi; }
    // False when the login was refused and the program is to end.
    bool admitted() const { return m_admitted; }
    // False when the start could not open the books or load their settings:
    // the connection is closed, no ledger opens and nothing is written.
    bool booksLoaded() const { return m_booksLoaded; }

    void DisplayHint(const QString &hint);
    QString hintText() const;

    // The command of that name ("aBevetel").
    QAction *command(const QString &name) const;
    MdiChildren &children() const { return *m_children; }
    // What the ledger windows opened from here work with.
    LedgerContext ledgerContext();
    CommandHooks &hooks() { return m_hooks; }
    // Enables the commands that can run: those whose window exists in this
    // version (their hook is set) and, when the books could not be opened,
    // only those that do not work on the books. Call it after changing hooks.
    void updateCommands();
    QMenu *windowMenu() const { return m_windowMenu; }

    // Beall.BetuMeret on the main window and on every open ledger window.
    void applyFontSize();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    bool FormClose();
    void buildStatusBar();
    void buildCommands();
    void childWindowsChanged();

    // Command handlers, in main_commands.cpp.
    void connectCommands();
    bool hasRight(bool right);
    void runReport(const CommandHooks::Report &report);
    void aBevetelExecute();
    void aKiadasExecute();
    void aFelhasznaloExecute();
    void aSQLExecute();
    void aArchivExecute();
    void aBeallitExecute();
    void aBetuNovelExecute();
    void aBetuCsokkentExecute();

    Database m_db{QStringLiteral("Ostrel")};
    PresenceMark m_presence;
    QMdiArea *m_mdi;
    MainActions *m_actions = nullptr;
    MdiChildren *m_children = nullptr;
    QMenu *m_windowMenu = nullptr;
    CommandHooks m_hooks;
    std::unique_ptr<ProgramOutputs> m_outputs;
    QLabel *m_panels[3] = {};
    bool m_admitted = true;
    bool m_booksLoaded = false;
    bool m_shown = false;
};

} // namespace kalmira
