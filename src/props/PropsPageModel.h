#pragma once

#include "props/PropsPageItem.h"

#include <functional>
#include <vector>

// The rows of a property page without a widget: the item tree, the rows it shows, the current
// row and the text being edited in it. Layout changes asked for inside BeginUpdate/EndUpdate are
// done once, when the last EndUpdate returns.
class TkvPropsPageModel {
public:
    TkvPropsPageModel();
    TkvPropsPageModel(const TkvPropsPageModel&) = delete;
    TkvPropsPageModel& operator=(const TkvPropsPageModel&) = delete;
    virtual ~TkvPropsPageModel();

    TkvPropsPageItems& Items() { return items_; }
    // Shown items in tree order: visible ones, children only under expanded items.
    int RowCount() const { return static_cast<int>(rows_.size()); }
    TkvPropsPageItem* RowItem(int row) const;

    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }
    // Re-lays the rows now, or at the end of the update in progress.
    void LayoutChanged();

    int CurrentRow() const { return currentRow_; }
    TkvPropsPageItem* CurrentItem() const { return RowItem(currentRow_); }
    // Applies the edit text of the row left, then moves.
    void SetCurrentRow(int row);
    const QString& EditText() const { return editText_; }
    // Text typed into the editor; an AutoUpdate item takes it at once.
    void SetEditText(const QString& text);
    // The current item receives the edit text as its value; the edit text then shows the
    // item's value. Errors go to the caller, and the typed text stays.
    void ApplyEditText();
    // Puts the current item's value text back into the editor, storing nothing.
    void CancelEdit();

    // Makes the items of this page.
    virtual std::unique_ptr<TkvPropsPageItem> CreateItem(TkvPropsPageItem* parent);
    // Told by an item that is being destroyed.
    void ItemDestroyed(const TkvPropsPageItem* item);

    // Told after every layout; views repaint.
    std::function<void()> OnLayout;

private:
    void Layout();
    void AddRows(TkvPropsPageItems* top, TkvPropsPageItem* parent);

    TkvPropsPageItems items_;
    std::vector<TkvPropsPageItem*> rows_;
    int updateCount_ = 0;
    bool layoutPending_ = false;
    bool destroying_ = false;
    int currentRow_ = -1;
    TkvPropsPageItem* currentItem_ = nullptr;
    QString editText_;
};
