/*
 * Paints menus and the menu bar in a fixed flat palette by overriding the few style hooks that
 * draw them, and leaves everything else to the base style through QProxyStyle. drawControl routes
 * menu items and bar items to drawMenuItem and drawMenuBarItem, drawPrimitive fills the panels and
 * the frame, and pixelMetric and sizeFromContents set the frame width and enlarge each item so
 * that the painting has room. One instance, parented to the application, is shared; SetMenuRajzol
 * gives it only to the menu bars and menus a window holds when it is called.
 */
#include "foundation/ui/menu_look.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace kalmira {
namespace {

// A caption as shown: an accelerator "&" is dropped, "&&" stands for "&".
QString withoutAccelerators(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            shown += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == u'&') {
            shown += u'&';
            ++i;
        }
    }
    return shown;
}

// The grey outline along the inside of the rectangle.
void outline(QPainter *painter, const QRect &rect, const QColor &colour)
{
    painter->setPen(colour);
    painter->setBrush(Qt::NoBrush);
    // A one-pixel pen's rectangle reaches a pixel past the right and bottom edges, so shrinking by
    // one keeps the outline inside.
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
}

} // namespace

MenuLook::MenuLook() : QProxyStyle(nullptr) {}

MenuLook *MenuLook::instance()
{
    static MenuLook *look = [] {
        auto *created = new MenuLook;
        // Parented to the application, the style is deleted with it; the static makes every call
        // return the same object.
        created->setParent(qApp);
        return created;
    }();
    return look;
}

void MenuLook::drawMenuItem(const QStyleOption *option, QPainter *painter) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!item)
        return;
    const QRect rect = item->rect;
    const bool hot = item->state & State_Selected;
    const bool checked = item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked;
    const bool enabled = item->state & State_Enabled;
    painter->save();
    int offset = 0;
    if (hot) {
        painter->fillRect(rect, Highlight);
        outline(painter, rect, Frame);
        // The icon of the hot item is drawn one pixel up and to the left.
        offset = -1;
    } else {
        // Otherwise the item is light grey, or cream when checked, and the icon strip is painted
        // over its left 19 pixels.
        painter->fillRect(rect, checked ? Strip : Plain);
        painter->fillRect(QRect(rect.left(), rect.top(), StripWidth, rect.height()), Strip);
    }

    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        // A separator is a one-pixel line across the middle, inset 2 pixels at each side, and
        // draws nothing else.
        const int y = rect.top() + rect.height() / 2;
        painter->fillRect(QRect(rect.left() + 2, y, rect.width() - 4, 1), Separator);
        painter->restore();
        return;
    }

    // The item's text carries its shortcut after a tab: "&Open\tCtrl+O" gives the caption "Open"
    // and the shortcut "Ctrl+O"; with no tab the shortcut is empty.
    const QStringList parts = item->text.split(u'\t');
    const QString caption = withoutAccelerators(parts.value(0));
    const QString shortcut = parts.value(1);
    painter->setFont(item->font);
    painter->setPen(enabled ? item->palette.color(QPalette::Active, QPalette::Text) : Frame);
    const QFontMetrics metrics(item->font);
    const int textTop = rect.top() + 4;
    // Captions start 22 pixels in, past the 19-pixel strip; drawText takes the baseline, hence the
    // ascent added to the top.
    painter->drawText(QPoint(rect.left() + 22, textTop + metrics.ascent()), caption);
    // The shortcut is right-aligned 4 pixels in from the item's right edge.
    if (!shortcut.isEmpty())
        painter->drawText(QPoint(rect.right() + 1 - metrics.horizontalAdvance(shortcut) - 4,
                                 textTop + metrics.ascent()),
                          shortcut);

    // The 16-pixel icon square sits 2 pixels inside the item's corner, moved by offset when hot.
    const QRect iconRect(rect.left() + 2 + offset, rect.top() + 2 + offset, 16, 16);
    if (!item->icon.isNull()) {
        // A disabled item still shows its picture as it is.
        item->icon.paint(painter, iconRect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    } else if (checked) {
        // A checked item without a picture gets a tick in the strip.
        QPen tick(enabled ? item->palette.color(QPalette::Active, QPalette::Text) : Frame, 2);
        painter->setPen(tick);
        painter->setRenderHint(QPainter::Antialiasing);
        // With the square's corner at (2, 2), the tick runs through (6, 10), (9, 13) and (14, 7).
        const QPointF points[] = {iconRect.topLeft() + QPointF(4, 8),
                                  iconRect.topLeft() + QPointF(7, 11),
                                  iconRect.topLeft() + QPointF(12, 5)};
        painter->drawPolyline(points, 3);
    }
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        // A copy of the option carries the state and palette to the arrow, with only its rect
        // moved to a 10-pixel band near the right edge.
        QStyleOptionMenuItem arrow = *item;
        arrow.rect = QRect(rect.right() - 12, rect.top(), 10, rect.height());
        baseStyle()->drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, nullptr);
    }
    painter->restore();
}

void MenuLook::drawMenuBarItem(const QStyleOption *option, QPainter *painter) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!item)
        return;
    painter->save();
    const QRect rect = item->rect;
    painter->fillRect(rect, item->palette.color(QPalette::Button));
    // A bar item is highlighted when selected or sunken, on a rectangle inset by 2 pixels on every
    // side.
    if (item->state & (State_Selected | State_Sunken)) {
        const QRect inner = rect.adjusted(2, 2, -2, -2);
        painter->fillRect(inner, Highlight);
        outline(painter, inner, Frame);
    }
    painter->setFont(item->font);
    painter->setPen(item->state & State_Enabled
                        ? item->palette.color(QPalette::Active, QPalette::ButtonText)
                        : Frame);
    const QFontMetrics metrics(item->font);
    // Bar captions start 7 pixels in and 3 pixels down, with the accelerator marks removed as in
    // the menus.
    painter->drawText(QPoint(rect.left() + 7, rect.top() + 3 + metrics.ascent()),
                      withoutAccelerators(item->text));
    painter->restore();
}

void MenuLook::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                           const QWidget *widget) const
{
    switch (element) {
    case CE_MenuItem:
        drawMenuItem(option, painter);
        return;
    case CE_MenuBarItem:
        drawMenuBarItem(option, painter);
        return;
    case CE_MenuBarEmptyArea:
        painter->fillRect(option->rect, option->palette.color(QPalette::Button));
        return;
    case CE_MenuEmptyArea:
        return; // the panel is already light grey, and the frame stays
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

void MenuLook::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                             QPainter *painter, const QWidget *widget) const
{
    switch (element) {
    case PE_PanelMenuBar:
        painter->fillRect(option->rect, option->palette.color(QPalette::Button));
        return;
    case PE_PanelMenu:
        // The margins around the items continue the items' colour.
        painter->fillRect(option->rect, Plain);
        return;
    case PE_FrameMenu:
        painter->save();
        // save and restore keep outline's pen and brush from reaching later painting.
        outline(painter, option->rect, Separator);
        painter->restore();
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

int MenuLook::pixelMetric(PixelMetric metric, const QStyleOption *option,
                          const QWidget *widget) const
{
    if (metric == PM_MenuPanelWidth) // room for the thin grey frame
        return 1;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize MenuLook::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                 const QWidget *widget) const
{
    const QSize platform = QProxyStyle::sizeFromContents(type, option, size, widget);
    // Only menu items grow: a platform size of 120×20 becomes 170×24.
    if (type == CT_MenuItem)
        return platform + Growth;
    return platform;
}

void SetMenuRajzol(QWidget *window)
{
    MenuLook *look = MenuLook::instance();
    // findChildren searches the whole tree, so nested menus are included, but a menu created after
    // this call keeps its own style.
    for (QMenuBar *bar : window->findChildren<QMenuBar *>())
        bar->setStyle(look);
    for (QMenu *menu : window->findChildren<QMenu *>())
        menu->setStyle(look);
}

} // namespace kalmira
