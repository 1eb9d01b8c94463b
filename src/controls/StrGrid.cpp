/*
 * Implements a string grid on a QTableWidget with its headers hidden: fixed rows and columns are
 * ordinary cells that a delegate paints in header colours, with a fixed panes object placed and
 * repainted alongside the table. A TXStringColumns collection gives each column its colours,
 * fonts, alignment and an optional custom editor. Property setters check their value, store it and
 * call Repaint, which refreshes both the viewport and the fixed panes; geometry and scroll changes
 * place the panes again and move the active editor. Editing goes to the column's TCellEditor when
 * it has one, through StartCellEditor, PositionEditor and EditorHidden, which share activeEditor_,
 * editCol_ and editRow_; otherwise the table's own editor is used. Cells are streamed as
 * "col,row,text" entries.
 */
#include "controls/StrGrid.h"

#include "controls/ControlEvents.h"
#include "controls/StrGridEditors.h"
#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"
#include "kernel/Filer.h"
#include "kernel/TextEscape.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace {

// taRightJustify and taCenter map to their Qt counterparts; any other value left-aligns.
Qt::Alignment HorizontalAlignment(TAlignment alignment) {
    return alignment == taRightJustify ? Qt::AlignRight : alignment == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
}

// A column or row index of a stored cell; anything but a whole number raises.
int CellIndex(QStringView text, const QString& entry) {
    bool ok = false;
    const int value = text.toInt(&ok);
    // A negative number passes here; SetCell's bounds check rejects it later.
    if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value in cell '%2'").arg(EscapeControls(text), EscapeControls(entry)));
    return value;
}

// `other` counts the other dimension: "rows" or "columns".
void RequireGridSize(const QString& property, int count, int maxCount, int otherCount, const QString& other) {
    // The checks run in order: negative, then over the per-dimension maximum, then the cell count
    // with the other dimension's current size. The product is taken in 64 bits so that two large
    // counts cannot overflow int before the comparison; for example, 100000 by 100000 is 10^10
    // cells.
    if (count < 0) throw EPropertyError(QStringLiteral("%1 cannot be negative").arg(property));
    if (count > maxCount)
        throw EPropertyError(QStringLiteral("%1 %2 is more than a grid holds (%3)").arg(property).arg(count).arg(maxCount));
    if (static_cast<qint64>(count) * otherCount > TkvXStrGrid::kMaxCellCount)
        throw EPropertyError(QStringLiteral("%1 %2 with %3 %4 is more than %5 cells")
                                 .arg(property)
                                 .arg(count)
                                 .arg(otherCount)
                                 .arg(other)
                                 .arg(TkvXStrGrid::kMaxCellCount));
}

}  // namespace

// Draws each cell in its column's colours, font and alignment, then the lines at its right and
// bottom edges.
class TkvXStrGrid::TCellPainter : public QStyledItemDelegate {
public:
    // The grid is the delegate's QObject parent, so it deletes the delegate.
    explicit TCellPainter(TkvXStrGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int col = index.column();
        const int row = index.row();
        const bool fixedRow = row < grid_->FixedRows();
        const bool fixed = grid_->IsFixedCell(col, row);
        const TXStringColumnItem* item = col < grid_->Columns()->Count() ? grid_->Columns()->Items(col) : nullptr;
        // These defaults are FixedColor as background, the grid's font and colour, and left
        // alignment. They stay for fixed-column cells outside the fixed rows and for any cell
        // whose column has no item in Columns.
        QColor back = ResolveColor(grid_->FixedColor());
        QFont font = grid_->Font()->ToQFont();
        QColor text = ResolveColor(grid_->Font()->Color());
        TAlignment alignment = taLeftJustify;
        // A fixed row takes its column's header look, even where it crosses a fixed column; other
        // non-fixed cells take the column's body look.
        if (item && fixedRow) {
            back = ResolveColor(item->HeaderColor());
            font = item->HeaderFont()->ToQFont();
            text = ResolveColor(item->HeaderFont()->Color());
            alignment = item->HeaderAlignment();
        } else if (item && !fixed) {
            back = ResolveColor(item->Color());
            font = item->Font()->ToQFont();
            text = ResolveColor(item->Font()->Color());
            alignment = item->Alignment();
        }
        // Selection recolours only non-fixed cells, using the palette's highlight pair.
        if (!fixed && (option.state & QStyle::State_Selected)) {
            back = grid_->palette().color(QPalette::Highlight);
            text = grid_->palette().color(QPalette::HighlightedText);
        }
        const int line = grid_->GridLineWidth();
        // The cell is shrunk by the line width on its right and bottom, and the lines fill that
        // strip. Example: a 64 × 24 rect with width 1 leaves a 63 × 23 cell; the vertical line is
        // the one-pixel column at its right, spanning all 24 pixels of height.
        const QRect cell = option.rect.adjusted(0, 0, -line, -line);
        // When ResolveColor yields no valid colour, the background is not filled.
        if (back.isValid()) painter->fillRect(cell, back);
        const int wrap = grid_->MultiLine() ? Qt::TextWordWrap : Qt::TextSingleLine;
        painter->setFont(font);
        painter->setPen(text.isValid() ? text : grid_->palette().color(QPalette::Text));
        // Text sits 2 pixels inside the cell, top-aligned, and is word-wrapped only when MultiLine
        // is set.
        painter->drawText(cell.adjusted(2, 2, -2, -2), static_cast<int>(HorizontalAlignment(alignment) | Qt::AlignTop) | wrap,
                          index.data(Qt::DisplayRole).toString());
        if (line <= 0) return;
        // Fixed cells use FixedLineColor and the goFixedVertLine and goFixedHorzLine options;
        // other cells use GridLineColor and goVertLine and goHorzLine. A width of 0 has already
        // returned with no lines drawn.
        const QColor lineColor = ResolveColor(fixed ? grid_->FixedLineColor() : grid_->GridLineColor());
        if (grid_->HasOption(fixed ? goFixedVertLine : goVertLine))
            painter->fillRect(QRect(cell.right() + 1, option.rect.top(), line, option.rect.height()), lineColor);
        if (grid_->HasOption(fixed ? goFixedHorzLine : goHorzLine))
            painter->fillRect(QRect(option.rect.left(), cell.bottom() + 1, option.rect.width(), line), lineColor);
    }

private:
    TkvXStrGrid* grid_;
};

TkvXStrGrid::TkvXStrGrid(TComponent* owner)
    : TWidgetControl<QTableWidget>(owner), columns_(std::make_unique<TXStringColumns>(this)) {
    // Headers are hidden because fixed rows and columns are drawn as cells. Minimum section sizes
    // of 0 let columns and rows shrink to nothing. The table's own grid is off, since the delegate
    // draws the lines.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(defaultColWidth_);
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(24);
    setShowGrid(false);
    setWordWrap(false);
    setItemDelegate(new TCellPainter(this));
    // fixedPanes_ is created only after this point, which is why Repaint and updateGeometries test
    // it for null. SetColCount then runs while the row count is still 0, and it also sizes the
    // Columns collection to 5.
    fixedPanes_ = std::make_unique<TStrGridFixedPanes>(this);
    SetBounds(0, 0, 320, 120);
    SetColor(clWindow);
    ApplyOptions();
    SetColCount(5);
    SetRowCount(5);
}

TkvXStrGrid::~TkvXStrGrid() = default;

void TkvXStrGrid::SetColCount(int count) {
    // The check uses the current row count; the Columns collection is resized to match the new
    // column count.
    RequireGridSize(QStringLiteral("ColCount"), count, kMaxColCount, rowCount(), QStringLiteral("rows"));
    setColumnCount(count);
    columns_->Resize(count);
}

void TkvXStrGrid::SetRowCount(int count) {
    // Unlike columns, rows have no collection to resize.
    RequireGridSize(QStringLiteral("RowCount"), count, kMaxRowCount, columnCount(), QStringLiteral("columns"));
    setRowCount(count);
}

void TkvXStrGrid::SetFixedCols(int count) {
    if (count < 0) throw EPropertyError(QStringLiteral("FixedCols cannot be negative"));
    // An unchanged count skips placing the panes again and repainting. No upper bound against
    // ColCount or RowCount is applied here.
    if (count == fixedCols_) return;
    fixedCols_ = count;
    fixedPanes_->Place();
    Repaint();
}

void TkvXStrGrid::SetFixedRows(int count) {
    if (count < 0) throw EPropertyError(QStringLiteral("FixedRows cannot be negative"));
    // The same rules as SetFixedCols, for rows.
    if (count == fixedRows_) return;
    fixedRows_ = count;
    fixedPanes_->Place();
    Repaint();
}

void TkvXStrGrid::SetDefaultColWidth(int width) {
    if (width < 0) throw EPropertyError(QStringLiteral("DefaultColWidth cannot be negative"));
    // All existing columns take the new width, replacing widths set one by one; the header default
    // covers columns added later.
    defaultColWidth_ = width;
    horizontalHeader()->setDefaultSectionSize(width);
    for (int col = 0; col < columnCount(); ++col) setColumnWidth(col, width);
}

// Row height is held by the vertical header alone, with no field of its own.
int TkvXStrGrid::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }

void TkvXStrGrid::SetDefaultRowHeight(int height) {
    if (height < 0) throw EPropertyError(QStringLiteral("DefaultRowHeight cannot be negative"));
    verticalHeader()->setDefaultSectionSize(height);
    // All existing rows take the new height, as SetDefaultColWidth does for columns.
    for (int row = 0; row < rowCount(); ++row) setRowHeight(row, height);
}

void TkvXStrGrid::SetFixedColor(TColor color) {
    if (color == fixedColor_) return;
    fixedColor_ = color;
    Repaint();
}

void TkvXStrGrid::SetGridLineWidth(int width) {
    if (width < 0) throw EPropertyError(QStringLiteral("GridLineWidth cannot be negative"));
    if (width == gridLineWidth_) return;
    gridLineWidth_ = width;
    Repaint();
}

void TkvXStrGrid::SetOptions(TGridOptions options) {
    // Any value at or above the bit after goColSizing is rejected, so options_ never holds bits
    // beyond goColSizing.
    if (options >= GridOptionBit(static_cast<TGridOption>(goColSizing + 1)))
        throw EPropertyError(QStringLiteral("%1 is not a set of TGridOption").arg(options));
    if (options == options_) return;
    options_ = options;
    ApplyOptions();
}

void TkvXStrGrid::ApplyOptions() {
    // Without goEditing nothing opens an editor. goAlwaysShowEditor adds opening when the current
    // cell changes and when a selected cell is clicked, but only when goEditing is also set.
    EditTriggers triggers = NoEditTriggers;
    if (HasOption(goEditing)) {
        triggers = DoubleClicked | EditKeyPressed | AnyKeyPressed;
        if (HasOption(goAlwaysShowEditor)) triggers |= CurrentChanged | SelectedClicked;
    }
    setEditTriggers(triggers);
    setSelectionBehavior(HasOption(goRowSelect) ? SelectRows : SelectItems);
    setSelectionMode(HasOption(goRangeSelect) ? ExtendedSelection : SingleSelection);
    setTabKeyNavigation(HasOption(goTabs));
    Repaint();
}

void TkvXStrGrid::SetFixedLineColor(TColor color) {
    if (color == fixedLineColor_) return;
    fixedLineColor_ = color;
    Repaint();
}

void TkvXStrGrid::SetGridLineColor(TColor color) {
    if (color == gridLineColor_) return;
    gridLineColor_ = color;
    Repaint();
}

void TkvXStrGrid::SetMultiLine(bool multiLine) {
    if (multiLine == multiLine_) return;
    multiLine_ = multiLine;
    Repaint();
}

void TkvXStrGrid::CheckCell(int col, int row) const {
    // Arguments are column first and row second, as in the grid's own calls; QTableWidget takes
    // row first, so item(row, col) reverses them.
    if (col < 0 || col >= columnCount() || row < 0 || row >= rowCount())
        throw EListError(QStringLiteral("Cell (%1, %2) lies outside the grid of %3 columns and %4 rows")
                             .arg(col)
                             .arg(row)
                             .arg(columnCount())
                             .arg(rowCount()));
}

QString TkvXStrGrid::Cell(int col, int row) const {
    CheckCell(col, row);
    const QTableWidgetItem* cell = item(row, col);
    // A cell never written has no item and reads as empty.
    return cell ? cell->text() : QString();
}

void TkvXStrGrid::SetCell(int col, int row, const QString& text) {
    CheckCell(col, row);
    // Empty text creates no new item, so clearing an unset cell leaves it unset; an existing item
    // is kept and emptied.
    if (QTableWidgetItem* cell = item(row, col))
        cell->setText(text);
    else if (!text.isEmpty())
        setItem(row, col, new QTableWidgetItem(text));
}

int TkvXStrGrid::ColWidth(int col) const {
    if (col < 0 || col >= columnCount()) throw EListError(QStringLiteral("Column %1 out of bounds").arg(col));
    return columnWidth(col);
}

void TkvXStrGrid::SetColWidth(int col, int width) {
    // ColWidth is called only for its bounds check; its result is dropped.
    ColWidth(col);
    if (width < 0) throw EPropertyError(QStringLiteral("A column width cannot be negative"));
    setColumnWidth(col, width);
}

void TkvXStrGrid::MoveColumn(int from, int to) {
    ColWidth(from);
    ColWidth(to);
    if (from == to) return;
    // The cells are taken out first, since takeItem hands them over and removeColumn would
    // otherwise delete them. A column is then inserted at `to` in the table that has lost `from`,
    // which lands it at index `to`. Example: with four columns, moving 0 to 2 removes column 0,
    // inserts before the old column 3, and the moved cells end at index 2.
    const int width = columnWidth(from);
    std::vector<QTableWidgetItem*> cells(static_cast<size_t>(rowCount()));
    for (int row = 0; row < rowCount(); ++row) cells[static_cast<size_t>(row)] = takeItem(row, from);
    removeColumn(from);
    insertColumn(to);
    for (int row = 0; row < rowCount(); ++row)
        if (QTableWidgetItem* cell = cells[static_cast<size_t>(row)]) setItem(row, to, cell);
    setColumnWidth(to, width);
    // The column's item in Columns moves to the new index as well, so its look and editor stay
    // with its cells.
    columns_->Items(from)->SetIndex(to);
}

void TkvXStrGrid::ColumnsChanged() {
    // The table's column count follows the Columns collection in either direction, without the
    // size checks of SetColCount.
    if (columnCount() != columns_->Count()) setColumnCount(columns_->Count());
}

void TkvXStrGrid::FitColumns(int count) {
    // Only grows the table; a smaller count never shrinks it.
    if (columnCount() < count) setColumnCount(count);
}

void TkvXStrGrid::InvalidateColumn(int col) {
    // A column out of range is ignored; otherwise only that column's strip of the viewport is
    // redrawn, plus the fixed panes.
    if (col < 0 || col >= columnCount()) return;
    const int x = columnViewportPosition(col);
    viewport()->update(QRect(x, 0, columnWidth(col), viewport()->height()));
    fixedPanes_->Repaint();
}

TCellEditor* TkvXStrGrid::EditorOf(int col) const {
    // Columns past the end of Columns have no custom editor.
    return col >= 0 && col < columns_->Count() ? columns_->Items(col)->Editor() : nullptr;
}

void TkvXStrGrid::StartCellEditor(int col, int row) {
    TCellEditor* editor = EditorOf(col);
    // Fixed cells and columns without an editor are left alone. The edit position is stored before
    // BeginEdit and PositionEditor, which reads editCol_ and editRow_.
    if (!editor || IsFixedCell(col, row)) return;
    activeEditor_ = editor;
    editCol_ = col;
    editRow_ = row;
    editor->BeginEdit();
    PositionEditor();
    editor->SetFocusToControl();
}

void TkvXStrGrid::PositionEditor() {
    TCellEditor* editor = activeEditor_;
    if (!editor) return;
    // An assigned OnDrawEditor takes over placement entirely; it receives the sender, column,
    // editor and row in that order.
    if (OnDrawEditor.Assigned()) {
        OnDrawEditor({SenderArg(this), editCol_, QVariant::fromValue<TComponent*>(editor), editRow_});
        return;
    }
    // The editor covers the cell inside its lines.
    const QRect rect = visualRect(model()->index(editRow_, editCol_)).adjusted(0, 0, -gridLineWidth_, -gridLineWidth_ - 1);
    // An empty rect leaves the editor where it was.
    if (!rect.isEmpty()) editor->SetBounds(rect);
}

void TkvXStrGrid::EditorHidden() {
    // Resets the shared edit state; -1 marks that no cell is being edited.
    activeEditor_ = nullptr;
    editCol_ = editRow_ = -1;
}

QModelIndex TkvXStrGrid::indexAt(const QPoint& pos) const {
    // A point the fixed panes answer for resolves to their cell rather than to the table's cell
    // under it.
    const QModelIndex fixed = fixedPanes_->IndexAt(pos);
    return fixed.isValid() ? fixed : QTableWidget::indexAt(pos);
}

bool TkvXStrGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Fixed cells never open an editor. Columns without a custom editor use the table's own
    // editing. For the rest the trigger is checked here, with AllEditTriggers always passing, and
    // true tells the view that the edit began.
    if (!index.isValid() || IsFixedCell(index.column(), index.row())) return false;
    if (!EditorOf(index.column())) return QTableWidget::edit(index, trigger, event);
    if (trigger != AllEditTriggers && !(editTriggers() & trigger)) return false;
    RunGuarded([&] { StartCellEditor(index.column(), index.row()); });
    return true;
}

QModelIndex TkvXStrGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
    // A move that lands on a fixed cell is pulled into the non-fixed area, clamped to the last row
    // and column. Example: with FixedRows 1, Up from row 1 gives row 0, which is clamped back to
    // 1. If the clamped cell is still fixed, as when every row is fixed, the current cell stays.
    if (!next.isValid() || !IsFixedCell(next.column(), next.row())) return next;
    const int row = std::min(std::max(next.row(), fixedRows_), rowCount() - 1);
    const int col = std::min(std::max(next.column(), fixedCols_), columnCount() - 1);
    return IsFixedCell(col, row) ? currentIndex() : model()->index(row, col);
}

int TkvXStrGrid::SizingColumnAt(const QPoint& pos) const {
    constexpr int kGrip = 3;  // pixels either side of an edge that take the drag
    if (!HasOption(goColSizing)) return -1;
    const int row = rowAt(pos.y());
    // Sizing grips exist only in the fixed rows and only with goColSizing; rowAt gives -1 below
    // the last row.
    if (row < 0 || row >= fixedRows_) return -1;
    for (int col = 0; col < columnCount(); ++col) {
        const int edge = columnViewportPosition(col) + columnWidth(col);
        // The first column in index order whose right edge lies within 3 pixels of the pointer
        // takes the drag.
        if (std::abs(pos.x() - edge) <= kGrip) return col;
    }
    return -1;
}

void TkvXStrGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // sizingCol_ is assigned only for a left press. A sizing press is consumed without reaching
    // the base handler, so it selects nothing.
    if (event->button() == Qt::LeftButton && (sizingCol_ = SizingColumnAt(at)) >= 0) {
        sizingStartX_ = at.x();
        sizingStartWidth_ = columnWidth(sizingCol_);
        event->accept();
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && IsFixedCell(index.column(), index.row())) {
        // Fixed cells are never selected; the press still reaches the control's handlers.
        if (WidgetMouseDown(event)) event->accept();
        return;
    }
    // A press on any cell while a custom editor is shown first ends the edit when
    // goAlwaysShowEditor is set, then hides the editor; the press is dropped when RunGuarded
    // returns false.
    if (index.isValid() && activeEditor_) {
        const bool ran = RunGuarded([this] {
            if (HasOption(goAlwaysShowEditor) && activeEditor_) activeEditor_->EndEdit();
            if (activeEditor_) activeEditor_->Hide();
        });
        if (!ran) return;
    }
    TWidgetControl<QTableWidget>::mousePressEvent(event);
}

void TkvXStrGrid::mouseMoveEvent(QMouseEvent* event) {
    if (sizingCol_ < 0) {
        // Outside a sizing, the cursor shows whether a grip lies under the pointer.
        if (SizingColumnAt(event->position().toPoint()) >= 0)
            viewport()->setCursor(Qt::SplitHCursor);
        else
            viewport()->unsetCursor();
        TWidgetControl<QTableWidget>::mouseMoveEvent(event);
        return;
    }
    // The width is the start width plus the pointer's travel since the press, floored at 0.
    // Example: start width 64, pressed at x = 130; at x = 100 the width is 34, and at x = 50 it
    // would be -16, so it becomes 0.
    setColumnWidth(sizingCol_, std::max(0, sizingStartWidth_ + event->position().toPoint().x() - sizingStartX_));
    event->accept();
}

void TkvXStrGrid::mouseReleaseEvent(QMouseEvent* event) {
    // A release that ends a sizing never reaches the base handler.
    if (sizingCol_ < 0) return TWidgetControl<QTableWidget>::mouseReleaseEvent(event);
    sizingCol_ = -1;
    event->accept();
}

void TkvXStrGrid::keyPressEvent(QKeyEvent* event) {
    // The key's first printable character (code 32 or above) is recorded before the base handler
    // runs, since that handler may open an editor for the same key; a key with no such character
    // clears it.
    if (immediateEditMode_ && HasOption(goEditing)) {
        const QString text = event->text();
        immediateChar_ = !text.isEmpty() && text.at(0).unicode() >= 32 ? text.at(0) : QChar();
    }
    TWidgetControl<QTableWidget>::keyPressEvent(event);
}

void TkvXStrGrid::Repaint() {
    // Both the viewport and the fixed panes are redrawn, since either may show the changed
    // setting.
    viewport()->update();
    if (fixedPanes_) fixedPanes_->Repaint();
}

void TkvXStrGrid::updateGeometries() {
    // After Qt lays out the viewport and scroll bars, the fixed panes are placed again to match.
    QTableWidget::updateGeometries();
    if (fixedPanes_) fixedPanes_->Place();
}

void TkvXStrGrid::scrollContentsBy(int dx, int dy) {
    QTableWidget::scrollContentsBy(dx, dy);
    if (fixedPanes_) fixedPanes_->Place();
    // A custom editor is a separate control, so it is moved to follow its cell's new place.
    if (activeEditor_) RunGuarded([this] { PositionEditor(); });
}

void TkvXStrGrid::AppearanceChanged() {
    QPalette colors = palette();
    const QColor background = ResolveColor(Color());
    // Color fills the Base role; a colour that does not resolve keeps the palette's current Base.
    if (background.isValid()) colors.setColor(QPalette::Base, background);
    setPalette(colors);
    Repaint();
}

bool TkvXStrGrid::HasCells() const { return columnCount() > 0 && rowCount() > 0; }

// One entry per non-empty cell, column by column: "col,row,text".
void TkvXStrGrid::WriteCells(TWriter& writer) const {
    writer.WriteListBegin();
    // One buffer is reused for every entry.
    QString entry;
    for (int col = 0; col < columnCount(); ++col) {
        for (int row = 0; row < rowCount(); ++row) {
            const QTableWidgetItem* cell = item(row, col);
            if (!cell) continue;
            const QString text = cell->text();
            // Missing and empty cells are skipped, so a read restores only cells with text.
            // Example: column 2, row 3 holding "a,b" is written as "2,3,a,b".
            if (text.isEmpty()) continue;
            entry.clear();
            entry += QString::number(col);
            entry += QLatin1Char(',');
            entry += QString::number(row);
            entry += QLatin1Char(',');
            entry += text;
            writer.WriteString(entry);
        }
    }
    writer.WriteListEnd();
}

// The text is whatever follows the second comma, commas included.
void TkvXStrGrid::ReadCells(TReader& reader) {
    reader.ReadListBegin();
    // The views (the grid's and its fixed panes) take the cells read as one change, not one each.
    const auto changed = qScopeGuard([this] {
        if (HasCells())
            emit model()->dataChanged(model()->index(0, 0), model()->index(rowCount() - 1, columnCount() - 1));
    });
    const QSignalBlocker quiet(model());
    while (!reader.EndOfList()) {
        QString entry = reader.ReadString();
        const qsizetype first = entry.indexOf(QLatin1Char(','));
        // For the entry "2,3,a,b": first = 1 and second = 3, giving column "2" and row "3", with
        // the text "a,b" taken from position 4. An entry without two commas raises EConvertError.
        const qsizetype second = first < 0 ? -1 : entry.indexOf(QLatin1Char(','), first + 1);
        if (second < 0) throw EConvertError(QStringLiteral("Cell '%1' lacks its column and row").arg(EscapeControls(entry)));
        const QStringView view(entry);
        const int col = CellIndex(view.left(first), entry);
        // Indices outside the grid pass parsing and raise in SetCell's bounds check; cells the
        // list does not name keep their text.
        const int row = CellIndex(view.mid(first + 1, second - first - 1), entry);
        // The text stays in the entry's own buffer: a grid holds many cells.
        SetCell(col, row, entry.remove(0, second + 1));
    }
    reader.ReadListEnd();
}

void TkvXStrGrid::DefineProperties(TFiler& filer) {
    TControl::DefineProperties(filer);
    // Cells has no published property; it is streamed through ReadCells and WriteCells, and
    // HasCells is false for a grid with no columns or no rows.
    filer.DefineProperty(
        QStringLiteral("Cells"), [this](TReader& reader) { ReadCells(reader); },
        [this](TWriter& writer) { WriteCells(writer); }, HasCells());
}

void RegisterStrGridClass() {
    // ColCount and RowCount default to 5 and DefaultRowHeight to 24, the values the constructor
    // sets. FixedLineColor, MultiLine and ImmediateEditMode are marked NoDefault, and OnDrawEditor
    // uses one member for reading and writing.
    RegisterClass<TkvXStrGrid, TControl>(QStringLiteral("TkvXStrGrid"))
        .Property(QStringLiteral("ParentColor"), Types::Boolean(), &TkvXStrGrid::ParentColor,
                  &TkvXStrGrid::SetParentColor)
        .Default(0)
        .Property(QStringLiteral("ColCount"), Types::Integer(), &TkvXStrGrid::ColCount, &TkvXStrGrid::SetColCount)
        .Default(5)
        .Property(QStringLiteral("DefaultColWidth"), Types::Integer(), &TkvXStrGrid::DefaultColWidth,
                  &TkvXStrGrid::SetDefaultColWidth)
        .Default(64)
        .Property(QStringLiteral("DefaultRowHeight"), Types::Integer(), &TkvXStrGrid::DefaultRowHeight,
                  &TkvXStrGrid::SetDefaultRowHeight)
        .Default(24)
        .Property(QStringLiteral("FixedColor"), Types::Color(), &TkvXStrGrid::FixedColor, &TkvXStrGrid::SetFixedColor)
        .Default(clBtnFace)
        .Property(QStringLiteral("FixedCols"), Types::Integer(), &TkvXStrGrid::FixedCols, &TkvXStrGrid::SetFixedCols)
        .Default(1)
        .Property(QStringLiteral("RowCount"), Types::Integer(), &TkvXStrGrid::RowCount, &TkvXStrGrid::SetRowCount)
        .Default(5)
        .Property(QStringLiteral("FixedRows"), Types::Integer(), &TkvXStrGrid::FixedRows, &TkvXStrGrid::SetFixedRows)
        .Default(1)
        .Property(QStringLiteral("GridLineWidth"), Types::Integer(), &TkvXStrGrid::GridLineWidth,
                  &TkvXStrGrid::SetGridLineWidth)
        .Default(1)
        .Property(QStringLiteral("Options"), Types::GridOptions(), &TkvXStrGrid::Options, &TkvXStrGrid::SetOptions)
        .Default(kDefaultGridOptions)
        .Property(QStringLiteral("FixedLineColor"), Types::Color(), &TkvXStrGrid::FixedLineColor,
                  &TkvXStrGrid::SetFixedLineColor)
        .NoDefault()
        .Property(QStringLiteral("GridLineColor"), Types::Color(), &TkvXStrGrid::GridLineColor,
                  &TkvXStrGrid::SetGridLineColor)
        .Default(clSilver)
        .Property(QStringLiteral("Columns"), TXStringColumns::StaticClass()->TypeInfo(), &TkvXStrGrid::Columns,
                  &TkvXStrGrid::SetColumns)
        .Property(QStringLiteral("MultiLine"), Types::Boolean(), &TkvXStrGrid::MultiLine, &TkvXStrGrid::SetMultiLine)
        .NoDefault()
        .Property(QStringLiteral("ImmediateEditMode"), Types::Boolean(), &TkvXStrGrid::ImmediateEditMode,
                  &TkvXStrGrid::SetImmediateEditMode)
        .NoDefault()
        .Property(QStringLiteral("OnDrawEditor"), Types::DrawEditorEvent(), &TkvXStrGrid::OnDrawEditor,
                  &TkvXStrGrid::OnDrawEditor);
}
