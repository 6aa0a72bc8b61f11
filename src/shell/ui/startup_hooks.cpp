#include "shell/ui/startup_hooks.h"

#include "shell/ui/logo_window.h"

namespace kalmira {

bool ShowLogin(QWidget *, Database &)
{
    return true;
}

void ShowSplash(QWidget *parent)
{
    ShowLogo(parent);
}

} // namespace kalmira
