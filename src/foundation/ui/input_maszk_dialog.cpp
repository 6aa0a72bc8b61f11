/*
 * Builds the masked one-line prompt with absolute geometry instead of a layout, measuring each
 * position in dialog units of the current font. The constructor places the prompt, then the edit
 * under the prompt's wrapped height, then the buttons under the edit, so each top depends on the
 * one before. ask builds the dialog from a question, switches the edit to starred password mode
 * when asked, and returns value() only on accept.
 */
#include "foundation/ui/input_maszk_dialog.h"

#include "foundation/edit_mask.h"
#include "foundation/ui/password_edit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kalmira {

InputMaszkDialog::InputMaszkDialog(const QString &caption, const QString &prompt,
                                   const QString &mask, const QString &value, QWidget *parent)
    : QDialog(parent), m_label(new QLabel(prompt, this)), m_edit(new QLineEdit(this)), m_mask(mask)
{
    setObjectName(QStringLiteral("frm_InputMaszk"));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    // Dialog units: a quarter of the average letter's width, an eighth of its height.
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetrics metrics(font());
    // cx is the average of the 52 letters, and across(4) is about one cx: with a 7-pixel average,
    // across(164) = (164*7+2)/4 = 287 pixels.
    const int cx = metrics.horizontalAdvance(letters) / 52;
    const int cy = metrics.height();
    const auto across = [cx](int m) { return (m * cx + 2) / 4; };
    // down rounds to the nearest pixel: with cy = 16, down(14) = (224+4)/8 = 28.
    const auto down = [cy](int m) { return (m * cy + 4) / 8; };

    m_label->setObjectName(QStringLiteral("Prompt"));
    m_label->setWordWrap(true);
    // With word wrap on, heightForWidth gives the height the prompt needs at that width, so a long
    // prompt pushes everything below it down.
    m_label->setGeometry(across(8), down(8), across(164), m_label->heightForWidth(across(164)));

    const EditMask editMask = EditMask::parse(mask);
    m_edit->setObjectName(QStringLiteral("Edit"));
    m_edit->setMaxLength(255);
    m_edit->setInputMask(editMask.qtInputMask());
    m_edit->setText(editMask.display(value));
    // bottom() is the prompt's last pixel row, so +1 is the row below it and 5 more leave a gap.
    m_edit->setGeometry(across(8), m_label->geometry().bottom() + 1 + 5, across(164),
                        m_edit->sizeHint().height());
    m_edit->selectAll();

    const int buttonTop = m_edit->geometry().bottom() + 1 + 15;
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    ok->setGeometry(across(38), buttonTop, across(50), down(14));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *cancel = new QPushButton(QStringLiteral("Mégsem"), this);
    cancel->setObjectName(QStringLiteral("Megsem"));
    cancel->setGeometry(across(92), buttonTop, across(50), down(14));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The height follows the buttons' bottom plus a 13-pixel margin, so the whole dialog grows
    // with the prompt's wrapped height.
    setFixedSize(across(180), buttonTop + down(14) + 13);
}

QString InputMaszkDialog::value() const
{
    // A password field shows stars: its text is what was typed.
    if (m_edit->echoMode() != QLineEdit::Normal)
        return m_edit->text();
    // Otherwise the displayed text, literals included, goes through a freshly parsed mask to get
    // the value as the mask saves it.
    return EditMask::parse(m_mask).value(m_edit->displayText());
}

QVariant InputMaszkDialog::ask(const Question &question, QWidget *parent)
{
    InputMaszkDialog dialog(question.caption, question.text,
                            question.extra.value(QStringLiteral("mask")).toString(),
                            question.value.toString(), parent);
    // A password shows as stars.
    if (question.extra.value(QStringLiteral("password")).toBool())
        setStarredPassword(dialog.m_edit);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.value();
}

} // namespace kalmira
