#pragma once

#include "foundation/ui/menu_look.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace kalmira::test {

template <class T> T *field(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QString::fromLatin1(name));
}

// Presses keys on a ledger's grid with the frame window active: a closed
// modal dialog leaves no window active on the offscreen screen.
inline void pressOnGrid(QWidget *frame, QWidget *grid, QKeySequence keys)
{
    QApplication::setActiveWindow(frame);
    QVERIFY(QTest::qWaitForWindowActive(frame));
    grid->setFocus();
    QTest::keySequence(grid, keys);
}

// The captions a toolbar shows, "|" for a separator.
inline QStringList layoutOf(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions)
        texts << (action->isSeparator() ? QStringLiteral("|") : action->iconText());
    return texts;
}

// The texts of a toolbar or menu, "|" for a separator.
inline QStringList captions(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions)
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return texts;
}

// Whether the menu wears the program's look: shown, its first entry is
// drawn hot in the tan (when it can be chosen) or plain with the cream strip.
inline bool wearsMenuLook(QMenu *menu)
{
    QAction *first = nullptr;
    for (QAction *action : menu->actions())
        if (!action->isSeparator()) {
            first = action;
            break;
        }
    if (!first)
        return false;
    menu->popup(QPoint(10, 10));
    if (!QTest::qWaitForWindowExposed(menu))
        return false;
    if (first->isEnabled())
        menu->setActiveAction(first);
    const QImage image = menu->grab().toImage();
    const QRect entry = menu->actionGeometry(first);
    menu->hide();
    const auto at = [&](int x) { return image.pixelColor(x, entry.center().y()).rgb(); };
    if (first->isEnabled())
        return at(entry.right() - 2) == MenuLook::Highlight.rgb(); // past the key's text
    return at(entry.left() + 1) == MenuLook::Strip.rgb() &&
           at(entry.right() - 1) == MenuLook::Plain.rgb();
}

} // namespace kalmira::test
