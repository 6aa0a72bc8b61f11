/*
 * A proxy style that answers only the password-character hint, with '*', and passes every other
 * hint to the wrapped style. setStarredPassword gives a line edit that style and password echo
 * mode.
 */
#include "foundation/ui/password_edit.h"

#include <QApplication>
#include <QLineEdit>
#include <QProxyStyle>

namespace kalmira {
namespace {

class StarStyle final : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

void setStarredPassword(QLineEdit *edit)
{
    // One style serves every field: it is created on the first call and parented to the
    // application, because setStyle does not take ownership.
    static StarStyle *style = [] {
        auto *created = new StarStyle;
        created->setParent(qApp);
        return created;
    }();
    edit->setStyle(style);
    edit->setEchoMode(QLineEdit::Password);
}

} // namespace kalmira
