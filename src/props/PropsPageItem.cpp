/*
 * Connects items to their model. Each property or child-list change calls the model's
 * LayoutChanged, and children are made through the model's CreateItem, so a model subclass chooses
 * the item type.
 */
#include "props/PropsPageItem.h"

#include "props/PropsPageModel.h"

TkvPropsPageItem::TkvPropsPageItem(TkvPropsPageModel* page, TkvPropsPageItem* parent) : page_(page), parent_(parent) {}

TkvPropsPageItem::~TkvPropsPageItem() {
    // Children go first, so that the page never holds on to an item whose parent is gone.
    Clear();
    page_->ItemDestroyed(this);
}

int TkvPropsPageItem::Level() const {
    int level = 0;
    for (const TkvPropsPageItem* item = parent_; item; item = item->parent_) ++level;
    return level;
}

void TkvPropsPageItem::Expand() {
    if (expanded_ || !CanExpand()) return;
    SetExpanded(true);
}

void TkvPropsPageItem::Collapse() {
    if (!expanded_) return;
    page_->BeginUpdate();
    // SetExpanded and Clear each request a layout. Inside the update they merge into one, done
    // when the guard ends, even if Clear throws.
    const auto end = qScopeGuard([this] { page_->EndUpdate(); });
    SetExpanded(false);
    Clear();
}

void TkvPropsPageItem::SetValue(const QString& text) { SetDisplayValue(text); }

std::unique_ptr<TkvPropsPageItem> TkvPropsPageItem::CreateItem() { return page_->CreateItem(this); }

void TkvPropsPageItem::Changed() { page_->LayoutChanged(); }

std::unique_ptr<TkvPropsPageItem> TkvPropsPageItems::CreateItem() { return page_->CreateItem(nullptr); }

void TkvPropsPageItems::Changed() { page_->LayoutChanged(); }
