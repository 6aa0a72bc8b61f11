/*
 * Builds the maintenance window and runs the maintenance commands from it. Each command button
 * hands three things to one command function: the database connection, the path box's text, and
 * the window itself as the MaintenanceProgress. While a command runs, setBusy disables the path
 * box and buttons, and closeEvent refuses to close the window. The progress callbacks update the
 * status label and bar, then process pending non-input events so the window repaints. If a command
 * throws, the connection is closed and the message is shown in an error box before the controls
 * are enabled again.
 */
#include "maintenance/ui/upd_main_window.h"

#include "foundation/locations.h"
#include "foundation/prompt.h"
#include "foundation/version.h"
#include "maintenance/data_folder.h"
#include "maintenance/maintenance_commands.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtMath>

namespace kalmira {
namespace {

// The families are given in order of preference; the style hint names a generic kind of face for
// when none of them is installed.
QFont fontOf(const QStringList &families, int pointSize, QFont::StyleHint hint)
{
    QFont font;
    font.setFamilies(families);
    font.setPointSize(pointSize);
    font.setStyleHint(hint);
    return font;
}

// Every command button gets the same setup: no auto-default behaviour, a minimum of 100 by 26
// pixels, and an object name set from the Latin-1 text.
QPushButton *button(const QString &text, const char *name, QWidget *parent)
{
    auto *result = new QPushButton(text, parent);
    result->setObjectName(QString::fromLatin1(name));
    result->setAutoDefault(false);
    result->setMinimumSize(100, 26);
    return result;
}

// The instruction text, line by line.
QStringList instructionLines()
{
    // Empty strings become blank lines once the list is joined with newlines. The third item of
    // each list is split, so its continuation stands on its own line without a number.
    return {
        QStringLiteral("Lépések, ha új verziót kíván telepíteni:"),
        QString(),
        QStringLiteral("1. Ellenőrizze, hogy egyetlen számítógépen se fusson az Kalmira program."),
        QStringLiteral("2. Nyomja meg a verzióváltás gombot a frissítéshez."),
        QStringLiteral("3. Nyomja meg a karbantartás gombot az adatbázis hibajavításához, "),
        QStringLiteral("optimalizálásához."),
        QString(),
        QStringLiteral("Lépések, ha adatbázisa sérült, vagy csak lassabban fut a program:"),
        QString(),
        QStringLiteral(
            "1. Ellenőrizze, hogy egyetlen számítógépen se működjön az Kalmira program."),
        QStringLiteral("2. Nyomja meg a karbantartás gombot az adatbázis hibajavításához, "),
        QStringLiteral("optimalizálásához."),
    };
}

} // namespace

// The window flags give a title bar with system menu, minimize and close, but no maximize. The
// font is set before buildLayout so the child widgets, and the bold copy made there, start from
// it. FormCreate runs last because it fills the path box.
Tfrm_Upd_Main::Tfrm_Upd_Main(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frm_Upd_Main"));
    setFont(fontOf(
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")},
        9, QFont::SansSerif));
    buildLayout();
    FormCreate();
}

void Tfrm_Upd_Main::buildLayout()
{
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    auto *caption = new QLabel(QStringLiteral("Adatbázis elérési útvonala"), this);
    caption->setObjectName(QStringLiteral("Label1"));

    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("Utvonal"));
    QFont bold = font();
    bold.setBold(true);
    m_path->setFont(bold);
    caption->setBuddy(m_path);

    m_karbantartas = button(QStringLiteral("&Karbantartás"), "Karbantartas", this);
    m_verziovaltas = button(QStringLiteral("&Verzióváltás"), "Verziovaltas", this);
    m_athelyezes = button(QStringLiteral("Á&thelyezés"), "Athelyezes", this);
    m_bezaras = button(QStringLiteral("&Bezárás"), "Bezaras", this);
    // The three commands differ only in the function handed to run. Bezárás and Escape both go
    // through close, so closeEvent's busy check covers them as well.
    connect(m_karbantartas, &QPushButton::clicked, this, [this] { run(&Karbantartas); });
    connect(m_verziovaltas, &QPushButton::clicked, this, [this] { run(&Verziovaltas); });
    connect(m_athelyezes, &QPushButton::clicked, this, [this] { run(&Athelyezes); });
    connect(m_bezaras, &QPushButton::clicked, this, &QWidget::close);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    m_instructions = new QPlainTextEdit(this);
    m_instructions->setObjectName(QStringLiteral("Utmutato"));
    m_instructions->setReadOnly(true);
    m_instructions->setFocusPolicy(Qt::NoFocus);
    m_instructions->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_instructions->setFont(
        fontOf({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                QStringLiteral("DejaVu Sans Mono")},
               10, QFont::TypeWriter));
    m_instructions->setPlainText(instructionLines().join(QLatin1Char('\n')));
    // The whole text shows without scrolling.
    QTextDocument measure;
    // A separate document with the same font and margin measures the text. Because line wrapping
    // is off, idealWidth is the width of the longest line.
    measure.setDefaultFont(m_instructions->font());
    measure.setDocumentMargin(m_instructions->document()->documentMargin());
    measure.setPlainText(m_instructions->toPlainText());
    // Both frame borders plus two pixels are added to each side. For example, a frame width of 1
    // adds 2*1+2 = 4 pixels to the width and to the height.
    const int frame = 2 * m_instructions->frameWidth() + 2;
    m_instructions->setFixedSize(qCeil(measure.idealWidth()) + frame,
                                 qCeil(measure.size().height()) + frame);
    m_instructions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_instructions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Allapot"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    // The range starts at 1, so reset returns the bar to 1. A command's setMaximum replaces the
    // upper bound of 100, and stepIt counts up from 1.
    m_progress->setRange(1, 100);
    m_progress->setValue(1);
    m_progress->setTextVisible(false);

    auto *top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(caption, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_karbantartas);
    buttons->addWidget(m_verziovaltas);
    buttons->addWidget(m_athelyezes);
    buttons->addWidget(m_bezaras);
    buttons->addStretch(1);
    auto *column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(m_path);
    column->addLayout(buttons);
    column->addWidget(m_instructions);
    column->addWidget(m_status);
    column->addWidget(m_progress);

    // Tab goes from the path box to Karbantartás, then Bezárás, then Verzióváltás and Áthelyezés,
    // which differs from the buttons' left-to-right order.
    setTabOrder(m_path, m_karbantartas);
    setTabOrder(m_karbantartas, m_bezaras);
    setTabOrder(m_bezaras, m_verziovaltas);
    setTabOrder(m_verziovaltas, m_athelyezes);
    m_path->setFocus();
    // The window is fixed at the layout's natural size, which already includes the fixed size of
    // the instructions box.
    setFixedSize(sizeHint());
}

void Tfrm_Upd_Main::FormCreate()
{
    setWindowTitle(QStringLiteral("Kalmira program adatbázis karbantartás V") +
                   QString::fromLatin1(ProgramVersion));
    // chooseIniBesideProgram is called before configuredDataFolder fills the path box; whatever
    // text stands in the path box is what every command later receives.
    chooseIniBesideProgram(locations());
    m_path->setText(configuredDataFolder());
}

void Tfrm_Upd_Main::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window is centred only on the first show that has a screen, so a later show keeps
    // wherever it was moved. Subtracting rect().center() puts the window's centre on the centre of
    // the available area.
    if (!m_centred && screen()) {
        m_centred = true;
        move(screen()->availableGeometry().center() - rect().center());
    }
}

void Tfrm_Upd_Main::closeEvent(QCloseEvent *event)
{
    // A command holds the database's lock until it has run to its end.
    if (m_busy)
        event->ignore();
    else
        event->accept();
}

void Tfrm_Upd_Main::run(Command command)
{
    setBusy(true);
    // The connection is closed here only when the command throws. An Error shows its own text, and
    // any other standard exception's what() is decoded from the local 8-bit encoding.
    try {
        command(m_db, m_path->text(), *this);
    } catch (const Error &error) {
        m_db.close();
        ErrorBox(error.text());
    } catch (const std::exception &error) {
        m_db.close();
        ErrorBox(QString::fromLocal8Bit(error.what()));
    }
    setBusy(false);
}

void Tfrm_Upd_Main::setBusy(bool busy)
{
    m_busy = busy;
    // The instructions box, status label and progress bar stay enabled, so progress remains
    // readable while the controls are locked.
    for (QWidget *widget :
         {static_cast<QWidget *>(m_path), static_cast<QWidget *>(m_karbantartas),
          static_cast<QWidget *>(m_verziovaltas), static_cast<QWidget *>(m_athelyezes),
          static_cast<QWidget *>(m_bezaras)})
        widget->setEnabled(!busy);
}

void Tfrm_Upd_Main::setMaximum(int maximum)
{
    m_progress->setMaximum(maximum);
}

void Tfrm_Upd_Main::stepIt()
{
    // The value is clamped to the maximum. Starting at 1 with a maximum of 5, four steps fill the
    // bar and any further step stays at 5.
    m_progress->setValue(qMin(m_progress->value() + 1, m_progress->maximum()));
}

void Tfrm_Upd_Main::setStatus(const QString &text)
{
    m_status->setText(text);
    // The status text is painted at once even though the command keeps the event loop busy.
    keepAlive();
}

void Tfrm_Upd_Main::reset()
{
    m_status->clear();
    m_progress->setValue(m_progress->minimum());
}

void Tfrm_Upd_Main::keepAlive()
{
    // Only non-input events such as painting are handled. Clicks and keys wait, so they cannot
    // start another command while one is working.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace kalmira
