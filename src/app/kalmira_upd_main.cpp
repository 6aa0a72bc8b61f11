/*
 * Starts the database maintenance application: it sets up Qt, resolves file locations from the
 * executable's folder, installs a widget-based prompt and shows the maintenance window.
 */
#include "foundation/locations.h"
#include "foundation/prompt.h"
#include "foundation/ui/application_setup.h"
#include "foundation/ui/widget_prompt.h"
#include "maintenance/ui/upd_main_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    kalmira::setUpApplication(app, "Kalmira - adatbázis karbantartás");
    kalmira::locations() = kalmira::resolveLocations(QCoreApplication::applicationDirPath());
    kalmira::WidgetPrompt prompt;
    kalmira::setPrompt(&prompt);

    kalmira::Tfrm_Upd_Main window;
    window.show();
    return app.exec();
}
