#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace kalmira {

// "Fontos információk": what a new user must know first, the default login
// among it, as a fixed text in a typewriter font.
class Tfrm_Readme : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_Readme(QWidget *parent = nullptr);

    static QString text();
    // Shows the window modally and destroys it when it closes.
    static void Show(QWidget *parent);

private:
    QPlainTextEdit *m_memo;
};

} // namespace kalmira
