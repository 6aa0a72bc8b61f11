/*
 * Prepares the application once at start: Hungarian as the default locale, Qt's own Hungarian
 * texts when their translation loads, the title, resources and window icon, a tooltip colour, and
 * a wait cursor tied to Database's busy signal.
 */
#include "foundation/ui/application_setup.h"

#include "foundation/database.h"
#include "foundation/prompt.h"
#include "foundation/ui/icons.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QToolTip>
#include <QTranslator>

namespace kalmira {

void setUpApplication(QApplication &app, const char *title)
{
    const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    QLocale::setDefault(hungarian);
    auto *translator = new QTranslator(&app);
    // When no file matches, the translator is left uninstalled; as a child of app it is freed with
    // it.
    if (translator->load(hungarian, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);

    // applicationTitle() returns a reference, set here before the application name is copied from
    // it.
    applicationTitle() = QString::fromUtf8(title);
    QApplication::setApplicationName(applicationTitle());
    loadResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kalmira.png")));

    QPalette hints = QToolTip::palette();
    hints.setColor(QPalette::ToolTipBase, QColor(255, 218, 181));
    QToolTip::setPalette(hints);
    installWaitCursor();
}

void installWaitCursor()
{
    Database::setBusyObserver([](bool waiting) {
        if (waiting) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            // The window thread is held by the wait: the cursor must reach
            // the window system now, not at the next turn of the event loop.
            QGuiApplication::sync();
        } else {
            QApplication::restoreOverrideCursor();
        }
    });
}

} // namespace kalmira
