/*
 * Draws and drives the read-only ledger grid over a PagedTableModel. DataCellDelegate tints the
 * cells of the model's sort column, and in registered picture columns it paints one of two pixmaps
 * instead of the text, picked by whether the raw value is "I". DataGrid installs that delegate and
 * a header that marks the current row. It keeps whole-row single selection with no editing. It
 * sizes columns by a list of Width rules, fixed pixels or a share of the width, and reapplies them
 * on every resize and show. The row and key helpers work only after setTableModel, since they read
 * m_model, which plain setModel leaves null.
 */
#include "foundation/ui/data_grid.h"

#include "foundation/display_format.h"
#include "foundation/paged_table_model.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kalmira {

void DataCellDelegate::setPictureColumn(int column, const QPixmap &whenSet, const QPixmap &whenNot,
                                        int left)
{
    // A later call for the same column replaces the earlier entry; left is the picture's x offset
    // from the cell's left edge.
    m_pictures.insert(column, {whenSet, whenNot, left});
}

void DataCellDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // qobject_cast yields null for any other model, so a grid over another model gets no sort
    // tint.
    const auto *model = qobject_cast<const PagedTableModel *>(index.model());
    if (model && index.column() == model->sortColumn())
        option->backgroundBrush = sortColumnColour(option->palette);
    // Base sizeHint and paint both call this, so clearing here keeps the raw text out of both the
    // painted cell and the measured width.
    if (m_pictures.contains(index.column()))
        option->text.clear();
}

QColor DataCellDelegate::sortColumnColour(const QPalette &palette)
{
    // Current styles give the button face nearly the white of the cells
    // (239 against 255), which a common screen does not tell apart.
    const QColor face = palette.color(QPalette::Button);
    const QColor base = palette.color(QPalette::Base);
    // Worked example: a face of lightness 239 against a base of 255 differs by 16, under 24, so
    // the face is not used.
    if (std::abs(face.lightness() - base.lightness()) >= 24)
        return face;
    // A white base (255) is divided by 1.18, giving a grey near 216. A dark base is lightened
    // instead, so the tint always differs from the cells.
    return (base.lightness() > 128 ? base.darker(118) : base.lighter(160)).toRgb();
}

void DataCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const auto picture = m_pictures.constFind(index.column());
    if (picture == m_pictures.constEnd()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Background first, so that the selection shows under the picture.
    QStyleOptionViewItem opt = option;
    // The option passed in is const, so a copy takes the sort tint and the cleared text before the
    // panel is drawn.
    initStyleOption(&opt, index);
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    // Only the exact text "I" counts as set; any other value, empty or null included, picks
    // whenNot.
    const bool set = index.data(PagedTableModel::RawRole).toString() == QLatin1String("I");
    const QPixmap &pixmap = set ? picture->whenSet : picture->whenNot;
    if (!pixmap.isNull())
        painter->drawPixmap(option.rect.left() + picture->left, option.rect.top(), pixmap);
}

QSize DataCellDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const auto picture = m_pictures.constFind(index.column());
    if (picture != m_pictures.constEnd())
        size = size.expandedTo(picture->whenSet.deviceIndependentSize().toSize());
    return size;
}

namespace {

// The row indicator: a title-less margin with a small triangle at the current row.
class RowIndicator final : public QHeaderView
{
public:
    explicit RowIndicator(QWidget *parent) : QHeaderView(Qt::Vertical, parent) {}

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        // The style may leave the painter clipped to nothing after a section.
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        // RowIndicator lives in this file's unnamed namespace and is only created by DataGrid with
        // itself as parent, so the cast holds.
        const auto *view = static_cast<const QTableView *>(parentWidget());
        // With no current index the row is -1 and no section gets the triangle.
        if (view->currentIndex().row() != logicalIndex)
            return;
        const QPointF centre = QRectF(rect).center();
        // A right-pointing triangle 5 pixels wide and 8 tall, centred in the section.
        const QPointF triangle[3] = {centre + QPointF(-2.5, -4), centre + QPointF(2.5, 0),
                                     centre + QPointF(-2.5, 4)};
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(palette().color(QPalette::WindowText));
        painter->drawPolygon(triangle, 3);
        painter->restore();
    }
};

} // namespace

DataGrid::DataGrid(QWidget *parent) : QTableView(parent), m_delegate(new DataCellDelegate(this))
{
    // The 11-pixel fixed width set below is sized for this triangle, not for row numbers.
    setVerticalHeader(new RowIndicator(this));
    setItemDelegate(m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setMinimumSectionSize(8); // the picture columns are 25 pixels
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // showEvent repeats this with an 18-pixel floor once the grid is shown.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(11);
    verticalHeader()->setHighlightSections(true);
    // The grid itself does not sort; it only relays the column, and the tint rather than the
    // header's indicator marks the sort column.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::titleClicked);
}

void DataGrid::setTableModel(PagedTableModel *model)
{
    m_model = model;
    setModel(model);
}

void DataGrid::setWidthRule(const QList<Width> &widths, int base)
{
    m_widths = widths;
    m_base = base;
    applyWidthRule();
}

// A share of the width never makes a column narrower than its title, so a
// narrow window still shows "kiadás" and "00001" whole.
void DataGrid::applyWidthRule()
{
    for (int column = 0; column < m_widths.size(); ++column) {
        const Width &rule = m_widths[column];
        // A positive pixel count wins and the fraction is ignored.
        if (rule.pixels > 0) {
            setColumnWidth(column, rule.pixels);
            continue;
        }
        // Example: width 600, base 100, fraction 0.25 gives trunc(125.0) = 125; a title hint of
        // 140 makes the column 140.
        const int share = int(std::trunc((width() - m_base) * rule.fraction));
        // Without a model the header has no sections to measure, so only the share counts.
        const int title = model() ? horizontalHeader()->sectionSizeHint(column) : 0;
        setColumnWidth(column, std::max(share, title));
    }
}

namespace {

// A long value of the field as the grid shows it; text fields are judged by
// their first ten characters, the rest of a long text may be cut.
QString sampleText(const schema::Field &field)
{
    switch (field.kind) {
    case schema::Kind::Date:
        // Each sample goes through displayText, so its width follows the field's own formatting.
        return displayText(field, QStringLiteral("2006-12-28"));
    case schema::Kind::Number:
        return displayText(field, 99999999.0);
    case schema::Kind::LongInt:
    case schema::Kind::AutoInc:
        return displayText(field, 99999);
    case schema::Kind::Alpha:
        break;
    }
    // Example: an Alpha field of size 4 is measured as "nnnn", one of size 40 as ten n's.
    return QString(std::min(field.size, 10), QLatin1Char('n'));
}

} // namespace

int DataGrid::preferredWidth() const
{
    if (!m_model)
        return m_base;
    // The rule already keeps each column as wide as its title, so the share
    // has to cover only values wider than their title.
    const int padding = 8; // the cell's margins
    double share = 0;
    QList<int> titles;
    for (int column = 0; column < m_widths.size(); ++column) {
        const Width &rule = m_widths[column];
        // A title is collected for every column, fixed ones included, so titles[column] lines up
        // with the columns inside columnsFit.
        titles << horizontalHeader()->sectionSizeHint(column);
        if (rule.pixels > 0 || rule.fraction <= 0)
            continue;
        // A column with no field behind it counts as width 0 and adds no share.
        const schema::Field *field = m_model->table().field(m_model->fieldOf(column));
        const int value = field ? fontMetrics().horizontalAdvance(sampleText(*field)) + padding : 0;
        if (value > titles[column])
            share = std::max(share, value / rule.fraction);
    }
    // Then wide enough that the columns, titles included, fit side by side.
    int width = int(std::ceil(share)) + m_base;
    // Titles can widen columns past their shares, so the total may still exceed the width found
    // from values alone.
    const auto columnsFit = [&] {
        int used = m_base;
        for (int column = 0; column < m_widths.size(); ++column) {
            const Width &rule = m_widths[column];
            if (rule.pixels == 0)
                used += std::max(int(std::trunc((width - m_base) * rule.fraction)), titles[column]);
        }
        return used <= width;
    };
    while (!columnsFit() && width < 4000) // a rule whose shares pass 1 never fits
        width += 8;
    return width;
}

void DataGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // Runs after the base resize, so width() is already the new width.
    applyWidthRule();
}

void DataGrid::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    verticalHeader()->setDefaultSectionSize(std::max(fontMetrics().height() + 6, 18));
    applyWidthRule();
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // Without this repaint the old row keeps its triangle until the header is next redrawn.
    verticalHeader()->viewport()->update();
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    // Only a left double-click over a cell emits; one on the empty area below the rows does not.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        Q_EMIT rowActivated();
}

int DataGrid::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

QVariant DataGrid::currentKey() const
{
    const int row = currentRow();
    return m_model && row >= 0 ? m_model->value(row, m_model->keyField()) : QVariant();
}

RowRef DataGrid::currentRowRef() const
{
    const int row = currentRow();
    return m_model && row >= 0 ? m_model->rowRef(row) : RowRef();
}

void DataGrid::selectRow(int row)
{
    if (!m_model || m_model->rowCount() == 0)
        return;
    // Example: row 10 in a five-row model selects row 4, and a negative row selects row 0.
    row = std::clamp(row, 0, m_model->rowCount() - 1);
    // Keeps the current column; with no current index it is -1, so column 0 is used.
    const int column = std::max(0, currentIndex().column());
    const QModelIndex index = m_model->index(row, column);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
}

bool DataGrid::selectKey(const QVariant &key)
{
    if (!m_model || !key.isValid())
        return false;
    // A negative row means the key is not among the model's rows; the selection stays as it was.
    const int row = m_model->rowOfKey(key);
    if (row < 0)
        return false;
    selectRow(row);
    return true;
}

} // namespace kalmira
