#pragma once

#include <QFont>
#include <QObject>

class QWidget;

namespace kalmira {

// What every dialog of the program does: on show it takes the font size
// Beall.BetuMeret, grows wide enough for its caption and takes its remembered
// place (and size, when resizable) from its section of Kalmira.ini; on close
// it stores them. The place is that of the inner area, the same when stored
// and restored, so a dialog opened again is where it was left; a centred
// dialog remembers no place, and one that keeps its design font ignores
// Beall.BetuMeret. Where a dialog
// has several fields Enter moves to the next control, check boxes included,
// and presses a button that has the focus. The focused field is light blue.
class DialogConventions : public QObject
{
    Q_OBJECT
public:
    enum Option
    {
        Fixed = 0,
        Resizable = 1,
        EnterMovesFocus = 2,
        KeepsDesignFont = 4, // a window that does not take Beall.BetuMeret
        Centred = 8          // centred on the screen instead of a remembered place
    };
    Q_DECLARE_FLAGS(Options, Option)

    static DialogConventions *apply(QWidget *window, Options options);

    // The light blue of a focused field.
    static QString focusStyleSheet();
    // The window's font at the size Beall.BetuMeret, which it takes.
    static QFont sizedFont(const QWidget *window);
    // How wide a window must be to show its whole caption.
    static int captionWidth(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DialogConventions(QWidget *window, Options options);
    void applyFontSize();
    void restore();
    void store();
    void fitCaption();
    bool moveFocusOnEnter(QObject *watched, QEvent *event);

    QWidget *m_window;
    Options m_options;
    bool m_restored = false;
};

// Puts a window in the middle of the work area of its screen.
void centreOnDesktop(QWidget *window);

} // namespace kalmira

Q_DECLARE_OPERATORS_FOR_FLAGS(kalmira::DialogConventions::Options)
