#pragma once

#include "exchange/hatarolt_export.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace kalmira {

// The delimited export's window: the file, the fields, the separator and the
// quote the user chooses; the writing itself is writeHatarolt's.
class Tfrm_Hatarolt : public QDialog
{
    Q_OBJECT
public:
    Tfrm_Hatarolt(ExportDataset &dataset, const QString &proposedName, QWidget *parent = nullptr);

    bool running() const { return m_running; }
    // Esc and "Bezár" stop a running export instead of closing the window.
    void reject() override;

private:
    void ExportInditas();
    void Megallit();
    void Tallozas();
    void setRunning(bool running);
    HataroltOptions options() const;
    void tickAll(bool ticked);

    ExportDataset &m_dataset;
    bool m_running = false;
    QLineEdit *eFilenev;
    QToolButton *bTallozas;
    QListWidget *lbMezok;
    QPushButton *bOsszes;
    QPushButton *bEgyikSem;
    QButtonGroup *m_separators;
    QButtonGroup *m_quotes;
    QCheckBox *cbTobbsoros;
    QCheckBox *cbMezonevek;
    QPushButton *bExport;
    QPushButton *bMegallit;
    QPushButton *bBezar;
    QProgressBar *ProgressBar1;
};

// Lets the user write the dataset as a delimited text file, proposing the
// file name given; returns when the window is closed.
void HataroltExport(QWidget *parent, ExportDataset &dataset, const QString &proposedName);

// The free SQL window's result as a delimited text file, no name proposed.
// The statement is run again for the export, so one that may change the
// books is refused rather than run twice.
void HataroltExportStatement(QWidget *parent, Database &db, const QString &statement);

} // namespace kalmira
