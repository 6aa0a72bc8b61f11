#include "ledgers/ui/entry_widgets.h"

#include "foundation/ui/date_field.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>

namespace kalmira {
namespace {

// Letters typed into a voucher number become capitals as they are typed.
class UpperCaseValidator final : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// Offers the descriptions that begin with what is typed, in any case, in a
// list under the field; the field keeps what was typed until one is chosen
// with the arrows and Enter or a click. Enter with no choice made closes the
// list and moves on, as in any field.
class PopupCompleter final : public QCompleter
{
public:
    PopupCompleter(QAbstractItemModel *model, QWidget *field) : QCompleter(model, field)
    {
        setCompletionMode(QCompleter::PopupCompletion);
        setCaseSensitivity(Qt::CaseInsensitive);
        setFilterMode(Qt::MatchStartsWith);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && watched == popup() && popup()->isVisible()) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (enter && !popup()->currentIndex().isValid()) {
                popup()->hide();
                // The field gets its Enter, so the dialog moves on.
                if (QWidget *target = widget()) {
                    QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
                    QApplication::sendEvent(target, &again);
                }
                return true;
            }
        }
        return QCompleter::eventFilter(watched, event);
    }
};

} // namespace

DateField *datePicker(QWidget *parent, const QString &name)
{
    auto *field = new DateField(parent);
    field->setObjectName(name);
    return field;
}

QLineEdit *textEdit(QWidget *parent, const QString &name, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

QLineEdit *upperCaseEdit(QWidget *parent, const QString &name, int maxLength)
{
    QLineEdit *edit = textEdit(parent, name, maxLength);
    edit->setValidator(new UpperCaseValidator(edit));
    return edit;
}

QComboBox *pickListCombo(QWidget *parent, const QString &name, int maxLength)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(20);
    combo->lineEdit()->setMaxLength(maxLength);
    // Never completed inline: what the user typed is what is stored.
    combo->setCompleter(new PopupCompleter(combo->model(), combo));
    return combo;
}

} // namespace kalmira
