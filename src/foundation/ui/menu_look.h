#pragma once

#include <QColor>
#include <QProxyStyle>

class QWidget;

namespace kalmira {

// The program's own flat look of its menus: items on light grey with a cream
// strip for the icons, the hot item in tan framed in grey, thin grey
// separators, and each item 50 pixels wider and 4 taller than the
// platform's. Everything else is drawn by the platform's style.
class MenuLook : public QProxyStyle
{
    Q_OBJECT
public:
    static inline const QColor Highlight{222, 170, 141};
    static inline const QColor Frame{128, 128, 128}; // also the text of a disabled item
    static inline const QColor Strip{255, 251, 240}; // also a checked item
    static inline const QColor Plain{238, 238, 238};
    static inline const QColor Separator{162, 162, 162};
    static constexpr int StripWidth = 19;
    static constexpr QSize Growth{50, 4};

    // The one look all windows share.
    static MenuLook *instance();

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;

private:
    MenuLook();
    void drawMenuItem(const QStyleOption *option, QPainter *painter) const;
    void drawMenuBarItem(const QStyleOption *option, QPainter *painter) const;
};

// Gives the window's menu bar and every menu it holds (its context menus,
// the bar's drop-down menus) the program's look; called once its menus exist.
void SetMenuRajzol(QWidget *window);

} // namespace kalmira
