/*
 * Runs the free SQL window: an editor tab and a result tab, with a toolbar, a menu bar and two
 * context menus built from the same QActions. F5 splits the editor text, or the selection, into
 * statements. A single statement that returns rows opens directly in SqlResultModel. Any other
 * list runs one statement at a time under a progress bar, with every command shut by setRunning.
 * closeEvent and done share m_running and m_closeAfterRun, so a close asked for during a run is
 * remembered and carried out after the current statement. Export hands the open result to the
 * callback OpenSQL sets.
 */
#include "exchange/ui/sql_window.h"

#include "exchange/sql_result_model.h"
#include "exchange/sql_script.h"
#include "exchange/ui/sql_editor.h"
#include "foundation/database.h"
#include "foundation/guarded.h"
#include "foundation/locations.h"
#include "foundation/prompt.h"
#include "foundation/ui/dialog_conventions.h"
#include "foundation/ui/icons.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace kalmira {
namespace {

const QString kOpenFilter = QStringLiteral("SQL állományok (*.sql)|*.sql");
const QString kSaveFilter = QStringLiteral("SQL file-ok (*.sql)|*.sql");
// Pixel width used as the header default and set again on every column after a query opens.
constexpr int kColumnWidth = 64;

// Text of an .sql file: UTF-8, or the Central European code page of files
// written by older programs.
QString decodeSqlFile(const QByteArray &bytes)
{
    // Tries UTF-8 first. If any sequence is invalid, the whole file is decoded again as
    // windows-1250, or as Latin-1 where that codec is not available. CRLF then becomes LF,
    // matching the editor's Unix line ends.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        QStringDecoder cp1250("windows-1250");
        text = cp1250.isValid() ? cp1250(bytes) : QString::fromLatin1(bytes);
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// Puts a heading line in front of the storage's error text.
QString sqlError(const QString &storageText)
{
    return QStringLiteral("SQL hiba:\r\n") + storageText;
}

} // namespace

Tfrm_SQL::Tfrm_SQL(Database &db, QWidget *parent)
    : QDialog(parent), m_db(db), m_editor(new SqlEditor(this)), m_grid(new QTableView(this)),
      m_result(new SqlResultModel(this)), m_pages(new QTabWidget(this)),
      m_progress(new QProgressBar(this))
{
    setObjectName(QStringLiteral("frm_SQL"));
    setWindowTitle(QStringLiteral("SQL lekérdezés"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    resize(700, 500);

    m_editor->setObjectName(QStringLiteral("SynEdit1"));
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_result);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    m_grid->horizontalHeader()->setSectionsClickable(false);
    m_grid->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    m_grid->horizontalHeader()->setHighlightSections(false);
    // Each row is the font height plus 6 pixels.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // Every model reset calls resultChanged again, so Export's enabled state follows the result as
    // it opens and closes.
    connect(m_result, &SqlResultModel::modelReset, this, &Tfrm_SQL::resultChanged);
    connect(m_result, &SqlResultModel::readFailed, this,
            [](const QString &text) { HibaBox(sqlError(text)); });

    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->addTab(m_editor, QStringLiteral("SQL"));
    m_pages->addTab(m_grid, QStringLiteral("Eredmény"));
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setTextVisible(false);
    m_progress->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Must come after the layout above exists, since buildCommands calls layout()->setMenuBar. It
    // must also come before the lookup of "ToolBar1" on the next line.
    buildCommands();
    layout->addWidget(findChild<QToolBar *>(QStringLiteral("ToolBar1")));
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_progress);

    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_gridMenu->popup(m_grid->viewport()->mapToGlobal(at)); });
    // Sets the starting state: no result is open yet, so Export starts disabled.
    resultChanged();
    m_editor->setFocus();
    DialogConventions::apply(this,
                             DialogConventions::Resizable | DialogConventions::KeepsDesignFont);
}

Tfrm_SQL::~Tfrm_SQL()
{
    // Also closes the result here, not only in done, so a window destroyed without passing through
    // done still closes it.
    m_result->close();
}

QAction *Tfrm_SQL::addCommand(const char *name, const QString &caption, const QString &hint,
                              const QKeySequence &key, const QIcon &icon,
                              void (Tfrm_SQL::*handler)())
{
    auto *action = new QAction(icon, caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(hint);
    action->setStatusTip(hint);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    // The m_running check backs up the disabling done by setRunning, for triggers that arrive
    // while a run is in progress. Handlers run inside guarded.
    connect(action, &QAction::triggered, this, [this, handler] {
        if (!m_running)
            guarded([this, handler] { (this->*handler)(); });
    });
    m_commands << action;
    return action;
}

void Tfrm_SQL::buildCommands()
{
    QAction *uj = addCommand("aUj", QStringLiteral("Új SQL file"), QStringLiteral("Új SQL"),
                             QKeySequence(Qt::CTRL | Qt::Key_N), kalmiraIcon(IconRole::FileNew),
                             &Tfrm_SQL::aUjExecute);
    QAction *megnyit =
        addCommand("aMegnyit", QStringLiteral("Megnyit"), QStringLiteral("SQL megnyitása"),
                   QKeySequence(Qt::CTRL | Qt::Key_O), kalmiraIcon(IconRole::FileOpen),
                   &Tfrm_SQL::aMegnyitExecute);
    QAction *mentes = addCommand("aMentes", QStringLiteral("Mentés"), QStringLiteral("SQL mentése"),
                                 QKeySequence(Qt::CTRL | Qt::Key_S),
                                 kalmiraIcon(IconRole::FileSave), &Tfrm_SQL::aMentesExecute);
    QAction *exportAction = addCommand("aExport", QStringLiteral("Export"),
                                       QStringLiteral("Export"), QKeySequence(Qt::CTRL | Qt::Key_E),
                                       kalmiraIcon(IconRole::Export), &Tfrm_SQL::aExportExecute);
    // Built by hand, without a shortcut or the guarded handler. It still goes into m_commands, so
    // setRunning disables it along with the others.
    QAction *bezar = new QAction(kalmiraIcon(IconRole::Close), QStringLiteral("Bezár"), this);
    bezar->setObjectName(QStringLiteral("aBezar"));
    bezar->setToolTip(QStringLiteral("Bezár"));
    bezar->setStatusTip(QStringLiteral("Bezár"));
    connect(bezar, &QAction::triggered, this, &QWidget::close);
    m_commands << bezar;
    QAction *futtat =
        addCommand("aFuttat", QStringLiteral("Futtat"), QStringLiteral("SQL lekérdezés"),
                   QKeySequence(Qt::Key_F5), kalmiraIcon(IconRole::Run), &Tfrm_SQL::aFuttatExecute);

    auto *menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu *fajl = menuBar->addMenu(QStringLiteral("Fájl"));
    fajl->setObjectName(QStringLiteral("mnFajl"));
    fajl->addActions({uj, megnyit, mentes});
    fajl->addSeparator();
    fajl->addAction(exportAction);
    fajl->addSeparator();
    fajl->addAction(bezar);
    QMenu *sql = menuBar->addMenu(QStringLiteral("SQL"));
    sql->setObjectName(QStringLiteral("mnSQL"));
    sql->addAction(futtat);

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar->addActions({uj, megnyit, mentes});
    toolBar->addSeparator();
    toolBar->addAction(exportAction);
    toolBar->addSeparator();
    toolBar->addAction(futtat);
    toolBar->addSeparator();
    toolBar->addAction(bezar);

    m_editorMenu = new QMenu(this);
    m_editorMenu->setObjectName(QStringLiteral("PopupMenu1"));
    m_editorMenu->addAction(futtat);
    m_editorMenu->addSeparator();
    m_editorMenu->addActions({uj, megnyit, mentes});
    m_editor->setPopupMenu(m_editorMenu);
    m_gridMenu = new QMenu(this);
    m_gridMenu->setObjectName(QStringLiteral("PopupMenu2"));
    m_gridMenu->addAction(exportAction);

    // Puts the menu bar above the toolbar and tabs in the window's layout, which the constructor
    // created before this call.
    layout()->setMenuBar(menuBar);
}

QAction *Tfrm_SQL::command(const QString &name) const
{
    // A linear search by object name that returns null when nothing matches. resultChanged relies
    // on "aExport" being there, which buildCommands ensures.
    for (QAction *action : m_commands)
        if (action->objectName() == name)
            return action;
    return nullptr;
}

// "Export" follows the result: enabled while one is open.
void Tfrm_SQL::resultChanged()
{
    command(QStringLiteral("aExport"))->setEnabled(m_result->isOpen() && !m_running);
}

void Tfrm_SQL::closeResult()
{
    m_result->close();
}

// While statements run, the window answers repaints and the progress bar
// moves, but no command starts: a second run or a new text would pull the
// ground from under the first.
void Tfrm_SQL::setRunning(bool running)
{
    // The closing resultChanged call checks Export again, since the loop has just enabled it
    // whether or not a result is open.
    m_running = running;
    for (QAction *action : std::as_const(m_commands))
        action->setEnabled(!running);
    // Read-only keeps the statement text from changing while it runs.
    m_editor->setReadOnly(running);
    resultChanged();
}

void Tfrm_SQL::aUjExecute()
{
    m_editor->clear();
    m_editor->setFocus();
}

void Tfrm_SQL::aMegnyitExecute()
{
    // On cancel nothing changes. m_fileName is set only after the text has loaded, and later saves
    // propose it.
    const std::optional<QString> path =
        OpenFileName(QStringLiteral("SQL megnyitás"), kOpenFilter, locations().sqlFolder());
    if (!path)
        return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("A fájl nem nyitható meg: %1\n%2")
                        .arg(QDir::toNativeSeparators(*path), file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("A fájl nem olvasható: %1\n%2")
                        .arg(QDir::toNativeSeparators(*path), file.errorString()));
    m_editor->setText(decodeSqlFile(bytes));
    m_fileName = *path;
}

void Tfrm_SQL::aMentesExecute()
{
    // With no file yet, the proposal is the SQL folder with a trailing slash.
    const QString proposed =
        m_fileName.isEmpty() ? locations().sqlFolder() + QLatin1Char('/') : m_fileName;
    const std::optional<QString> path =
        SaveFileName(QStringLiteral("SQL mentése"), kSaveFilter, QStringLiteral("sql"), proposed);
    if (!path)
        return;
    // Always writes UTF-8, whatever encoding the file was read in. QSaveFile leaves the old file
    // in place if writing or committing fails.
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_editor->text().toUtf8()) < 0 ||
        !file.commit())
        throw Error(QStringLiteral("A fájl nem írható: %1\n%2")
                        .arg(QDir::toNativeSeparators(*path), file.errorString()));
    m_fileName = *path;
}

void Tfrm_SQL::aExportExecute()
{
    // Does nothing when no result is open or no exporter was set.
    if (m_result->isOpen() && m_export)
        m_export(*m_result);
}

void Tfrm_SQL::aFuttatExecute()
{
    // The earlier result is closed first, so a failed run leaves nothing old showing.
    closeResult();
    m_progress->hide();
    const QString sql = m_editor->hasSelectedText() ? m_editor->selectedText() : m_editor->text();
    const QStringList statements = SqlStatements(sql);
    // Only a single statement that returns rows goes to runQuery. A list such as "SELECT 1; SELECT
    // 2" has two statements and goes to runStatements, where only the last one's rows can be
    // shown.
    if (statements.size() == 1 && ReturnsRows(statements.constFirst()))
        runQuery(statements.constFirst());
    else
        runStatements(statements);
}

void Tfrm_SQL::runQuery(const QString &statement)
{
    bool opened = false;
    try {
        // Open errors are reported with the SQL tab in front, so the user sees the statement.
        opened = m_result->open(m_db, statement);
    } catch (const Error &error) {
        m_pages->setCurrentIndex(PageSql);
        HibaBox(sqlError(error.text()));
        return;
    }
    if (!opened) { // a PRAGMA that sets a value returns nothing to show
        UzenetBox(QStringLiteral("SQL futtatás kész."));
        return;
    }
    // Every column is reset to the default width, replacing widths left by the previous result.
    for (int column = 0; column < m_result->columnCount(); ++column)
        m_grid->setColumnWidth(column, kColumnWidth);
    m_pages->setCurrentIndex(PageEredmeny);
}

// One statement after the other, the window kept alive between them. A
// failure stops the run: what ran before it stays done. When the last
// statement returns rows, they are shown as a query's.
void Tfrm_SQL::runStatements(const QStringList &statements)
{
    // The range is at least 1, so an empty statement list still gives a valid bar.
    m_progress->setRange(0, std::max(1, int(statements.size())));
    m_progress->setValue(0);
    m_progress->show();
    setRunning(true);
    bool failed = false;
    bool shown = false;
    for (int i = 0; i < statements.size(); ++i) {
        // A close request lands during processEvents and is checked before the next statement
        // starts, so the current one is never cut off.
        QApplication::processEvents();
        if (m_closeAfterRun)
            break;
        const QString &statement = statements[i];
        try {
            // Only the last statement may open a result. Earlier statements go through exec like
            // any other.
            if (i == statements.size() - 1 && ReturnsRows(statement))
                shown = m_result->open(m_db, statement);
            else
                m_db.exec(statement);
        } catch (const Error &error) {
            failed = true;
            // The window is released before the error box, so it is not left frozen behind the
            // box.
            setRunning(false);
            HibaBox(sqlError(error.text()));
            break;
        }
        m_progress->setValue(i + 1);
    }
    setRunning(false);
    // Open transactions are checked after every run, whether it succeeded or failed. A rollback
    // counts as a failure, so no "kész" message follows.
    if (rollBackLeftOpen())
        failed = true;
    // A close deferred during the run is carried out only now, after the rollback check.
    if (m_closeAfterRun) {
        close();
        return;
    }
    if (failed)
        return;
    if (shown) {
        for (int column = 0; column < m_result->columnCount(); ++column)
            m_grid->setColumnWidth(column, kColumnWidth);
    }
    UzenetBox(QStringLiteral("SQL futtatás kész."));
    // On failure, the return above leaves the bar showing how far the run got, unless the rollback
    // already hid it.
    m_progress->hide();
    if (shown)
        m_pages->setCurrentIndex(PageEredmeny);
}

// A transaction the statements began and did not end would keep every other
// program, and this one's own commands, from writing: it is undone, and the
// user told so.
bool Tfrm_SQL::rollBackLeftOpen()
{
    // Returns true both when a transaction was rolled back and when the check itself failed. It
    // returns false only when nothing was left open.
    try {
        if (!m_db.rollbackLeftOpen())
            return false;
    } catch (const Error &error) {
        HibaBox(sqlError(error.text()));
        return true;
    }
    m_progress->hide();
    HibaBox(QStringLiteral("A parancsok lezáratlanul hagytak egy tranzakciót (BEGIN után nem "
                           "volt COMMIT), ezért a program visszavonta: a tranzakcióban végzett "
                           "változtatások nem kerültek a könyvekbe."));
    return true;
}

// A close asked for while statements run waits for the current one.
void Tfrm_SQL::closeEvent(QCloseEvent *event)
{
    // The close is ignored and remembered. runStatements calls close again once its loop ends.
    if (m_running) {
        m_closeAfterRun = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void Tfrm_SQL::done(int result)
{
    // accept and reject end here too, so during a run they are deferred like a close.
    if (m_running) {
        m_closeAfterRun = true;
        return;
    }
    closeResult();
    QDialog::done(result);
}

// Esc belongs to the editor; the window closes by "Bezár" or its close box.
void Tfrm_SQL::keyPressEvent(QKeyEvent *event)
{
    // The key is accepted here so that QDialog does not turn Esc into reject.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void OpenSQL(QWidget *parent, Database &db, const Tfrm_SQL::Export &exporter)
{
    // Runs modally. The exporter is set before exec, so Export can call it from the first run.
    Tfrm_SQL window(db, parent);
    window.setExport(exporter);
    window.exec();
}

} // namespace kalmira
