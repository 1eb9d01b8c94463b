/*
 * Keeps a flat vector of shown rows, rebuilt from the item tree by Layout, together with the
 * current row and the text being edited. Each rebuild keeps the current item, or its nearest shown
 * ancestor, resets the edit text to its value and then calls OnLayout. Moving the current row or
 * applying the text writes the typed value into the item first.
 */
#include "props/PropsPageModel.h"

#include <QScopeGuard>

TkvPropsPageModel::TkvPropsPageModel() : items_(this) {}

TkvPropsPageModel::~TkvPropsPageModel() {
    // Set before clearing, so the destroyed items' change notices trigger no layout over a
    // half-cleared tree.
    destroying_ = true;
    items_.Clear();
}

TkvPropsPageItem* TkvPropsPageModel::RowItem(int row) const {
    if (row < 0 || row >= RowCount()) return nullptr;
    return rows_[static_cast<size_t>(row)];
}

void TkvPropsPageModel::EndUpdate() {
    // Only the outermost EndUpdate lays out, and only if a change came in meanwhile; an EndUpdate
    // at zero is ignored.
    if (updateCount_ > 0 && --updateCount_ == 0 && layoutPending_) Layout();
}

void TkvPropsPageModel::LayoutChanged() {
    if (destroying_) return;
    if (updateCount_ > 0) {
        layoutPending_ = true;
        return;
    }
    Layout();
}

void TkvPropsPageModel::SetCurrentRow(int row) {
    if (row == currentRow_ || row < 0 || row >= RowCount()) return;
    // If applying throws, the current row stays where it was.
    ApplyEditText();
    currentRow_ = row;
    currentItem_ = RowItem(row);
    editText_ = currentItem_->DisplayValue();
    if (OnLayout) OnLayout();
}

void TkvPropsPageModel::SetEditText(const QString& text) {
    editText_ = text;
    if (TkvPropsPageItem* item = CurrentItem(); item && item->AutoUpdate()) ApplyEditText();
}

void TkvPropsPageModel::ApplyEditText() {
    TkvPropsPageItem* item = CurrentItem();
    if (!item) return;
    item->SetValue(editText_);
    // SetValue can relay the rows and change the current item, so the item is fetched again.
    if (TkvPropsPageItem* current = CurrentItem()) editText_ = current->DisplayValue();
}

void TkvPropsPageModel::CancelEdit() {
    TkvPropsPageItem* item = CurrentItem();
    editText_ = item ? item->DisplayValue() : QString();
}

std::unique_ptr<TkvPropsPageItem> TkvPropsPageModel::CreateItem(TkvPropsPageItem* parent) {
    return std::make_unique<TkvPropsPageItem>(this, parent);
}

void TkvPropsPageModel::ItemDestroyed(const TkvPropsPageItem* item) {
    for (TkvPropsPageItem*& slot : rows_)
        if (slot == item) slot = nullptr;
    // Slots are nulled, so RowItem returns null until the next Layout. The current item falls back
    // to the parent, from which Layout finds the nearest shown row.
    if (currentItem_ == item) currentItem_ = item->Parent();
}

void TkvPropsPageModel::AddRows(TkvPropsPageItems* top, TkvPropsPageItem* parent) {
    const int count = top ? top->Count() : parent->Count();
    for (int i = 0; i < count; ++i) {
        TkvPropsPageItem* item = top ? top->Items(i) : parent->Items(i);
        item->SetRow(-1);
        if (!item->Visible()) continue;
        item->SetRow(RowCount());
        rows_.push_back(item);
        if (item->Expanded()) AddRows(nullptr, item);
    }
}

void TkvPropsPageModel::Layout() {
    layoutPending_ = false;
    rows_.clear();
    AddRows(&items_, nullptr);
    TkvPropsPageItem* current = currentItem_;
    while (current && current->Row() < 0) current = current->Parent();
    currentRow_ = current ? current->Row() : (rows_.empty() ? -1 : 0);
    currentItem_ = RowItem(currentRow_);
    editText_ = currentItem_ ? currentItem_->DisplayValue() : QString();
    if (OnLayout) OnLayout();
}
