#pragma once

#include <QString>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QWidget;

namespace kalmira {

// The fields the income and expense row dialogs share.
QDateEdit *datePicker(QWidget *parent, const QString &name); // up-down, no calendar
QLineEdit *upperCaseEdit(QWidget *parent, const QString &name, int maxLength);
QLineEdit *textEdit(QWidget *parent, const QString &name, int maxLength);
QComboBox *pickListCombo(QWidget *parent, const QString &name, int maxLength);

} // namespace kalmira
