#pragma once

#include <QDialog>

namespace kalmira {

// "Névjegy": the program's name and version, the product picture and how to
// reach the maker. Enter and Esc both close it with OK.
class Tfrm_Nevjegy : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_Nevjegy(QWidget *parent = nullptr);

    // Shows the window modally and destroys it when it closes.
    static void Show(QWidget *parent);

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace kalmira
