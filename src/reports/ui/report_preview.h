#pragma once

#include "reports/report_document.h"

#include <QDialog>
#include <QImage>

class QComboBox;
class QLabel;
class QScrollArea;

namespace kalmira::report {

// The sheet of one page at the preview's zoom.
class PageView : public QWidget
{
    Q_OBJECT
public:
    explicit PageView(const ReportDocument &document, QWidget *parent = nullptr);
    void drawPage(int page, int zoomPercent);
    const QImage &image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const ReportDocument &m_document;
    QImage m_image;
};

// A report on screen, a page at a time, from where it can also be printed or
// saved as PDF. Opens at the report's zoom.
class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    ReportPreview(const ReportDocument &document, const QString &pdfName,
                  QWidget *parent = nullptr);

    int currentPage() const { return m_page; }
    int zoomPercent() const { return m_zoom; }
    void showPage(int page);
    void setZoom(int percent);
    PageView *pageView() const { return m_view; }

private:
    QAction *command(const char *name, const QString &text, const QKeySequence &keys,
                     const QIcon &icon, const std::function<void()> &work);
    void refresh();

    const ReportDocument &m_document;
    QString m_pdfName;
    int m_page = 0;
    int m_zoom = 100;
    QScrollArea *m_scroll;
    PageView *m_view;
    QLabel *m_pageLabel;
    QComboBox *m_zoomBox;
};

} // namespace kalmira::report
