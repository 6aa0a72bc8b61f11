/*
 * Builds the three-tab settings dialog, fills it from the running Beall settings, the books
 * location and the firm row loaded at construction, and on OK reads every field back. readRow
 * checks the fields in tab order and stops at the first one that does not convert: refuse shows
 * the message, brings that field's tab to the front and focuses it. Only after saveBeallitRow
 * succeeds are Beall and the books location changed, so a failed save keeps the dialog open with
 * everything typed. The data-folder panel and the server panel share one spot on the first tab,
 * and the cbMotor choice decides which one shows.
 */
#include "shell/ui/beallit_dialog.h"

#include "foundation/amount.h"
#include "foundation/beall.h"
#include "foundation/config.h"
#include "foundation/database.h"
#include "foundation/prompt.h"
#include "foundation/typed_date.h"
#include "foundation/ui/date_field.h"
#include "foundation/ui/dialog_conventions.h"
#include "foundation/ui/masked_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kalmira {
namespace {

// Every text field gets an object name and a length cap: 255 by default, shorter where a caller
// passes one, as the server fields and the port do.
QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength = 255)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

// Each item's data is the tax type's key, so a choice is found and read back by key, not by its
// position in the list.
QComboBox *typeList(QWidget *parent, const char *name, const QList<TypeChoice> &choices)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    for (const TypeChoice &choice : choices)
        list->addItem(choice.name, choice.key);
    return list;
}

void selectKey(QComboBox *list, const QVariant &key)
{
    // A null key, or a key no longer in the list (findData gives -1), leaves the list with no
    // selection.
    list->setCurrentIndex(key.isValid() ? list->findData(key.toInt()) : -1);
}

QVariant selectedKey(const QComboBox *list)
{
    // No selection reads back as an invalid QVariant, the row's form of null.
    return list->currentIndex() < 0 ? QVariant() : list->currentData();
}

} // namespace

Tfrm_Beallit::Tfrm_Beallit(Database &db, QWidget *parent)
    : QDialog(parent), m_db(db), m_row(loadBeallitRow(db)), PageControl1(new QTabWidget(this))
{
    setObjectName(QStringLiteral("frm_Beallit"));
    setWindowTitle(QStringLiteral("Beállítások"));
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(buildAltalanos(), QStringLiteral("Általános"));
    PageControl1->addTab(buildAdoAdatok(), QStringLiteral("Adó adatok"));
    PageControl1->addTab(buildCegAdatok(), QStringLiteral("Cég adatok"));
    PageControl1->setCurrentIndex(0);

    auto *layout = new QVBoxLayout(this);
    // SetFixedSize keeps the dialog at its contents' size, so it grows or shrinks when one books
    // panel is swapped for the other.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(PageControl1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    auto *megsem = new QPushButton(QStringLiteral("Mégsem"), this);
    megsem->setObjectName(QStringLiteral("Megsem"));
    buttons->addWidget(ok);
    buttons->addWidget(megsem);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(megsem, &QPushButton::clicked, this, &QDialog::reject);

    // fill runs only after all three pages exist, since it writes into fields on every tab.
    fill();
    DialogConventions::apply(this, DialogConventions::EnterMovesFocus);
    cbTeljesKep->setFocus();
}

QWidget *Tfrm_Beallit::buildAltalanos()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsAltalanos"));
    cbTeljesKep = new QCheckBox(QStringLiteral("Megnyitáskor teljes képernyő"), page);
    cbTeljesKep->setObjectName(QStringLiteral("cbTeljesKep"));
    cbVanbelep = new QCheckBox(QStringLiteral("Belépésnél jelszót kér"), page);
    cbVanbelep->setObjectName(QStringLiteral("cbVanbelep"));
    // The data folder's field and the server's take turns under the choice
    // of where the books are.
    pnlUtvonal = new QWidget(page);
    pnlUtvonal->setObjectName(QStringLiteral("pnlUtvonal"));
    pnlKiszolgalo = buildKiszolgalo(page);
    eUtvonal = lineEdit(pnlUtvonal, "eUtvonal");
    eMentesUtvonal = lineEdit(page, "eMentesUtvonal");
    eHtmlUt = lineEdit(page, "eHtmlUt");
    // Wide enough for a data folder under a long user name, at the font size
    // the dialog will show.
    const int pathWidth = QFontMetrics(DialogConventions::sizedFont(this)).averageCharWidth() * 64;
    for (QLineEdit *path : {eUtvonal, eMentesUtvonal, eHtmlUt})
        path->setMinimumWidth(pathWidth);
    // The address the maintenance tool shows is taken here too.
    eUtvonal->setToolTip(QStringLiteral("Adatbázis mappa, vagy adatbázis-kiszolgálón: "
                                        "postgresql://felhasználó@kiszolgáló:port/adatbázis"));
    cbMotor = new QComboBox(page);
    cbMotor->setObjectName(QStringLiteral("cbMotor"));
    cbMotor->addItem(QStringLiteral("Adatmappa ezen a gépen"));
    cbMotor->addItem(QStringLiteral("PostgreSQL-kiszolgáló"));
    connect(cbMotor, &QComboBox::currentIndexChanged, this, [this] { showBooksPlace(); });

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(cbTeljesKep);
    layout->addWidget(cbVanbelep);
    auto *motorRow = new QHBoxLayout;
    auto *motorLabel = new QLabel(QStringLiteral("A könyvek helye:"), page);
    motorLabel->setBuddy(cbMotor);
    motorRow->addWidget(motorLabel);
    motorRow->addWidget(cbMotor);
    motorRow->addStretch();
    layout->addLayout(motorRow);
    // Each entry holds a label, its field and the object name of its browse button; the labels
    // hold accented letters, hence fromUtf8.
    const struct
    {
        const char *label;
        QLineEdit *field;
        const char *button;
    } folders[] = {{"adatbázis elérési útvonala", eUtvonal, "btnUtvonal"},
                   {"adatbázis mentési útvonala", eMentesUtvonal, "btnMentesUtvonal"},
                   {"HTML exportok útvonala", eHtmlUt, "btnHtmlUt"}};
    // browse keeps the buttons in the order of folders, so browse[0] is the data folder's button,
    // as the tab order below expects.
    QList<QPushButton *> browse;
    for (const auto &folder : folders) {
        QWidget *parent = folder.field->parentWidget();
        QVBoxLayout *into = layout;
        // Only eUtvonal sits in pnlUtvonal. For it the panel gets its own margin-less layout, and
        // that panel and the server panel are added to the page at this point, so they take turns
        // in the same spot.
        if (parent == pnlUtvonal) {
            into = new QVBoxLayout(pnlUtvonal);
            into->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(pnlUtvonal);
            layout->addWidget(pnlKiszolgalo);
        }
        // The label and the browse button are made in the field's own parent, so the data folder's
        // label and button hide along with its panel.
        auto *label = new QLabel(QString::fromUtf8(folder.label), parent);
        label->setBuddy(folder.field);
        into->addWidget(label);
        auto *row = new QHBoxLayout;
        row->addWidget(folder.field);
        browse << browseButton(folder.field, folder.button);
        row->addWidget(browse.last());
        into->addLayout(row);
    }
    layout->addStretch();

    // Check boxes, where the books are, the folders or the server, then the
    // three browse buttons; hidden fields are passed over.
    const QList<QWidget *> order{
        cbTeljesKep,  cbVanbelep,     cbMotor, eUtvonal,  eKiszolgalo, ePort,    eAdatbazisNev,
        eFelhasznalo, eMentesUtvonal, eHtmlUt, browse[0], browse[1],   browse[2]};
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    return page;
}

// The server's address: host (or socket folder), port, database, user. The
// password is asked at start and never stored, which the hint says.
QWidget *Tfrm_Beallit::buildKiszolgalo(QWidget *page)
{
    auto *server = new QWidget(page);
    server->setObjectName(QStringLiteral("pnlKiszolgalo"));
    eKiszolgalo = lineEdit(server, "eKiszolgalo");
    ePort = lineEdit(server, "ePort", 5);
    // The validator stops out-of-range input while typing, but an empty field still passes.
    // readBooksLocation therefore checks the range again and reads an empty field as the default
    // port.
    ePort->setValidator(new QIntValidator(1, 65535, ePort));
    // Room for six digits plus a margin, one more than the five the field accepts.
    ePort->setMaximumWidth(ePort->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    eAdatbazisNev = lineEdit(server, "eAdatbazisNev", 63);
    eFelhasznalo = lineEdit(server, "eFelhasznalo", 63);
    auto *grid = new QGridLayout(server);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto label = [server](const QString &text, QWidget *buddy) {
        auto *made = new QLabel(text, server);
        made->setBuddy(buddy);
        return made;
    };
    grid->addWidget(label(QStringLiteral("kiszolgáló"), eKiszolgalo), 0, 0);
    grid->addWidget(eKiszolgalo, 0, 1);
    grid->addWidget(label(QStringLiteral("port"), ePort), 0, 2);
    grid->addWidget(ePort, 0, 3);
    grid->addWidget(label(QStringLiteral("adatbázis"), eAdatbazisNev), 1, 0);
    grid->addWidget(eAdatbazisNev, 1, 1);
    grid->addWidget(label(QStringLiteral("felhasználó"), eFelhasznalo), 2, 0);
    grid->addWidget(eFelhasznalo, 2, 1);
    auto *hint = new QLabel(QStringLiteral("A jelszót a program induláskor kéri (ha a ~/.pgpass "
                                           "fájlban nincs meg), és sehová sem írja le. Az új "
                                           "hely a következő indításkor érvényes."),
                            server);
    hint->setObjectName(QStringLiteral("lblKiszolgaloTipp"));
    hint->setWordWrap(true);
    // The hint spans all four grid columns; only column 1, which holds the host, database and user
    // fields, takes the spare width.
    grid->addWidget(hint, 3, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    return server;
}

QPushButton *Tfrm_Beallit::browseButton(QLineEdit *field, const char *name)
{
    auto *button = new QPushButton(QStringLiteral("..."), field->parentWidget());
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    // Only the field is captured. The chooser starts at the field's current text, and an invalid
    // or empty answer, such as a cancelled choice, leaves the field as it was.
    connect(button, &QPushButton::clicked, this, [field] {
        const QVariant chosen = prompt().ask(
            {Ask::Folder, QStringLiteral("Mappa kiválasztása"), {}, field->text(), {}});
        if (chosen.isValid() && !chosen.toString().isEmpty())
            field->setText(chosen.toString());
    });
    return button;
}

QWidget *Tfrm_Beallit::buildAdoAdatok()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsAdoAdatok"));
    // Both lists are filled from one query result, so they offer the same tax types in the same
    // key order.
    const QList<TypeChoice> types = adotipChoices(m_db);
    eEvaszorzo = lineEdit(page, "eEvaszorzo", 20);
    cbEva = typeList(page, "cbEva", types);
    cbTarsasagi = typeList(page, "cbTarsasagi", types);
    auto *layout = new QFormLayout(page);
    layout->addRow(QStringLiteral("EVA szorzó"), eEvaszorzo);
    layout->addRow(QStringLiteral("EVA jogcíme"), cbEva);
    layout->addRow(QStringLiteral("Iparűzési adó jogcíme"), cbTarsasagi);
    return page;
}

QWidget *Tfrm_Beallit::buildCegAdatok()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsCegAdatok"));
    eCegnev = lineEdit(page, "eCegnev", 100);
    eAdoszam = new MaskedEdit(page);
    eAdoszam->setObjectName(QStringLiteral("eAdoszam"));
    eAdoszam->setEditMask(QStringLiteral("AAAAAAAA-A-AA;0;_"));
    eTevkezd = new DateField(page);
    eTevkezd->setObjectName(QStringLiteral("eTevkezd"));
    // An empty start date is accepted; the row keeps a null date as an invalid QDate.
    eTevkezd->setEmptyAllowed(true);
    auto *layout = new QFormLayout(page);
    layout->addRow(QStringLiteral("cégnév"), eCegnev);
    layout->addRow(QStringLiteral("adószám"), eAdoszam);
    layout->addRow(QStringLiteral("tevékenység kezdete"), eTevkezd);
    return page;
}

void Tfrm_Beallit::fill()
{
    cbTeljesKep->setChecked(Beall.TeljesKep);
    const BooksLocation books = booksLocation();
    // For server books eUtvonal still shows the stored Beall.Utvonal text. The folder choice
    // parses its text with fromText as well, so that text can still stand for a server.
    eUtvonal->setText(books.isServer() ? Beall.Utvonal : books.folder);
    eKiszolgalo->setText(books.isServer() ? books.host : QString());
    // A folder installation still shows the default port, so choosing the server starts from it.
    ePort->setText(QString::number(books.isServer() ? books.port : BooksLocation::DefaultPort));
    eAdatbazisNev->setText(books.isServer() ? books.database : QString());
    eFelhasznalo->setText(books.isServer() ? books.user : QString());
    cbMotor->setCurrentIndex(books.isServer() ? 1 : 0);
    // showBooksPlace is called directly because setting cbMotor to the index it already has emits
    // no change signal, and the panels would otherwise keep their first visibility.
    showBooksPlace();
    eMentesUtvonal->setText(Beall.MentesUtvonal);
    eHtmlUt->setText(Beall.HtmlUt);
    cbVanbelep->setChecked(m_row.vanbelep);
    // A null multiplier shows as an empty field.
    eEvaszorzo->setText(m_row.evaszorzo.isValid() ? amountEditText(m_row.evaszorzo.toDouble())
                                                  : QString());
    selectKey(cbEva, m_row.eva);
    selectKey(cbTarsasagi, m_row.tarsasagi);
    eCegnev->setText(m_row.cegnev);
    eAdoszam->setValue(m_row.adoszam);
    eTevkezd->setDate(m_row.dat_tevkezd);
    // A path longer than its field shows its end, the folder's own name.
    for (QLineEdit *path : {eUtvonal, eMentesUtvonal, eHtmlUt})
        path->setCursorPosition(int(path->text().size()));
}

// The data folder's field, or the server's.
void Tfrm_Beallit::showBooksPlace()
{
    const bool onServer = cbMotor->currentIndex() == 1;
    pnlUtvonal->setVisible(!onServer);
    pnlKiszolgalo->setVisible(onServer);
}

int Tfrm_Beallit::pageOf(QWidget *field) const
{
    // Returns the tab whose page contains field; when no page does, the current tab is kept.
    for (int page = 0; page < PageControl1->count(); ++page)
        if (PageControl1->widget(page)->isAncestorOf(field))
            return page;
    return PageControl1->currentIndex();
}

bool Tfrm_Beallit::refuse(QWidget *field, const QString &text)
{
    HibaBox(text);
    // The message comes first; then the offending field's tab comes to the front and the field
    // takes focus. The false result lets callers write return refuse(...).
    PageControl1->setCurrentWidget(PageControl1->widget(pageOf(field)));
    field->setFocus();
    return false;
}

bool Tfrm_Beallit::readBooksLocation(BooksLocation &books)
{
    if (cbMotor->currentIndex() == 0) {
        // The folder choice also accepts an address. fromText fails only on text it cannot read,
        // which is why the message describes the server address form.
        if (!BooksLocation::fromText(eUtvonal->text(), books))
            return refuse(eUtvonal,
                          QStringLiteral("Nem értelmezhető adatbázis-kiszolgáló cím. A helyes "
                                         "alak: postgresql://felhasználó@kiszolgáló:port/"
                                         "adatbázis"));
        return true;
    }
    const QString port = ePort->text().trimmed();
    // An empty port means the default port. Any other text must be a whole number from 1 to 65535,
    // so "70000" or "80a" is refused.
    int number = BooksLocation::DefaultPort;
    if (!port.isEmpty()) {
        bool read = false;
        number = port.toInt(&read);
        if (!read || number < 1 || number > 65535)
            return refuse(ePort, QStringLiteral("A port 1 és 65535 közötti szám."));
    }
    // Of the server fields only the database name is required; an empty host or user is passed on
    // empty.
    if (eAdatbazisNev->text().trimmed().isEmpty())
        return refuse(eAdatbazisNev, QStringLiteral("Adja meg az adatbázis nevét."));
    books =
        BooksLocation::onServer(eKiszolgalo->text().trimmed(), number,
                                eAdatbazisNev->text().trimmed(), eFelhasznalo->text().trimmed());
    return true;
}

bool Tfrm_Beallit::readRow(BeallitRow &row, BooksLocation &books)
{
    // The books location is checked first, so a bad path or port is reported before any tax or
    // firm field.
    if (!readBooksLocation(books))
        return false;
    row.vanbelep = cbVanbelep->isChecked();
    Osszeg szorzo;
    // Text that does not read as an amount is refused. An amount that reads as no value (szorzo is
    // false) is stored as null.
    if (!readAmount(eEvaszorzo->text(), szorzo))
        return refuse(eEvaszorzo, amountRefusal());
    row.evaszorzo = szorzo ? QVariant(*szorzo) : QVariant();
    row.eva = selectedKey(cbEva);
    row.tarsasagi = selectedKey(cbTarsasagi);
    row.cegnev = eCegnev->text();
    // The tax number must pass the edit's completeness check before its value is taken.
    if (!eAdoszam->isComplete(true))
        return refuse(eAdoszam, QStringLiteral("Az adószám nincs teljesen kitöltve."));
    row.adoszam = eAdoszam->value();
    // The date field parses its own text into dat_tevkezd; text it cannot read is refused with
    // dateRefusal's message.
    if (!eTevkezd->read(row.dat_tevkezd))
        return refuse(eTevkezd, dateRefusal(eTevkezd->text()));
    return true;
}

// The row is written first: when that fails the dialog stays open with
// everything typed, and Beall is untouched.
void Tfrm_Beallit::accept()
{
    // A copy, so a refused or failed save leaves m_row as it was loaded.
    BeallitRow row = m_row;
    BooksLocation books;
    if (!readRow(row, books))
        return;
    try {
        saveBeallitRow(m_db, row);
    } catch (const Error &error) {
        ErrorBox(error.text());
        return;
    }
    Beall.TeljesKep = cbTeljesKep->isChecked();
    Beall.MentesUtvonal = eMentesUtvonal->text();
    setBooksLocation(books);
    Beall.HtmlUt = eHtmlUt->text();
    QDialog::accept();
}

void EditBeallit(QWidget *parent, Database &db)
{
    // Modal. Nothing is returned because OK has already written everything by the time exec ends,
    // and Mégsem writes nothing.
    Tfrm_Beallit dialog(db, parent);
    dialog.exec();
}

} // namespace kalmira
