#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace kalmira {

// The main window's commands, each defined once with its caption, hint,
// shortcut and icon; the menus and the toolbar show the same actions. The
// action's object name is the command's name ("aBevetel").
class MainActions : public QObject
{
    Q_OBJECT
public:
    explicit MainActions(QWidget *window);

    QAction *action(const QString &name) const;
    QList<QAction *> all() const { return m_actions; }
    // The group of a command in the command list ("Kalmira", "Rendszer", ...).
    static QString category(const QAction *action);
    // True for a command that reads or writes the books.
    static bool worksOnBooks(const QAction *action);

    enum class Availability
    {
        Available,
        NotBuilt,    // nothing carries it out in this version yet
        BooksClosed, // the books could not be opened at start
    };
    // Enables or disables the command; a disabled one says why in its hint.
    static void setAvailability(QAction *action, Availability availability);

    // The five menus in order; returns the "Ablakok" menu, whose window
    // entries follow its last separator.
    QMenu *fillMenuBar(QMenuBar *bar) const;
    // Icon with the caption under it, 62 by 36 pixel buttons.
    void fillToolBar(QToolBar *bar) const;

private:
    QList<QAction *> m_actions;
};

} // namespace kalmira
