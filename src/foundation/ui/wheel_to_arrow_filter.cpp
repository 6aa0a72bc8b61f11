/*
 * Swallows each wheel event on a watched widget and sends one Up or Down key press in its place.
 */
#include "foundation/ui/wheel_to_arrow_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

namespace kalmira {

bool WheelToArrowFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    const auto *wheel = static_cast<QWheelEvent *>(event);
    // A zero or negative vertical delta gives Key_Down.
    const int key = wheel->angleDelta().y() > 0 ? Qt::Key_Up : Qt::Key_Down;
    // With no focused widget, the watched widget gets the key.
    QObject *target = QApplication::focusWidget() ? QApplication::focusWidget() : watched;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    return true;
}

} // namespace kalmira
