#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

namespace kalmira {

class DateField;

// The fields the income and expense row dialogs share.
DateField *datePicker(QWidget *parent, const QString &name);
QLineEdit *upperCaseEdit(QWidget *parent, const QString &name, int maxLength);
QLineEdit *textEdit(QWidget *parent, const QString &name, int maxLength);
// Free text with the earlier descriptions offered in a list, never written
// into the field unasked.
QComboBox *pickListCombo(QWidget *parent, const QString &name, int maxLength);

} // namespace kalmira
