/*
 * Keeps one item per grid column holding that column's colours, fonts, alignments and cell editor,
 * while Caption and Width live in the grid itself. Caption reads and writes the grid's row-0 cell,
 * and Width reads and writes the grid's width of the column. Both setters first call FitColumns so
 * the grid has the item's column. Changes to the item's look call the grid's InvalidateColumn with
 * the item's index. A change to the item list reaches the grid through Update with no item, which
 * calls ColumnsChanged. Registration publishes the item properties with their defaults, and Width
 * is stored only where IsWidthStored allows.
 */
#include "controls/StrGridColumns.h"

#include "controls/Control.h"
#include "controls/StrGrid.h"
#include "controls/StrGridEditors.h"
#include "kernel/ClassInfo.h"

TXStringColumnItem::TXStringColumnItem(TXStringColumns* columns)
    : headerFont_(std::make_unique<TFont>(this)), font_(std::make_unique<TFont>(this)) {
    // Items the grid makes while it is read start from the declared defaults, so that what the
    // stored form leaves out reads back as it was; other new items take the grid's look.
    TkvXStrGrid* grid = columns ? columns->Grid() : nullptr;
    if (grid && !grid->HasState(csLoading)) {
        headerColor_ = grid->FixedColor();
        color_ = grid->Color();
        headerFont_->Assign(grid->Font());
        font_->Assign(grid->Font());
    }
    // Font edits go through Invalidate just like the colour and alignment setters, so they also
    // reach the grid's InvalidateColumn.
    headerFont_->OnChange = [this](TFont*) { Invalidate(); };
    font_->OnChange = [this](TFont*) { Invalidate(); };
    SetCollection(columns);
}

TXStringColumnItem::~TXStringColumnItem() {
    // Each column holding an editor counts one attachment. Detach takes this column's count back,
    // and the editor lets go of its grid only when no column holds it any more.
    if (editor_) editor_->Detach();
}

TkvXStrGrid* TXStringColumnItem::Grid() const {
    const auto* columns = static_cast<const TXStringColumns*>(Collection());
    return columns ? columns->Grid() : nullptr;
}

void TXStringColumnItem::Invalidate() {
    // Without a grid, for example an item not yet in a collection, look changes reach nothing.
    if (TkvXStrGrid* grid = Grid()) grid->InvalidateColumn(Index());
}

void TXStringColumnItem::SetHeaderColor(TColor color) {
    if (color == headerColor_) return;
    headerColor_ = color;
    Invalidate();
}

void TXStringColumnItem::SetHeaderAlignment(TAlignment alignment) {
    CheckEnumValue(Types::Alignment(), alignment);
    if (alignment == headerAlignment_) return;
    headerAlignment_ = alignment;
    Invalidate();
}

QString TXStringColumnItem::Caption() const {
    TkvXStrGrid* grid = Grid();
    // An empty caption comes back when the grid has no rows or does not yet have this column. This
    // avoids the EListError that Cell raises outside the grid.
    if (!grid || grid->RowCount() == 0 || Index() >= grid->ColCount()) return {};
    return grid->Cell(Index(), 0);
}

void TXStringColumnItem::SetCaption(const QString& caption) {
    TkvXStrGrid* grid = Grid();
    if (!grid) return;
    // The count passed includes this column, so item 3 passes 4 before row 0 of column 3 is
    // written.
    grid->FitColumns(Index() + 1);
    // An empty caption on a grid with no rows writes nothing. A non-empty caption goes to SetCell
    // even then.
    if (caption.isEmpty() && grid->RowCount() == 0) return;
    grid->SetCell(Index(), 0, caption);
}

void TXStringColumnItem::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    Invalidate();
}

int TXStringColumnItem::Width() const {
    TkvXStrGrid* grid = Grid();
    if (!grid) return 0;
    // A column the grid does not have yet reads as the default width. That equals what
    // IsWidthStored compares against, so such a width is not stored.
    return Index() < grid->ColCount() ? grid->ColWidth(Index()) : grid->DefaultColWidth();
}

void TXStringColumnItem::SetWidth(int width) {
    TkvXStrGrid* grid = Grid();
    if (!grid) return;
    grid->FitColumns(Index() + 1);
    grid->SetColWidth(Index(), width);
}

bool TXStringColumnItem::IsWidthStored() const {
    const TkvXStrGrid* grid = Grid();
    // Without a grid nothing is stored.
    return grid && Width() != grid->DefaultColWidth();
}

void TXStringColumnItem::SetAlignment(TAlignment alignment) {
    CheckEnumValue(Types::Alignment(), alignment);
    if (alignment == alignment_) return;
    alignment_ = alignment;
    Invalidate();
}

void TXStringColumnItem::SetEditor(TCellEditor* editor) {
    // The same editor again leaves the attach count as it is.
    if (editor == editor_) return;
    TkvXStrGrid* grid = Grid();
    // Attach throws ECellEditorError for an editor that holds another grid. It does so before the
    // old editor is detached and before editor_ changes, so the column keeps its old editor.
    if (editor && grid) editor->Attach(grid);
    if (editor_) editor_->Detach();
    editor_ = editor;
}

TCellEditor* TXStringColumnItem::EditorNamedAboveGrid(const QString& name) const {
    const TkvXStrGrid* grid = Grid();
    // Walks from the grid's parent upward. The first parent owning a cell editor of that name
    // wins, so the nearest parent is preferred.
    for (TControl* parent = grid ? grid->Parent() : nullptr; parent; parent = parent->Parent())
        if (auto* editor = dynamic_cast<TCellEditor*>(parent->FindComponent(name))) return editor;
    return nullptr;
}

void TXStringColumnItem::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TXStringColumnItem*>(source);
    // Sources that are not column items go to the base class.
    if (!other) return TCollectionItem::Assign(source);
    SetHeaderColor(other->headerColor_);
    headerFont_->Assign(other->headerFont_.get());
    SetHeaderAlignment(other->headerAlignment_);
    // The caption goes through the grid's row-0 cell, so assigning can also grow this grid to the
    // item's column.
    SetCaption(other->Caption());
    SetColor(other->color_);
    font_->Assign(other->font_.get());
    SetAlignment(other->alignment_);
    const TkvXStrGrid* grid = Grid();
    const bool designing = grid && grid->HasState(csDesigning);
    // Outside design, the copy ends without an editor. In design, the copy gets whatever cell
    // editor of the source editor's name is found above this grid, or none.
    SetEditor(designing && other->editor_ ? EditorNamedAboveGrid(other->editor_->Name()) : nullptr);
}

TXStringColumns::TXStringColumns(TkvXStrGrid* grid)
    : TCollection(
          TXStringColumnItem::StaticClass(),
          [](TCollection* columns) { return new TXStringColumnItem(static_cast<TXStringColumns*>(columns)); }, grid),
      grid_(grid) {
    SetPropName(QStringLiteral("Columns"));
}

void TXStringColumns::Resize(int count) {
    if (count == Count()) return;
    // Items are added and deleted only at the end, so existing items keep their indices. For
    // example, going from 5 to 3 deletes item 4, then item 3.
    BeginUpdate();
    while (Count() < count) Add();
    while (Count() > count) Delete(Count() - 1);
    EndUpdate();
}

void TXStringColumns::Update(TCollectionItem* item) {
    // A null item means the list itself changed, not one item's properties. Only then does the
    // grid adjust its columns, and it does so before the base class handles the update.
    if (!item) grid_->ColumnsChanged();
    TCollection::Update(item);
}

void RegisterStrGridColumnClasses() {
    // Width has no default value; whether it is written depends on IsWidthStored. Editor is
    // published as a component reference.
    RegisterClass<TXStringColumnItem, TCollectionItem>(QStringLiteral("TXStringColumnItem"))
        .Property(QStringLiteral("HeaderColor"), Types::Color(), &TXStringColumnItem::HeaderColor,
                  &TXStringColumnItem::SetHeaderColor)
        .Default(clBtnFace)
        .Property(QStringLiteral("HeaderFont"), TFont::StaticClass()->TypeInfo(), &TXStringColumnItem::HeaderFont,
                  &TXStringColumnItem::SetHeaderFont)
        .Property(QStringLiteral("HeaderAlignment"), Types::Alignment(), &TXStringColumnItem::HeaderAlignment,
                  &TXStringColumnItem::SetHeaderAlignment)
        .Default(taLeftJustify)
        .Property(QStringLiteral("Caption"), Types::Caption(), &TXStringColumnItem::Caption,
                  &TXStringColumnItem::SetCaption)
        .Property(QStringLiteral("Color"), Types::Color(), &TXStringColumnItem::Color, &TXStringColumnItem::SetColor)
        .Default(clWindow)
        .Property(QStringLiteral("Width"), Types::Integer(), &TXStringColumnItem::Width, &TXStringColumnItem::SetWidth)
        .NoDefault()
        .Stored(&TXStringColumnItem::IsWidthStored)
        .Property(QStringLiteral("Font"), TFont::StaticClass()->TypeInfo(), &TXStringColumnItem::Font,
                  &TXStringColumnItem::SetFont)
        .Property(QStringLiteral("Alignment"), Types::Alignment(), &TXStringColumnItem::Alignment,
                  &TXStringColumnItem::SetAlignment)
        .Default(taLeftJustify)
        .Property(QStringLiteral("Editor"), TCellEditor::StaticClass()->TypeInfo(), &TXStringColumnItem::Editor,
                  &TXStringColumnItem::SetEditor);
    RegisterClass<TXStringColumns, TCollection>(QStringLiteral("TXStringColumns"));
}
