/*
 * Builds the modal "Névjegy" dialog: a raised panel with the title and version heading, the
 * product picture on a fixed background and the maker's contact lines with clickable links, above
 * a centred OK button. The dialog has a fixed size. Each time it is shown, its font size follows
 * Beall.BetuMeret and it is centred on the desktop. Show builds it on the stack and runs exec, so
 * it lives only while the dialog is open.
 */
#include "shell/ui/nevjegy_window.h"

#include "foundation/beall.h"
#include "foundation/maker.h"
#include "foundation/ui/dialog_conventions.h"
#include "foundation/version.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmira {
namespace {

// The picture area's background: the colour value 11456767, red in the low byte.
const QColor kPictureBackground(255, 208, 174);
// The whole dialog's fixed size, applied with setFixedSize; the layouts must fit inside it.
const QSize kClientSize(410, 452);

QLabel *label(const QString &text, const char *name, QWidget *parent)
{
    auto *widget = new QLabel(text, parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QFont sized(QFont font, int pointSize, bool bold)
{
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

Tfrm_Nevjegy::Tfrm_Nevjegy(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_Nevjegy"));
    setWindowTitle(QStringLiteral("Névjegy"));
    setFixedSize(kClientSize);
    // Asks for a frame without a resize border, matching the fixed size.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);

    QLabel *title = label(QStringLiteral("Kalmira"), "lbCim", panel);
    title->setFont(sized(title->font(), 22, true));
    // Two lines: the name, then "V" followed by ProgramVersion, aligned to the right.
    QLabel *product = label(QStringLiteral("Kalmira\nV") + QString::fromLatin1(ProgramVersion),
                            "lbVerzio", panel);
    product->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    product->setFont(sized(product->font(), 10, true));
    auto *heading = new QHBoxLayout;
    heading->addWidget(title, 1, Qt::AlignLeft | Qt::AlignVCenter);
    heading->addWidget(product, 0, Qt::AlignRight | Qt::AlignVCenter);

    QLabel *picture = label({}, "Image1", panel);
    picture->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    picture->setAutoFillBackground(true);
    QPalette yellow = picture->palette();
    yellow.setColor(QPalette::Window, kPictureBackground);
    picture->setPalette(yellow);
    picture->setAlignment(Qt::AlignCenter);
    // The picture is scaled to fit within 340 by 204 keeping its aspect ratio; the minimum height
    // of 224 leaves 20 pixels for the frame and margin.
    picture->setPixmap(QPixmap(QStringLiteral(":/pictures/kalmira.png"))
                           .scaled(340, 204, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture->setMinimumHeight(224);

    QLabel *contactTitle = label(QStringLiteral("Elérhetőség"), "lbElerhetoseg", panel);
    contactTitle->setFont(sized(contactTitle->font(), 10, true));
    const QString maker = QString::fromUtf8(MakerName);
    const QString home = QString::fromUtf8(MakerHomePage);
    const QString mail = QString::fromUtf8(MakerMailAddress);
    // Each value is HTML-escaped because the label is rich text; %2 and %3 each appear twice, as
    // link target and as visible text.
    QLabel *contact =
        label(QStringLiteral("%1<br>Honlap: <a href=\"%2\">%2</a><br>E-mail: "
                             "<a href=\"mailto:%3\">%3</a>")
                  .arg(maker.toHtmlEscaped(), home.toHtmlEscaped(), mail.toHtmlEscaped()),
              "lbKapcsolat", panel);
    contact->setTextFormat(Qt::RichText);
    contact->setOpenExternalLinks(true);
    // With setOpenExternalLinks(true) a clicked link goes to the system's handler, and these flags
    // make links clickable and reachable by keyboard.
    contact->setTextInteractionFlags(Qt::TextBrowserInteraction);

    auto *inside = new QVBoxLayout(panel);
    inside->setContentsMargins(14, 10, 14, 12);
    inside->addLayout(heading);
    inside->addSpacing(6);
    inside->addWidget(picture);
    inside->addSpacing(8);
    inside->addWidget(contactTitle);
    inside->addWidget(contact);
    inside->addStretch(1);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btOK"));
    // Default button, so Enter confirms; together with reject this makes both Enter and Esc end in
    // accept.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(panel, 1);
    layout->addLayout(buttons);
    ok->setFocus();
}

// The one button is the cancel button too: Esc closes with OK.
void Tfrm_Nevjegy::reject()
{
    accept();
}

void Tfrm_Nevjegy::showEvent(QShowEvent *event)
{
    QFont font = this->font();
    // Set at each show rather than in the constructor, so a font size changed since the last show
    // applies.
    font.setPointSize(Beall.BetuMeret);
    setFont(font);
    // Centred before the base showEvent, so the dialog appears already in place.
    centreOnDesktop(this);
    QDialog::showEvent(event);
}

void Tfrm_Nevjegy::Show(QWidget *parent)
{
    // A stack object: exec blocks until the dialog closes and it is destroyed when Show returns.
    Tfrm_Nevjegy window(parent);
    window.exec();
}

} // namespace kalmira
