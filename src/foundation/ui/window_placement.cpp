#include "foundation/ui/window_placement.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace kalmira {
namespace {

// Asked of the platform window: the widget's own frame is brought up to date
// only by its next move or resize, which the framing need not cause.
QMargins frameOf(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// Fits the window once its frame is known. The window manager frames the
// window a moment after it is shown, with no event of its own to tell it:
// the fitter looks on the window's first moves and activations and a few
// times a second, and gives up after two seconds (no frame at all).
class FrameFitter final : public QObject
{
public:
    FrameFitter(QWidget *window, const QRect &work)
        : QObject(window), m_window(window), m_work(work)
    {
        m_timer.setInterval(50);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (fit() || ++m_ticks >= 40)
                done();
        });
    }

    void start()
    {
        m_window->installEventFilter(this);
        m_timer.start();
    }

    // True when the frame was known and the window is fitted.
    bool fit()
    {
        if (!m_window->isVisible())
            return false;
        const QMargins frame = frameOf(m_window);
        if (frame.isNull())
            return false;
        const QRect inner = innerInside(m_window->geometry(), frame, m_work);
        if (inner != m_window->geometry())
            m_window->setGeometry(inner);
        return true;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
             event->type() == QEvent::WindowActivate) &&
            fit())
            done();
        return QObject::eventFilter(watched, event);
    }

private:
    void done()
    {
        m_timer.stop();
        m_window->removeEventFilter(this);
        deleteLater();
    }

    QWidget *m_window;
    QRect m_work;
    QTimer m_timer;
    int m_ticks = 0;
};

} // namespace

QRect innerInside(const QRect &inner, const QMargins &frame, const QRect &work)
{
    QRect outer = inner.marginsAdded(frame);
    outer.setWidth(std::min(outer.width(), work.width()));
    outer.setHeight(std::min(outer.height(), work.height()));
    outer.moveLeft(std::clamp(outer.left(), work.left(), work.right() - outer.width() + 1));
    outer.moveTop(std::clamp(outer.top(), work.top(), work.bottom() - outer.height() + 1));
    return outer.marginsRemoved(frame);
}

void placeInside(QWidget *window, const QRect &inner, const QRect &work)
{
    window->setGeometry(inner);
    auto *fitter = new FrameFitter(window, work);
    if (fitter->fit())
        delete fitter;
    else
        fitter->start();
}

} // namespace kalmira
