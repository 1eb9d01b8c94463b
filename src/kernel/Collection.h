#pragma once

#include "kernel/Persistent.h"

#include <functional>
#include <vector>

class TCollection;

// An item of a collection; the collection owns it.
class TCollectionItem : public TPersistent {
    VELMORA_CLASS(TCollectionItem)
public:
    explicit TCollectionItem(TCollection* collection = nullptr);
    ~TCollectionItem() override;

    TCollection* Collection() const { return collection_; }
    void SetCollection(TCollection* collection);
    int Index() const;
    // Moves the item to another position in its collection.
    void SetIndex(int index);
    int ID() const { return id_; }
    virtual QString DisplayName() const;

    TPersistent* GetOwner() const override;
    QString GetNamePath() const override;

protected:
    // Tells the collection that this item changed (all items when `allItems`).
    void Changed(bool allItems);

private:
    friend class TCollection;
    TCollection* collection_ = nullptr;
    int id_ = 0;
};

// An owned, ordered list of items of one item class.
class TCollection : public TPersistent {
    VELMORA_CLASS(TCollection)
public:
    using ItemFactory = std::function<TCollectionItem*(TCollection*)>;

    // `itemClass` names the class of items (for stored forms); `factory` makes a new item.
    TCollection(const TClassInfo* itemClass, ItemFactory factory, TPersistent* owner = nullptr);
    ~TCollection() override;

    const TClassInfo* ItemClass() const { return itemClass_; }
    int Count() const { return static_cast<int>(items_.size()); }
    TCollectionItem* Items(int index) const;
    TCollectionItem* Add();
    TCollectionItem* Insert(int index);
    void Delete(int index);
    void Clear();
    TCollectionItem* FindItemID(int id) const;

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

    void Assign(const TPersistent* source) override;
    TPersistent* GetOwner() const override { return owner_; }
    QString GetNamePath() const override;
    void SetPropName(const QString& name) { propName_ = name; }

    // Told after an item changed (nullptr: the whole collection), outside update brackets.
    std::function<void(TCollection*, TCollectionItem*)> OnUpdate;

protected:
    virtual void Update(TCollectionItem* item);

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* item, int index);
    void RemoveItem(TCollectionItem* item);
    void MoveItem(TCollectionItem* item, int index);
    void Changed();

    const TClassInfo* itemClass_;
    ItemFactory factory_;
    TPersistent* owner_;
    QString propName_;
    std::vector<TCollectionItem*> items_;
    int nextId_ = 0;
    int updateCount_ = 0;
};

void RegisterCollectionClasses();
