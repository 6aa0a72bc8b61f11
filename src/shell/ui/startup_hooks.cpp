#include "shell/ui/startup_hooks.h"

#include "shell/ui/login_dialog.h"

namespace kalmira {

bool ShowLogin(QWidget *parent, Database &db)
{
    return Belepes(parent, db);
}

void ShowSplash(QWidget *) {}

} // namespace kalmira
