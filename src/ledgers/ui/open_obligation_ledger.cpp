/*
 * Opens the ledger of one obligation type through the window host, with at most one window per
 * side and type. open looks the window up by object name and type: an existing one is raised and
 * refreshed, otherwise showSingle builds a new one. The two command entry points first let the
 * user pick the type in its catalogue, and show any Error in a box.
 */
#include "ledgers/ui/open_obligation_ledger.h"

#include "foundation/database.h"
#include "foundation/prompt.h"
#include "foundation/ui/window_host.h"
#include "ledgers/ui/obligation_ledger_window.h"
#include "ledgers/ui/type_catalogue_window.h"

namespace kalmira {
namespace {

template <typename Window>
Window *open(const LedgerContext &context, int tipus, const KotelezettsegOldal &oldal,
             const QString &nev)
{
    // All windows of a side share this object name; the type is what tells them apart in the host.
    const QString &objectName = oldal.ledgerObjectName;
    const QString caption = oldal.ledgerCaption + nev;
    // qobject_cast gives null for a window of another class, so such a window counts as not found.
    if (auto *window = qobject_cast<Window *>(context.host.find(objectName, tipus))) {
        context.host.bringForward(window);
        window->refresh();
        return window;
    }
    // The factory lambda runs only when showSingle builds the window, so only a new window
    // receives the caption.
    return qobject_cast<Window *>(context.host.showSingle(objectName, tipus, [&] {
        auto *window = new Window(context, tipus);
        window->setWindowTitle(caption);
        return window;
    }));
}

} // namespace

Tfrm_Ado *OpenAdo(const LedgerContext &context, int adotip, const QString &nev)
{
    return open<Tfrm_Ado>(context, adotip, KotelezettsegOldal::ado(), nev);
}

Tfrm_Jarulek *OpenJarulek(const LedgerContext &context, int jarulektip, const QString &nev)
{
    return open<Tfrm_Jarulek>(context, jarulektip, KotelezettsegOldal::jarulek(), nev);
}

void aAdoExecute(QWidget *parent, const LedgerContext &context)
{
    try {
        QString nev;
        // Starting at -1 and getting -1 back: the catalogue was closed and no ledger opens.
        const int tipus = ChooseAdoTip(parent, context.db, -1, nev);
        if (tipus != -1)
            OpenAdo(context, tipus, nev);
    } catch (const Error &error) {
        ErrorBox(error.text());
    }
}

void aJarulekExecute(QWidget *parent, const LedgerContext &context)
{
    try {
        QString nev;
        const int tipus = ChooseJarulekTip(parent, context.db, -1, nev);
        if (tipus != -1)
            OpenJarulek(context, tipus, nev);
    } catch (const Error &error) {
        ErrorBox(error.text());
    }
}

} // namespace kalmira
