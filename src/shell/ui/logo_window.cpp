#include "shell/ui/logo_window.h"

#include "foundation/ui/dialog_conventions.h"

#include <QBitmap>
#include <QEvent>
#include <QPainter>

namespace kalmira {
namespace {

// The window's own colour, which is shown as transparent: the picture's
// rounded corners let the desktop through.
const QColor kTransparent(128, 128, 128);
const QSize kClientSize(400, 240);

} // namespace

Tfrm_Logo::Tfrm_Logo(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus),
      m_picture(kClientSize)
{
    setObjectName(QStringLiteral("frm_Logo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating); // the main window keeps the keyboard
    setFixedSize(kClientSize);

    m_picture.fill(kTransparent);
    QPainter painter(&m_picture);
    painter.drawPixmap(m_picture.rect(), QPixmap(QStringLiteral(":/pictures/kalmira.png")));
    painter.end();
    setMask(m_picture.createMaskFromColor(kTransparent, Qt::MaskInColor));

    m_timer1.setSingleShot(true);
    m_timer1.setTimerType(Qt::PreciseTimer);
    m_timer1.setInterval(OpaqueMillis);
    m_timer2.setInterval(FadeMillis);
    connect(&m_timer1, &QTimer::timeout, &m_timer2, qOverload<>(&QTimer::start));
    connect(&m_timer2, &QTimer::timeout, this, &Tfrm_Logo::Timer2Timer);
}

void Tfrm_Logo::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_timer1.isActive() && !m_timer2.isActive())
        m_timer1.start();
}

// A platform that activates every new window: the keyboard goes back to the
// main window at once.
void Tfrm_Logo::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && parentWidget())
        parentWidget()->activateWindow();
}

void Tfrm_Logo::Timer2Timer()
{
    m_opacity -= FadeStep;
    setWindowOpacity(m_opacity / 255.0);
    if (m_opacity <= LastOpacity) {
        m_timer2.stop();
        close();
    }
}

void Tfrm_Logo::paintEvent(QPaintEvent *)
{
    QPainter(this).drawPixmap(0, 0, m_picture);
}

void ShowLogo(QWidget *parent)
{
    auto *logo = new Tfrm_Logo(parent);
    centreOnDesktop(logo);
    logo->show();
}

} // namespace kalmira
