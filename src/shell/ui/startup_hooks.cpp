/*
 * Forwards ShowLogin to Belepes and ShowSplash to ShowLogo, passing the arguments and the result
 * unchanged.
 */
#include "shell/ui/startup_hooks.h"

#include "shell/ui/login_dialog.h"
#include "shell/ui/logo_window.h"

namespace kalmira {

bool ShowLogin(QWidget *parent, Database &db)
{
    return Belepes(parent, db);
}

void ShowSplash(QWidget *parent)
{
    ShowLogo(parent);
}

} // namespace kalmira
