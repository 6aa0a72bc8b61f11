#pragma once

#include <QDialog>

#include <functional>

class QAction;
class QMenu;
class QProgressBar;
class QTabWidget;
class QTableView;

namespace kalmira {

class Database;
class SqlEditor;
class SqlResultModel;

// The free SQL window: any SQL typed, kept in .sql files and run on the
// program's own connection; the rows of a query are shown on the page
// "Eredmény" and can be exported.
class Tfrm_SQL : public QDialog
{
    Q_OBJECT
public:
    // What "Export" does with the open result.
    using Export = std::function<void(SqlResultModel &result)>;

    explicit Tfrm_SQL(Database &db, QWidget *parent = nullptr);
    ~Tfrm_SQL() override;

    void setExport(Export exporter) { m_export = std::move(exporter); }

    SqlEditor *editor() const { return m_editor; }
    QTableView *resultGrid() const { return m_grid; }
    SqlResultModel *result() const { return m_result; }
    QTabWidget *pages() const { return m_pages; }
    QProgressBar *progressBar() const { return m_progress; }
    QAction *command(const QString &name) const;
    // The file last opened or saved, proposed by the next save.
    QString fileName() const { return m_fileName; }

    // The window's pages.
    enum Page
    {
        PageSql,
        PageEredmeny
    };

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;

private:
    void buildCommands();
    QAction *addCommand(const char *name, const QString &caption, const QString &hint,
                        const QKeySequence &key, const QIcon &icon, void (Tfrm_SQL::*handler)());
    void closeResult();
    void resultChanged();
    void setRunning(bool running);
    void runQuery(const QString &statement);
    void runStatements(const QStringList &statements);
    bool rollBackLeftOpen();

    void aUjExecute();
    void aMegnyitExecute();
    void aMentesExecute();
    void aExportExecute();
    void aFuttatExecute();

    Database &m_db;
    SqlEditor *m_editor;
    QTableView *m_grid;
    SqlResultModel *m_result;
    QTabWidget *m_pages;
    QProgressBar *m_progress;
    QMenu *m_editorMenu = nullptr;
    QMenu *m_gridMenu = nullptr;
    QList<QAction *> m_commands;
    Export m_export;
    QString m_fileName;
    bool m_running = false;
    bool m_closeAfterRun = false;
};

// Opens the window modally over the parent and returns when it is closed.
void OpenSQL(QWidget *parent, Database &db, const Tfrm_SQL::Export &exporter);

} // namespace kalmira
