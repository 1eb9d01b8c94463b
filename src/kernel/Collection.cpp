/*
 * Keeps an ordered list of items that the collection owns and reports changes through OnUpdate.
 * Items join and leave only through SetCollection, which calls the private InsertItem and
 * RemoveItem, so an item's collection_ pointer and the list stay in step, and deleting an item
 * takes it out of the list. BeginUpdate and EndUpdate nest a counter that holds back every Update
 * until the outermost EndUpdate, which then reports the whole collection once.
 */
#include "kernel/Collection.h"

#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"

#include <algorithm>

TCollectionItem::TCollectionItem(TCollection* collection) { SetCollection(collection); }

TCollectionItem::~TCollectionItem() { SetCollection(nullptr); }

// Leaves the old collection first, then appends to the end of the new one; InsertItem sets
// collection_ and RemoveItem clears it.
void TCollectionItem::SetCollection(TCollection* collection) {
    if (collection == collection_) return;
    if (collection_) collection_->RemoveItem(this);
    if (collection) collection->InsertItem(this, collection->Count());
}

int TCollectionItem::Index() const {
    if (!collection_) return -1;
    const auto& items = collection_->items_;
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int index) {
    if (collection_ && index != Index()) collection_->MoveItem(this, index);
}

QString TCollectionItem::DisplayName() const { return ClassName(); }

TPersistent* TCollectionItem::GetOwner() const { return collection_; }

QString TCollectionItem::GetNamePath() const {
    if (!collection_) return ClassName();
    return QStringLiteral("%1[%2]").arg(collection_->GetNamePath()).arg(Index());
}

// Calls Update directly rather than Changed(), so Update receives this item unless allItems asks
// for a whole-collection report.
void TCollectionItem::Changed(bool allItems) {
    if (collection_ && collection_->updateCount_ == 0) collection_->Update(allItems ? nullptr : this);
}

TCollection::TCollection(const TClassInfo* itemClass, ItemFactory factory, TPersistent* owner)
    : itemClass_(itemClass), factory_(std::move(factory)), owner_(owner) {}

// Each item's destructor removes it from items_ through SetCollection(nullptr), which shortens the
// list until the loop ends.
TCollection::~TCollection() {
    updateCount_ = 1;  // no updates while tearing down
    while (!items_.empty()) delete items_.back();
}

TCollectionItem* TCollection::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return items_[static_cast<size_t>(index)];
}

TCollectionItem* TCollection::Add() {
    // The factory may already place the item, for example by passing this to the item's
    // constructor; otherwise the item is appended here.
    TCollectionItem* item = factory_(this);
    if (item->collection_ != this) item->SetCollection(this);
    return item;
}

// Appends first and then moves, so MoveItem clamps the index: with three items, Insert(10) leaves
// the new item last.
TCollectionItem* TCollection::Insert(int index) {
    TCollectionItem* item = Add();
    item->SetIndex(index);
    return item;
}

void TCollection::Delete(int index) { delete Items(index); }

// The brackets turn each deletion's report into a single whole-collection Update at the end.
void TCollection::Clear() {
    if (items_.empty()) return;
    BeginUpdate();
    while (!items_.empty()) delete items_.back();
    EndUpdate();
}

TCollectionItem* TCollection::FindItemID(int id) const {
    for (TCollectionItem* item : items_)
        if (item->id_ == id) return item;
    return nullptr;
}

void TCollection::BeginUpdate() { ++updateCount_; }

// A surplus EndUpdate at zero does nothing, so the counter never goes negative.
void TCollection::EndUpdate() {
    if (updateCount_ > 0 && --updateCount_ == 0) Changed();
}

void TCollection::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TCollection*>(source)) {
        if (other == this) return;
        // Clear nests its own brackets inside these, so a copy is reported once, after the last
        // item is assigned.
        BeginUpdate();
        Clear();
        for (const TCollectionItem* item : other->items_) Add()->Assign(item);
        EndUpdate();
        return;
    }
    TPersistent::Assign(source);
}

QString TCollection::GetNamePath() const {
    if (!owner_ || propName_.isEmpty()) return ClassName();
    const QString ownerPath = owner_->GetNamePath();
    return ownerPath.isEmpty() ? propName_ : ownerPath + QLatin1Char('.') + propName_;
}

void TCollection::Update(TCollectionItem* item) {
    if (OnUpdate) OnUpdate(this, item);
}

void TCollection::InsertItem(TCollectionItem* item, int index) {
    items_.insert(items_.begin() + index, item);
    item->collection_ = this;
    // IDs grow per collection and are not reused, so FindItemID keeps finding an item after moves
    // or deletions of others.
    item->id_ = nextId_++;
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* item) {
    items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
    item->collection_ = nullptr;
    Changed();
}

void TCollection::MoveItem(TCollectionItem* item, int index) {
    // Count() still includes the item, so after the erase Count() - 1 is the end of the list: with
    // three items, index 7 becomes 2 and puts the item last.
    index = std::clamp(index, 0, Count() - 1);
    items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
    items_.insert(items_.begin() + index, item);
    Changed();
}

void TCollection::Changed() {
    if (updateCount_ == 0) Update(nullptr);
}

void RegisterCollectionClasses() {
    RegisterClass<TCollectionItem, TPersistent>(QStringLiteral("TCollectionItem"));
    RegisterClass<TCollection, TPersistent>(QStringLiteral("TCollection"));
}
