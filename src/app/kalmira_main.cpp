/*
 * Starts the main bookkeeping application: it sets up Qt, resolves file locations from the
 * executable's folder, installs a widget-based prompt that shows the print-choice question as a
 * dialog, converts wheel events and opens the main window unless it declines admission.
 */
#include "foundation/locations.h"
#include "foundation/prompt.h"
#include "foundation/ui/application_setup.h"
#include "foundation/ui/wheel_to_arrow_filter.h"
#include "foundation/ui/widget_prompt.h"
#include "reports/ui/nyom_valaszt_dialog.h"
#include "shell/ui/main_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    kalmira::setUpApplication(app, "Kalmira");
    kalmira::locations() = kalmira::resolveLocations(QCoreApplication::applicationDirPath());
    kalmira::WidgetPrompt prompt;
    // The dialog is parented to whichever window is active when the question is asked, not when
    // the handler is set.
    prompt.setHandler(kalmira::Ask::NyomValaszt, [](const kalmira::Question &question) {
        return kalmira::Tfrm_NyomValaszt::ask(question, QApplication::activeWindow());
    });
    // The prompt is a local of main, so the pointer handed over stays valid until the event loop
    // ends.
    kalmira::setPrompt(&prompt);
    app.installEventFilter(new kalmira::WheelToArrowFilter(&app));

    kalmira::Tfrm_Main window;
    // A window that does not admit the user ends the program with code 0 before any event loop
    // runs.
    if (!window.admitted())
        return 0;
    window.show();
    return app.exec();
}
