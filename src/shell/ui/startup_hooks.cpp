#include "shell/ui/startup_hooks.h"

#include "foundation/beall.h"

namespace kalmira {

bool ShowLogin(QWidget *, Database &)
{
    // Until users can log in, a start that asks for login has the rights of
    // one that does not: ticking the box must not lock anyone out.
    Beall.rendszergazda = true;
    Beall.torzsszerkeszt = true;
    return true;
}

void ShowSplash(QWidget *) {}

} // namespace kalmira
