#pragma once

#include "ledgers/obligations.h"
#include "ledgers/ui/ledger_window.h"

#include <functional>
#include <optional>

namespace kalmira {

// A ledger of one tax or contribution type, a child of the main window's MDI
// area: the type's rows in a grid, with new, edit, delete with renumbering,
// declaration and payment with their undo, a period filter, print and HTML
// export. The type never changes for the life of the window.
class ObligationLedgerWindow : public LedgerWindow
{
    Q_OBJECT
public:
    int Tipus() const { return m_tipus; }
    const KotelezettsegOldal &oldal() const { return m_oldal; }

    // The number of the current row; empty in a window without rows.
    std::optional<int> currentSorszam() const;
    void selectSorszam(int sorszam);

protected:
    ObligationLedgerWindow(const LedgerContext &context, const KotelezettsegOldal &oldal,
                           LedgerOutputs::Register report, int tipus, QWidget *parent);

private:
    void buildCommands();
    void edit(bool uj);
    // Declaring and paying: on a row that has had the step, asks and undoes
    // it; else asks the date and performs it (false: cancelled).
    void toggleStep(bool (Kotelezettseg::*done)() const, const QString &undoQuestion,
                    void (*undo)(Database &, const KotelezettsegOldal &, const RowRef &),
                    const std::function<bool(const Kotelezettseg &, QDate)> &perform);
    void declare();
    void pay();

    const KotelezettsegOldal &m_oldal;
    LedgerOutputs::Register m_report;
    int m_tipus;
    QAction *m_szur = nullptr;
};

class Tfrm_Ado : public ObligationLedgerWindow
{
    Q_OBJECT
public:
    Tfrm_Ado(const LedgerContext &context, int adotip, QWidget *parent = nullptr);
};

class Tfrm_Jarulek : public ObligationLedgerWindow
{
    Q_OBJECT
public:
    Tfrm_Jarulek(const LedgerContext &context, int jarulektip, QWidget *parent = nullptr);
};

} // namespace kalmira
