#pragma once

#include <Qsci/qsciscintilla.h>

class QMenu;

namespace kalmira {

// The free SQL window's editor: line numbers, the current line in light
// blue, selected text on grey, SQL colouring (comments green, numbers blue,
// texts red) and the window's own context menu.
class SqlEditor : public QsciScintilla
{
    Q_OBJECT
public:
    explicit SqlEditor(QWidget *parent = nullptr);
    void setPopupMenu(QMenu *menu) { m_menu = menu; }
    QMenu *popupMenu() const { return m_menu; }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QMenu *m_menu = nullptr;
};

} // namespace kalmira
