#pragma once

#include "controls/StrGridColumns.h"
#include "controls/StrGridFixedPanes.h"
#include "controls/StrGridTypes.h"
#include "controls/WidgetControl.h"

#include <QTableWidget>

#include <memory>

class TCellEditor;
class TReader;
class TWriter;

// A grid of texts whose fixed rows and columns are ordinary cells at the top and left, drawn in
// their own colours and never selected or edited. Every column carries an item of the published
// Columns collection with its look and, optionally, a cell editor component that replaces the
// grid's own in-place editing for that column. The texts are stored with the grid as the defined
// property "Cells".
class TkvXStrGrid : public TWidgetControl<QTableWidget> {
    VELMORA_CLASS(TkvXStrGrid)
public:
    // What one grid holds: its table keeps a slot for every cell, filled or not.
    static constexpr int kMaxColCount = 10000;
    static constexpr int kMaxRowCount = 1000000;
    static constexpr qint64 kMaxCellCount = 10000000;

    explicit TkvXStrGrid(TComponent* owner = nullptr);
    ~TkvXStrGrid() override;

    int ColCount() const { return columnCount(); }
    // A count below 0, above its maximum or making more than kMaxCellCount cells is refused.
    void SetColCount(int count);
    int RowCount() const { return rowCount(); }
    void SetRowCount(int count);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int count);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int count);
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int height);
    TColor FixedColor() const { return fixedColor_; }
    void SetFixedColor(TColor color);
    int GridLineWidth() const { return gridLineWidth_; }
    void SetGridLineWidth(int width);
    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions options);
    bool HasOption(TGridOption option) const { return (options_ & GridOptionBit(option)) != 0; }

    TColor FixedLineColor() const { return fixedLineColor_; }
    void SetFixedLineColor(TColor color);
    TColor GridLineColor() const { return gridLineColor_; }
    void SetGridLineColor(TColor color);
    TXStringColumns* Columns() const { return columns_.get(); }
    void SetColumns(TXStringColumns* columns) { columns_->Assign(columns); }
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool multiLine);
    bool ImmediateEditMode() const { return immediateEditMode_; }
    void SetImmediateEditMode(bool on) { immediateEditMode_ = on; }
    // Called with the grid, the column, the cell editor and the row; places the editor itself.
    TMethod OnDrawEditor;

    // The text of a cell; raises EListError for a cell outside the grid.
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    // Where a cell editor's text goes when its edit ends.
    void SetEditText(int col, int row, const QString& text) { SetCell(col, row, text); }
    int ColWidth(int col) const;
    void SetColWidth(int col, int width);
    // Moves column `from` with its cells, width and item to position `to`.
    void MoveColumn(int from, int to);
    bool IsFixedCell(int col, int row) const { return col < fixedCols_ || row < fixedRows_; }
    // Under the fixed panes lie the fixed cells, however far the grid has scrolled.
    QModelIndex indexAt(const QPoint& pos) const override;

    // The cell editor showing over a cell, and that cell; no editor while none shows.
    TCellEditor* ActiveEditor() const { return activeEditor_; }
    int EditCol() const { return editCol_; }
    int EditRow() const { return editRow_; }
    // The character typed to start the edit in immediate edit mode; null when none.
    QChar ImmediateChar() const { return immediateChar_; }
    void ClearImmediateChar() { immediateChar_ = QChar(); }
    // Shows the column's cell editor over the cell (the grid does it whenever it would start
    // its own in-place editing there).
    void StartCellEditor(int col, int row);
    // Places the active editor over its cell, or lets OnDrawEditor place it.
    void PositionEditor();
    // The active editor was hidden.
    void EditorHidden();

    // Column items follow the column count; the items call these.
    void ColumnsChanged();
    void FitColumns(int count);
    void InvalidateColumn(int col);

    void DefineProperties(TFiler& filer) override;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void AppearanceChanged() override;

private:
    class TCellPainter;
    void ReadCells(TReader& reader);
    void WriteCells(TWriter& writer) const;
    bool HasCells() const;
    void CheckCell(int col, int row) const;
    void ApplyOptions();
    // With goColSizing, the column whose right edge lies under `pos` in a fixed row; -1 elsewhere.
    int SizingColumnAt(const QPoint& pos) const;
    TCellEditor* EditorOf(int col) const;
    // Paints the cells again, those of the fixed panes included.
    void Repaint();

    std::unique_ptr<TXStringColumns> columns_;
    std::unique_ptr<TStrGridFixedPanes> fixedPanes_;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int defaultColWidth_ = 64;
    TColor fixedColor_ = clBtnFace;
    int gridLineWidth_ = 1;
    TGridOptions options_ = kDefaultGridOptions;
    TColor fixedLineColor_ = clBlack;
    TColor gridLineColor_ = clSilver;
    bool multiLine_ = false;
    bool immediateEditMode_ = false;
    TComponentRef<TCellEditor> activeEditor_;
    int editCol_ = -1;
    int editRow_ = -1;
    QChar immediateChar_;
    int sizingCol_ = -1;  // the column being sized by a drag
    int sizingStartX_ = 0;
    int sizingStartWidth_ = 0;
};

void RegisterStrGridClass();
