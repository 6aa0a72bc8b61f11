/*
 * Shows a window where the user picks a file name, the fields to write, a separator, a quote
 * character and two options, then writes the dataset as delimited text. The window only gathers
 * choices: options() turns the widgets into a HataroltOptions, and ExportInditas passes that and
 * the dataset to writeHatarolt, writing through a QSaveFile. During a write, setRunning disables
 * every control except "Megállít". m_running is the flag they share: Megallit and reject clear it,
 * and the progress callback reads it after handling pending events. HataroltExportStatement
 * refuses statements that may write, then runs the query again to build the dataset.
 */
#include "exchange/ui/hatarolt_window.h"

#include "foundation/database.h"
#include "foundation/error.h"
#include "foundation/prompt.h"
#include "foundation/ui/dialog_conventions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalmira {
namespace {

// One radio choice: the button's object name, its label, and the character it puts into the
// options.
struct Choice
{
    const char *objectName;
    QString text;
    QChar character; // null: none
};

// Adds one radio button per choice to the box, each with its list index as its id, so checkedId()
// later indexes straight back into the same list. Only the button at index selected starts
// checked. The group is owned by owner, while the buttons belong to the box.
QButtonGroup *radioGroup(QWidget *owner, QGroupBox *box, const QList<Choice> &choices, int selected)
{
    auto *group = new QButtonGroup(owner);
    auto *layout = new QVBoxLayout(box);
    for (int i = 0; i < choices.size(); ++i) {
        auto *button = new QRadioButton(choices[i].text, box);
        button->setObjectName(QString::fromLatin1(choices[i].objectName));
        button->setChecked(i == selected);
        group->addButton(button, i);
        layout->addWidget(button);
    }
    // Tab enters a group at its chosen item; the arrows move within it.
    const auto tabStop = [group] {
        for (QAbstractButton *button : group->buttons())
            button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    // Each toggle runs the rule again, so only the checked button stays a tab stop. The call below
    // sets it for the starting selection.
    QObject::connect(group, &QButtonGroup::idToggled, group, tabStop);
    tabStop();
    return group;
}

// Built once, so the buttons and the lookup in options() always see the same order. Index 0, the
// semicolon, is the default chosen in the constructor.
const QList<Choice> &separators()
{
    static const QList<Choice> list{
        {"rbPontosvesszo", QStringLiteral("Pontosvessző (;)"), QLatin1Char(';')},
        {"rbTabulator", QStringLiteral("Tabulátor"), QLatin1Char('\t')},
        {"rbVesszo", QStringLiteral("Vessző (,)"), QLatin1Char(',')},
        {"rbCso", QStringLiteral("Cső (|)"), QLatin1Char('|')},
    };
    return list;
}

// The last entry carries a null QChar, which stands for no quote character. It is the default,
// index 2 in the constructor.
const QList<Choice> &quotes()
{
    static const QList<Choice> list{
        {"rbIdezojel", QStringLiteral("Idézőjel (\")"), QLatin1Char('"')},
        {"rbAposztrof", QStringLiteral("Aposztróf (')"), QLatin1Char('\'')},
        {"rbSemmi", QStringLiteral("Semmi"), QChar()},
    };
    return list;
}

} // namespace

Tfrm_Hatarolt::Tfrm_Hatarolt(ExportDataset &dataset, const QString &proposedName, QWidget *parent)
    : QDialog(parent), m_dataset(dataset), eFilenev(new QLineEdit(proposedName, this)),
      bTallozas(new QToolButton(this)), lbMezok(new QListWidget(this)),
      bOsszes(new QPushButton(QStringLiteral("összes"), this)),
      bEgyikSem(new QPushButton(QStringLiteral("egyik sem"), this)),
      cbTobbsoros(new QCheckBox(
          QStringLiteral("Többsoros mezőket is kiírja (egy sorba cső karakter választással)"),
          this)),
      cbMezonevek(new QCheckBox(
          QStringLiteral("Eredeti mezőneveket használja (nem a megjelenített neveket)"), this)),
      bExport(new QPushButton(QStringLiteral("Export indítás"), this)),
      bMegallit(new QPushButton(QStringLiteral("Megállít"), this)),
      bBezar(new QPushButton(QStringLiteral("Bezár"), this)), ProgressBar1(new QProgressBar(this))
{
    setObjectName(QStringLiteral("frm_Hatarolt"));
    setWindowTitle(QStringLiteral("Határolt szöveg export"));
    eFilenev->setObjectName(QStringLiteral("eFilenev"));
    bTallozas->setObjectName(QStringLiteral("bTallozas"));
    bTallozas->setText(QStringLiteral("..."));
    bTallozas->setToolTip(QStringLiteral("Tallózás"));
    bTallozas->setFocusPolicy(Qt::NoFocus);
    lbMezok->setObjectName(QStringLiteral("lbMezok"));
    bOsszes->setObjectName(QStringLiteral("bOsszes"));
    bEgyikSem->setObjectName(QStringLiteral("bEgyikSem"));
    cbTobbsoros->setObjectName(QStringLiteral("cbTobbsoros"));
    cbMezonevek->setObjectName(QStringLiteral("cbMezonevek"));
    bExport->setObjectName(QStringLiteral("bExport"));
    bMegallit->setObjectName(QStringLiteral("bMegallit"));
    bBezar->setObjectName(QStringLiteral("bBezar"));
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setValue(0);

    // Every field of the dataset is listed and ticked at the start. Its name becomes the item
    // text, which options() later returns for the ticked ones.
    for (const ExportField &field : dataset.fields) {
        auto *item = new QListWidgetItem(field.name, lbMezok);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Checked);
    }

    auto *separatorBox = new QGroupBox(QStringLiteral("Határoló karakter"), this);
    separatorBox->setObjectName(QStringLiteral("rgHatarolo"));
    m_separators = radioGroup(this, separatorBox, separators(), 0);
    auto *quoteBox = new QGroupBox(QStringLiteral("Szövegjelölő"), this);
    quoteBox->setObjectName(QStringLiteral("rgSzovegjelolo"));
    m_quotes = radioGroup(this, quoteBox, quotes(), 2);

    bExport->setDefault(true);
    bExport->setAutoDefault(true);
    bMegallit->setEnabled(false);

    auto *fileLabel = new QLabel(QStringLiteral("Filenév"), this);
    fileLabel->setBuddy(eFilenev);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(eFilenev, 1);
    fileRow->addWidget(bTallozas);

    auto *fieldColumn = new QVBoxLayout;
    fieldColumn->addWidget(lbMezok, 1);
    auto *tickRow = new QHBoxLayout;
    tickRow->addWidget(bOsszes);
    tickRow->addWidget(bEgyikSem);
    fieldColumn->addLayout(tickRow);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(bExport);
    buttons->addWidget(bMegallit);
    buttons->addWidget(bBezar);
    buttons->addStretch();

    auto *choices = new QGridLayout;
    choices->addWidget(separatorBox, 0, 0);
    choices->addWidget(quoteBox, 0, 1);
    choices->addLayout(buttons, 0, 2);
    choices->addWidget(cbTobbsoros, 1, 0, 1, 3);
    choices->addWidget(cbMezonevek, 2, 0, 1, 3);
    choices->setRowStretch(3, 1);

    auto *middle = new QHBoxLayout;
    middle->addLayout(fieldColumn);
    middle->addLayout(choices, 1);

    auto *layout = new QVBoxLayout(this);
    // SetFixedSize sizes the window to its layout's size hint and keeps it from being resized. The
    // field list's width is fixed below at sixteen widths of "m" in its font.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(fileRow);
    layout->addLayout(middle);
    layout->addWidget(ProgressBar1);
    lbMezok->setFixedWidth(lbMezok->fontMetrics().horizontalAdvance(QLatin1Char('m')) * 16);

    // The tab chain runs through the file name, Export, Close, the separator buttons, Stop, the
    // quote buttons, the field list and the options. Unchecked radio buttons have only click
    // focus, so Tab passes over them.
    QList<QWidget *> order{eFilenev, bExport, bBezar};
    for (QAbstractButton *button : m_separators->buttons())
        order << button;
    order << bMegallit;
    for (QAbstractButton *button : m_quotes->buttons())
        order << button;
    order << lbMezok << cbTobbsoros << bOsszes << bEgyikSem << cbMezonevek;
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    connect(bExport, &QPushButton::clicked, this, &Tfrm_Hatarolt::ExportInditas);
    connect(bMegallit, &QPushButton::clicked, this, &Tfrm_Hatarolt::Megallit);
    // "Bezár" goes through the overridden reject, the same path as Esc.
    connect(bBezar, &QPushButton::clicked, this, &Tfrm_Hatarolt::reject);
    connect(bTallozas, &QToolButton::clicked, this, &Tfrm_Hatarolt::Tallozas);
    connect(bOsszes, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(bEgyikSem, &QPushButton::clicked, this, [this] { tickAll(false); });

    DialogConventions::apply(this, DialogConventions::Fixed);
}

// During a run this only clears the flag. The writer's next progress callback sees it, and the
// export then ends through the normal path in ExportInditas. The window closes only on a later Esc
// or "Bezár".
void Tfrm_Hatarolt::reject()
{
    if (m_running)
        Megallit();
    else
        QDialog::reject();
}

void Tfrm_Hatarolt::tickAll(bool ticked)
{
    for (int i = 0; i < lbMezok->count(); ++i)
        lbMezok->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// The checked ids index the same static lists the groups were built from. Each group got a checked
// button at construction.
HataroltOptions Tfrm_Hatarolt::options() const
{
    HataroltOptions chosen;
    chosen.separator = separators()[m_separators->checkedId()].character;
    chosen.quote = quotes()[m_quotes->checkedId()].character;
    chosen.multiLine = cbTobbsoros->isChecked();
    chosen.fieldNames = cbMezonevek->isChecked();
    // Ticked names are collected in list order, which is the order of dataset.fields.
    for (int i = 0; i < lbMezok->count(); ++i)
        if (lbMezok->item(i)->checkState() == Qt::Checked)
            chosen.ticked << lbMezok->item(i)->text();
    return chosen;
}

// While an export runs, only "Megállít" (and Esc, which stops) answers.
void Tfrm_Hatarolt::setRunning(bool running)
{
    m_running = running;
    bMegallit->setEnabled(running);
    for (QWidget *widget : QList<QWidget *>{eFilenev, bTallozas, lbMezok, bOsszes, bEgyikSem,
                                            cbTobbsoros, cbMezonevek, bExport, bBezar})
        widget->setEnabled(!running);
    for (QAbstractButton *button : m_separators->buttons() + m_quotes->buttons())
        button->setEnabled(!running);
    // Focus moves to "Megállít", the only control left enabled, so the keyboard can still reach
    // it.
    if (running)
        bMegallit->setFocus();
}

void Tfrm_Hatarolt::ExportInditas()
{
    // Returns at once if a run is going, since events handled inside the progress callback could
    // otherwise start a second one.
    if (m_running)
        return;
    const QString fileName = eFilenev->text();
    if (fileName.isEmpty()) {
        HibaBox(QStringLiteral("Nincs filenév megadva."));
        eFilenev->setFocus();
        return;
    }
    const HataroltOptions chosen = options();
    setRunning(true);
    try {
        // The file takes the place of an older one only when it is complete.
        QSaveFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            throw Error(QStringLiteral("A fájl nem hozható létre: %1 (%2)")
                            .arg(fileName, file.errorString()));
        const qint64 rows = countRows(m_dataset);
        // The range is at least 1, so it stays valid when there are no rows. For example, 0 rows
        // gives a range of 0..1.
        ProgressBar1->setRange(0, int(qMax<qint64>(rows, 1)));
        ProgressBar1->setValue(0);
        const HataroltResult result =
            writeHatarolt(m_dataset, chosen, file, [this](qint64 written) {
                QCoreApplication::processEvents();
                if (!m_running)
                    return false;
                ProgressBar1->setValue(int(written + 1));
                return true;
            });
        // Only commit puts the file at fileName; if it fails, any earlier file there is left as it
        // was.
        if (!file.commit())
            throw Error(
                QStringLiteral("A fájl nem írható: %1 (%2)").arg(fileName, file.errorString()));
        ProgressBar1->setValue(0);
        QString done = fileName + QStringLiteral(" file kész.");
        // result.replaced counts the characters that windows-1250 cannot hold and that were
        // written as "?". They are reported only when there are any.
        if (result.replaced > 0)
            done += QStringLiteral("\n%1 karakter nem írható le a windows-1250 kódlapon, "
                                   "helyükön \"?\" áll.")
                        .arg(result.replaced);
        setRunning(false);
        UzenetBox(done);
    } catch (const Error &error) {
        setRunning(false);
        ProgressBar1->setValue(0);
        HibaBox(QStringLiteral("Hiba: ") + error.text());
    }
}

// Only clears the flag; the running export notices it at its next progress callback.
void Tfrm_Hatarolt::Megallit()
{
    m_running = false;
}

// The filter lists label|pattern pairs. The dialog starts from the current text and proposes "csv"
// as the extension. On cancel it returns an empty optional and the field is left as it was.
void Tfrm_Hatarolt::Tallozas()
{
    const auto chosen = SaveFileName(
        windowTitle(),
        QStringLiteral("CSV állományok (*.csv)|*.csv|Text állományok (*.txt)|*.txt|Minden "
                       "állomány (*.*)|*.*"),
        QStringLiteral("csv"), eFilenev->text());
    if (chosen)
        eFilenev->setText(*chosen);
}

void HataroltExport(QWidget *parent, ExportDataset &dataset, const QString &proposedName)
{
    // The window keeps the dataset by reference; exec blocks until the window is closed, so the
    // reference lasts as long as the window.
    Tfrm_Hatarolt window(dataset, proposedName, parent);
    window.exec();
}

void HataroltExportStatement(QWidget *parent, Database &db, const QString &statement)
{
    // The check comes before anything runs, so a refused statement is never executed for the
    // export.
    if (db.mayWrite(statement)) {
        HibaBox(QStringLiteral("Az utasítás adatot módosíthat, ezért az exporthoz nem futtatható "
                               "újra. Exportálni csak lekérdezés eredményét lehet."));
        return;
    }
    // The statement runs again here. Its result is wrapped into the dataset, and no file name is
    // proposed.
    QSqlQuery query = db.prepare(statement);
    db.execPrepared(query);
    ExportDataset dataset = exportDataset(db, std::move(query), {});
    HataroltExport(parent, dataset, QString());
}

} // namespace kalmira
