#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace kalmira {

// The splash window of the start: the product picture, borderless and on
// top, centred on the desktop. It stays opaque for a second, then fades in
// steps of 21 ms and closes itself; it never holds up the main window.
class Tfrm_Logo : public QWidget
{
    Q_OBJECT
public:
    static constexpr int OpaqueMillis = 1000;
    static constexpr int FadeMillis = 21;
    static constexpr int FadeStep = 10;
    static constexpr int LastOpacity = 33; // at or below it the window closes

    explicit Tfrm_Logo(QWidget *parent = nullptr);

    // 255 is opaque.
    int opacity() const { return m_opacity; }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void Timer2Timer();

    QPixmap m_picture;
    QTimer m_timer1;
    QTimer m_timer2;
    int m_opacity = 255;
};

// Shows the splash over the main window and returns at once.
void ShowLogo(QWidget *parent);

} // namespace kalmira
