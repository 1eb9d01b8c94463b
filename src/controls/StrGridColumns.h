#pragma once

#include "controls/ControlTypes.h"
#include "kernel/Collection.h"
#include "kernel/Colors.h"
#include "kernel/ComponentRef.h"
#include "kernel/Font.h"

#include <memory>

class TCellEditor;
class TkvXStrGrid;
class TXStringColumns;

// The look and the cell editor of one grid column. Caption and Width are not kept here: they
// read and write the grid's row-0 cell and the grid's width of the column.
class TXStringColumnItem : public TCollectionItem {
    VELMORA_CLASS(TXStringColumnItem)
public:
    explicit TXStringColumnItem(TXStringColumns* columns = nullptr);
    ~TXStringColumnItem() override;

    TkvXStrGrid* Grid() const;

    TColor HeaderColor() const { return headerColor_; }
    void SetHeaderColor(TColor color);
    TFont* HeaderFont() const { return headerFont_.get(); }
    void SetHeaderFont(TFont* font) { headerFont_->Assign(font); }
    TAlignment HeaderAlignment() const { return headerAlignment_; }
    void SetHeaderAlignment(TAlignment alignment);
    QString Caption() const;
    void SetCaption(const QString& caption);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    int Width() const;
    void SetWidth(int width);
    TFont* Font() const { return font_.get(); }
    void SetFont(TFont* font) { font_->Assign(font); }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TCellEditor* Editor() const { return editor_; }
    // Attaches the new editor to the grid before the old one lets go of it, so that an editor
    // that another grid holds leaves the column as it was.
    void SetEditor(TCellEditor* editor);

    // Copies colours, fonts, alignments and the caption; the editor only while the grid is being
    // designed, found by name among the components of the grid's parents.
    void Assign(const TPersistent* source) override;
    // Width is stored where it differs from the grid's default column width.
    bool IsWidthStored() const;

private:
    void Invalidate();
    TCellEditor* EditorNamedAboveGrid(const QString& name) const;

    TColor headerColor_ = clBtnFace;
    std::unique_ptr<TFont> headerFont_;
    TAlignment headerAlignment_ = taLeftJustify;
    TColor color_ = clWindow;
    std::unique_ptr<TFont> font_;
    TAlignment alignment_ = taLeftJustify;
    TComponentRef<TCellEditor> editor_;
};

// The grid's columns: always one item per grid column, in the columns' order.
class TXStringColumns : public TCollection {
    VELMORA_CLASS(TXStringColumns)
public:
    explicit TXStringColumns(TkvXStrGrid* grid);

    TkvXStrGrid* Grid() const { return grid_; }
    TXStringColumnItem* Items(int index) const { return static_cast<TXStringColumnItem*>(TCollection::Items(index)); }
    // Appends items or frees the last ones until `count` remain.
    void Resize(int count);

protected:
    // A change of the item list gives the grid as many columns as there are items.
    void Update(TCollectionItem* item) override;

private:
    TkvXStrGrid* grid_;
};

void RegisterStrGridColumnClasses();
