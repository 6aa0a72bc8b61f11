/*
 * The dialog that exports a grid's view to an HTML page and can then open it or mail it. The
 * constructor takes the column layout from the grid once and proposes a path. Export writes the
 * page from the grid's PagedTableModel through a QSaveFile while the dialog is disabled, then
 * restores the grid's selection. OK closes the dialog after a successful export; E-Mail exports
 * without opening and hands the file to MapiMailSend. Grid2HtmlExport shows the dialog modally
 * over the grid's window.
 */
#include "exchange/ui/grid2html.h"

#include "exchange/mapi_mail.h"
#include "foundation/beall.h"
#include "foundation/clock.h"
#include "foundation/error.h"
#include "foundation/paged_table_model.h"
#include "foundation/prompt.h"
#include "foundation/seged.h"
#include "foundation/ui/data_grid.h"
#include "foundation/ui/dialog_conventions.h"
#include "foundation/ui/indit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalmira {
namespace {

const QString kMailText = QStringLiteral("Html küldés");

QPushButton *button(const QString &text, const char *name, QWidget *parent)
{
    auto *pushButton = new QPushButton(text, parent);
    pushButton->setObjectName(QString::fromLatin1(name));
    // Without auto-default only OK, the explicit default, answers Enter, not whichever button last
    // had focus.
    pushButton->setAutoDefault(false);
    return pushButton;
}

// The file is replaced only once the whole page is written.
void writePage(const QString &path, PagedTableModel &model, const HtmlLayout &layout,
               QProgressBar *progress)
{
    const QString native = QDir::toNativeSeparators(path);
    const QString folder = QFileInfo(path).absolutePath();
    // QSaveFile cannot create missing folders, so the folder is made first; mkpath also succeeds
    // when the folder already exists.
    if (!QDir().mkpath(folder))
        throw Error(
            QStringLiteral("Nem hozható létre a mappa: %1").arg(QDir::toNativeSeparators(folder)));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("A fájl nem írható: %1\r\n%2").arg(native, file.errorString()));
    // processEvents keeps the bar painting during a long write; the disabled dialog blocks a
    // second export meanwhile.
    writeHtmlPage(file, model, layout, Clock::now(), [progress](int rows) {
        progress->setValue(rows);
        QApplication::processEvents();
    });
    // Only commit replaces the target. If writeHtmlPage throws, the file is never committed and
    // any old page at the path stays as it was.
    if (!file.commit())
        throw Error(QStringLiteral("A fájl nem írható: %1\r\n%2").arg(native, file.errorString()));
}

} // namespace

// m_model stays null when the grid's model is no PagedTableModel, and Export then does nothing.
// The layout is taken once here, so column changes in the grid made while the dialog is open are
// not exported.
Tfrm_Grid2Html::Tfrm_Grid2Html(QTableView *grid, const QString &title, const QString &summedFields,
                               QWidget *parent)
    : QDialog(parent), m_grid(grid), m_model(qobject_cast<PagedTableModel *>(grid->model())),
      m_layout(layoutOf(*grid, title, summedFields)), m_path(new QLineEdit(this)),
      m_megnyit(new QCheckBox(QStringLiteral("Mentés után megnyitás"), this)),
      m_progress(new QProgressBar(this))
{
    setObjectName(QStringLiteral("frm_Grid2Html"));
    setWindowTitle(QStringLiteral("HTML export"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    auto *label = new QLabel(QStringLiteral("Mentés helye"), this);
    label->setBuddy(m_path);
    m_path->setObjectName(QStringLiteral("edUtvonal"));
    m_path->setMinimumWidth(360);
    m_path->setText(QDir::toNativeSeparators(proposedPath(title)));
    auto *tallozas = new QToolButton(this);
    tallozas->setObjectName(QStringLiteral("btTallozas"));
    tallozas->setText(QStringLiteral("..."));
    tallozas->setToolTip(QStringLiteral("Tallózás"));
    m_megnyit->setObjectName(QStringLiteral("cbMegnyit"));
    m_megnyit->setChecked(true);
    QPushButton *ok = button(QStringLiteral("OK"), "btOK", this);
    ok->setDefault(true);
    QPushButton *megsem = button(QStringLiteral("Mégsem"), "btMegsem", this);
    QPushButton *email = button(QStringLiteral("E-Mail"), "btEMail", this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setTextVisible(false);
    m_progress->setMaximumHeight(12);
    m_progress->setValue(0);

    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(tallozas);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(megsem);
    buttons->addWidget(email);
    auto *form = new QVBoxLayout;
    form->setContentsMargins(10, 10, 10, 6);
    form->addWidget(label);
    form->addLayout(pathRow);
    form->addWidget(m_megnyit);
    form->addSpacing(6);
    form->addLayout(buttons);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(form);
    outer->addWidget(m_progress);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(m_path, tallozas);
    setTabOrder(tallozas, m_megnyit);
    setTabOrder(m_megnyit, ok);
    setTabOrder(ok, megsem);
    setTabOrder(megsem, email);
    m_path->setFocus();

    connect(tallozas, &QToolButton::clicked, this, &Tfrm_Grid2Html::Tallozas);
    connect(ok, &QPushButton::clicked, this, &Tfrm_Grid2Html::OKClick);
    connect(megsem, &QPushButton::clicked, this, &QDialog::reject);
    connect(email, &QPushButton::clicked, this, &Tfrm_Grid2Html::EMailClick);
    DialogConventions::apply(this, DialogConventions::Fixed);
}

QString Tfrm_Grid2Html::proposedPath(const QString &title)
{
    // Joins the folder in Beall.HtmlUt with the title plus ".htm" passed through FajlNevKeszit;
    // cleanPath merges a doubled "/" when the folder already ends in one.
    return QDir::cleanPath(Beall.HtmlUt + QLatin1Char('/') +
                           FajlNevKeszit(title + QStringLiteral(".htm")));
}

HtmlLayout Tfrm_Grid2Html::layoutOf(const QTableView &grid, const QString &title,
                                    const QString &summedFields)
{
    // gridWidth is the whole view widget's width, and column percentages are shares of it. A grid
    // without a PagedTableModel gets no columns.
    HtmlLayout layout{title, {}, grid.width(), summedFields};
    const auto *model = qobject_cast<const PagedTableModel *>(grid.model());
    if (!model)
        return layout;
    const QHeaderView *header = grid.horizontalHeader();
    // Walks in visual order so moved columns are exported where the user sees them; logicalIndex
    // maps each back to the model column.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (grid.isColumnHidden(column))
            continue;
        layout.columns.append(
            {model->fieldOf(column),
             model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
             grid.columnWidth(column)});
    }
    return layout;
}

void Tfrm_Grid2Html::Tallozas()
{
    const auto chosen =
        SaveFileName(windowTitle(), QStringLiteral("HTML dokumentum (*.htm;*.html)|*.htm;*.html"),
                     QStringLiteral("htm"), m_path->text());
    // A cancelled dialog leaves the current path untouched.
    if (chosen)
        m_path->setText(QDir::toNativeSeparators(*chosen));
}

bool Tfrm_Grid2Html::Export()
{
    if (!m_model || !m_grid)
        return false;
    // Native separators are turned back into "/" before Qt's file calls see the path.
    const QString path = QDir::fromNativeSeparators(m_path->text().trimmed());
    if (path.isEmpty()) {
        HibaBox(QStringLiteral("Nincs filenév megadva."));
        m_path->setFocus();
        return false;
    }
    // A DataGrid gives a record key, so the same record can be reselected after rows are fetched;
    // other views fall back to the row number.
    auto *grid = qobject_cast<DataGrid *>(m_grid.data());
    const QVariant key = grid ? grid->currentKey() : QVariant();
    const int row = m_grid->currentIndex().row();
    // The window handles its messages while writing: no second export meanwhile.
    setEnabled(false);
    // The maximum is at least 1, because a 0..0 range would turn the bar into a busy indicator for
    // an empty model.
    m_progress->setRange(0, std::max(m_model->rowCount(), 1));
    m_progress->setValue(0);
    const auto done = qScopeGuard([&] {
        m_progress->setValue(0);
        setEnabled(true);
        // Runs on every return, errors included. m_grid is checked again because events handled
        // while writing may have destroyed the grid. The old row is used when the key is not found
        // or the grid is no DataGrid.
        if (m_grid && (!grid || !grid->selectKey(key)))
            m_grid->selectRow(row);
    });
    try {
        writePage(path, *m_model, m_layout, m_progress);
    } catch (const Error &error) {
        ErrorBox(error.text());
        return false;
    }
    // The page is opened only after a successful commit.
    if (m_megnyit->isChecked())
        Indit(path);
    return true;
}

void Tfrm_Grid2Html::OKClick()
{
    // A failed export keeps the dialog open so the user can correct the path.
    if (Export())
        accept();
}

// The page goes to a new mail; the user completes it in the mail program.
void Tfrm_Grid2Html::EMailClick()
{
    // Keeps the page from also opening; the checkbox stays unchecked afterwards.
    m_megnyit->setChecked(false);
    if (!Export())
        return;
    // Made absolute because the mail program does not share this process's working directory.
    const QString path =
        QFileInfo(QDir::fromNativeSeparators(m_path->text().trimmed())).absoluteFilePath();
    // Subject and body are both kMailText. Sender and recipient are empty, so neither is set and
    // the user picks the recipient in the mail program.
    const int result = MapiMailSend(kMailText, kMailText, QDir::toNativeSeparators(path), {}, {},
                                    {}, {}, quintptr(window()->winId()));
    // Only -1 is reported; a cancel (1) or any other refusal passes silently.
    if (result == -1)
        HibaBox(QStringLiteral("Nem található levelezőprogram ezen a gépen, ezért a levél nem "
                               "küldhető el.\r\nAz oldal itt van: %1")
                    .arg(QDir::toNativeSeparators(path)));
}

void Grid2HtmlExport(QTableView *grid, const QString &title, const QString &summedFields)
{
    if (!grid)
        return;
    // The dialog lives on the stack, parented to the grid's top window, and is destroyed when exec
    // returns.
    Tfrm_Grid2Html window(grid, title, summedFields, grid->window());
    window.exec();
}

} // namespace kalmira
