#pragma once

#include "foundation/schema.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QIODevice;

namespace kalmira {

class PagedTableModel;

// One column of the exported view as the grid shows it.
struct HtmlColumn
{
    QString field;
    QString title;
    int width = 0; // pixels
};

// What the page shows besides the rows.
struct HtmlLayout
{
    QString title;
    QList<HtmlColumn> columns; // in grid order
    int gridWidth = 0;         // pixels; a column's width is its share of it
    QString summedFields;      // field names separated by ";", totalled under the rows
};

// Writes the HTML page of a ledger view line by line in windows-1250 with
// CR LF line ends: head and header row, one table row per ledger row, the
// totals, the row count and the time of writing. Texts are escaped; a
// character outside the code page becomes a numeric character reference.
// A failing device throws Error.
class HtmlPageWriter
{
public:
    HtmlPageWriter(QIODevice &out, const schema::Table &table, HtmlLayout layout);

    void writeHead();
    // The row's fields in stored order (Table::fieldIndex).
    void writeRow(const QVariantList &row);
    // Writes the end of the page and hands every byte left to the device.
    void writeTail(const QDateTime &written);
    int rowsWritten() const { return m_rows; }

    // round(column / grid * 100), a half to the even neighbour.
    static int widthPercent(int columnPixels, int gridPixels);
    // "&", "<", ">" and '"' as entities.
    static QString escaped(const QString &text);

private:
    struct Column
    {
        HtmlColumn shown;
        const schema::Field *field; // null for a name the table lacks
        int stored = -1;            // the field's place in a row
        QString percent;
        QString alignment; // the "<p align=...>" prefix, or empty
        bool summed = false;
        double total = 0;
    };

    void line(QStringView text);
    void flush();
    QString headerCell(const Column &column, const QString &text) const;
    QString totalText(const Column &column) const;

    QIODevice &m_out;
    HtmlLayout m_layout;
    QList<Column> m_columns;
    bool m_anySummed = false;
    int m_rows = 0;
    QString m_text;     // a row's cell, built anew in the same room
    QByteArray m_bytes; // lines not handed to the device yet
};

// The page of every row the model's view shows, in its order. `progress`
// hears the count of rows written on every tenth row. Returns the row count.
int writeHtmlPage(QIODevice &out, const PagedTableModel &model, const HtmlLayout &layout,
                  const QDateTime &written, const std::function<void(int rows)> &progress = {});

} // namespace kalmira
