#include "foundation/ui/dialog_conventions.h"

#include "foundation/beall.h"
#include "foundation/window_positions.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>

namespace kalmira {

DialogConventions::DialogConventions(QWidget *window, Options options)
    : QObject(window), m_window(window), m_options(options)
{
}

DialogConventions *DialogConventions::apply(QWidget *window, Options options)
{
    auto *conventions = new DialogConventions(window, options);
    window->installEventFilter(conventions);
    // A dialog of fixed size offers no minimise or maximise button: some
    // window managers show them unless told otherwise.
    if (!(options & Resizable) && window->isWindow())
        window->setWindowFlags((window->windowFlags() | Qt::CustomizeWindowHint |
                                Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowCloseButtonHint) &
                               ~Qt::WindowMinMaxButtonsHint);
    // The size first: a widget under a style sheet takes its font when the
    // sheet is applied and does not follow a later change of its window's.
    if (!(options & KeepsDesignFont))
        conventions->applyFontSize();
    window->setStyleSheet(window->styleSheet() + focusStyleSheet());
    if (options & EnterMovesFocus)
        qApp->installEventFilter(conventions);
    return conventions;
}

QString DialogConventions::focusStyleSheet()
{
    return QStringLiteral(
        "QLineEdit:focus, QComboBox:focus, QAbstractSpinBox:focus, QDateEdit:focus,"
        " QPlainTextEdit:focus, QTextEdit:focus { background-color: rgb(166, 202, 240); }");
}

QFont DialogConventions::sizedFont(const QWidget *window)
{
    QFont font = window->font();
    font.setPointSize(Beall.BetuMeret);
    return font;
}

void DialogConventions::applyFontSize()
{
    m_window->setFont(sizedFont(m_window));
}

void DialogConventions::restore()
{
    if (!(m_options & KeepsDesignFont) && m_window->font().pointSize() != Beall.BetuMeret) {
        // The size changed since the dialog was built: the sheet is applied
        // again, so that every field takes the new size.
        const QString sheet = m_window->styleSheet();
        m_window->setStyleSheet(QString());
        applyFontSize();
        m_window->setStyleSheet(sheet);
    }
    fitCaption();
    if (QLayout *layout = m_window->layout())
        layout->activate(); // the size that goes with the font
    if (m_options & Centred) {
        m_window->adjustSize();
        if (const QScreen *screen = m_window->screen()) {
            QRect frame = m_window->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            m_window->move(frame.topLeft());
        }
        return;
    }
    // The place kept is the window's inner area, not its frame: the frame's
    // size is known only once the window is up, so a place read as the frame
    // and set as the inner area would move the window by the frame each time.
    int left = 10, top = 10;
    QSize size = m_window->size();
    if (m_options & Resizable) {
        int height = size.height(), width = size.width();
        LoadMeret(m_window->objectName(), left, top, height, width);
        size = QSize(width, height);
    } else {
        LoadPozicio(m_window->objectName(), left, top);
    }
    m_window->setGeometry(QRect(QPoint(left, top), size));
}

void DialogConventions::store()
{
    if (m_options & Centred)
        return;
    const QRect at = m_window->geometry();
    if (m_options & Resizable)
        SaveMeret(m_window->objectName(), at.x(), at.y(), at.height(), at.width());
    else
        SavePozicio(m_window->objectName(), at.x(), at.y());
}

int DialogConventions::captionWidth(const QWidget *window)
{
    // The title bar's font is the window manager's; a bold one of the
    // program's size is near enough. The rest is its icon and buttons.
    QFont title = QApplication::font();
    title.setBold(true);
    return QFontMetrics(title).horizontalAdvance(window->windowTitle()) + 120;
}

// A dialog as narrow as its fields would cut its caption ("Negy… adás").
void DialogConventions::fitCaption()
{
    const int wanted = captionWidth(m_window);
    if (auto *box = qobject_cast<QBoxLayout *>(m_window->layout())) {
        if (box->direction() == QBoxLayout::TopToBottom ||
            box->direction() == QBoxLayout::BottomToTop) {
            box->addStrut(wanted);
            return;
        }
    }
    if (m_window->layout()) {
        m_window->setMinimumWidth(std::max(m_window->minimumWidth(), wanted));
    } else if (m_window->width() < wanted) {
        // A dialog laid out by hand keeps its height.
        const int height = m_window->height();
        m_window->setFixedSize(wanted, height);
    }
}

bool DialogConventions::moveFocusOnEnter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != m_window || widget != QApplication::focusWidget())
        return false;
    // Multi-line texts take Enter as a new line.
    if (qobject_cast<QPlainTextEdit *>(widget) || qobject_cast<QTextEdit *>(widget))
        return false;
    // Enter on a focused button presses it, whether or not it is the dialog's
    // default; a check box is a field like the others.
    auto *button = qobject_cast<QAbstractButton *>(widget);
    if (button && !qobject_cast<QCheckBox *>(widget) && !qobject_cast<QRadioButton *>(widget)) {
        if (button->isEnabled() && !key->isAutoRepeat())
            button->click();
        return true;
    }
    // A compound field holds its own inner edit: the next field lies past it.
    QWidget *next = widget->nextInFocusChain();
    while (next != widget && (!next->isEnabled() || !next->isVisible() ||
                              !(next->focusPolicy() & Qt::TabFocus) || widget->isAncestorOf(next)))
        next = next->nextInFocusChain();
    // Moved by the keyboard, as by Tab: the focus frame of a button or a
    // check box shows where Enter has gone.
    m_window->setAttribute(Qt::WA_KeyboardFocusChange);
    next->setFocus(Qt::TabFocusReason);
    return true;
}

bool DialogConventions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Show && !m_restored) {
            m_restored = true;
            restore();
        } else if (event->type() == QEvent::Hide && m_restored) {
            store();
        }
    }
    if ((m_options & EnterMovesFocus) && moveFocusOnEnter(watched, event))
        return true;
    return QObject::eventFilter(watched, event);
}

void centreOnDesktop(QWidget *window)
{
    if (const QScreen *screen = window->screen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

} // namespace kalmira
