#pragma once

#include "exchange/html_page.h"

#include <QDialog>
#include <QPointer>
#include <QTableView>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace kalmira {

class PagedTableModel;

// The HTML export of a ledger view: where to write the page, whether to open
// it afterwards, or to hand it to the mail program. The rows come from the
// view's own query, in its order and filter; the grid keeps its current row.
class Tfrm_Grid2Html : public QDialog
{
    Q_OBJECT
public:
    Tfrm_Grid2Html(QTableView *grid, const QString &title, const QString &summedFields,
                   QWidget *parent = nullptr);

    // The proposed place of the page: the HTML folder and a file name made of the title.
    static QString proposedPath(const QString &title);
    // The grid's columns as the page shows them.
    static HtmlLayout layoutOf(const QTableView &grid, const QString &title,
                               const QString &summedFields);

private:
    // Writes the page; false (after telling the user) when it could not be written.
    bool Export();
    void Tallozas();
    void OKClick();
    void EMailClick();

    QPointer<QTableView> m_grid;
    PagedTableModel *m_model;
    HtmlLayout m_layout;
    QLineEdit *m_path;
    QCheckBox *m_megnyit;
    QProgressBar *m_progress;
};

// The HTML page of a ledger view: the grid's rows under the title, the
// fields listed (separated by ";") totalled. Opens the export window modally.
void Grid2HtmlExport(QTableView *grid, const QString &title, const QString &summedFields);

} // namespace kalmira
