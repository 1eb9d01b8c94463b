#pragma once

#include "props/ObjsList.h"

#include <QString>

class TkvPropsPageModel;

enum class TkvEditStyle { esSimple, esEllipsis, esPickList };

// One row's worth of a property page: a name, a value text and how the value is edited; it owns
// its child items, which are shown below it while it is expanded.
class TkvPropsPageItem : public TkvObjsList<TkvPropsPageItem> {
public:
    // 0 expandable when it has children, 1 always, 2 never.
    enum TExpandable { exAuto = 0, exAlways = 1, exNever = 2 };

    TkvPropsPageItem(TkvPropsPageModel* page, TkvPropsPageItem* parent);
    ~TkvPropsPageItem() override;

    TkvPropsPageItem* Parent() const { return parent_; }
    TkvPropsPageModel* Page() const { return page_; }
    int Level() const;

    int Expandable() const { return expandable_; }
    void SetExpandable(int value) { Update(expandable_, value); }
    bool CanExpand() const { return expandable_ == exAlways || (expandable_ == exAuto && Count() > 0); }
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& value) { Update(caption_, value); }
    const QString& DisplayName() const { return displayName_; }
    void SetDisplayName(const QString& value) { Update(displayName_, value); }
    // The name the grid shows: DisplayName when set, else Caption.
    QString ShownName() const { return displayName_.isEmpty() ? caption_ : displayName_; }
    bool Expanded() const { return expanded_; }
    const QString& DisplayValue() const { return displayValue_; }
    void SetDisplayValue(const QString& value) { Update(displayValue_, value); }
    TkvEditStyle EditStyle() const { return editStyle_; }
    void SetEditStyle(TkvEditStyle value) { Update(editStyle_, value); }
    int Row() const { return row_; }
    void SetRow(int row) { row_ = row; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { Update(readOnly_, value); }
    bool AutoUpdate() const { return autoUpdate_; }
    void SetAutoUpdate(bool value) { Update(autoUpdate_, value); }
    bool OwnerDrawValues() const { return ownerDrawValues_; }
    void SetOwnerDrawValues(bool value) { Update(ownerDrawValues_, value); }
    bool Visible() const { return visible_; }
    void SetVisible(bool value) { Update(visible_, value); }

    // Expands only a collapsed item that can expand.
    virtual void Expand();
    virtual void Collapse();
    void Toggle() { expanded_ ? Collapse() : Expand(); }
    // Stores a value typed for the item.
    virtual void SetValue(const QString& text);
    // The ellipsis button, and a double click on the value.
    virtual void ButtonAction() {}
    virtual void DblClickAction() {}

protected:
    std::unique_ptr<TkvPropsPageItem> CreateItem() override;
    void Changed() override;
    void SetExpanded(bool value) { Update(expanded_, value); }

private:
    template <class V>
    void Update(V& field, const V& value) {
        if (field == value) return;
        field = value;
        Changed();
    }

    TkvPropsPageModel* page_;
    TkvPropsPageItem* parent_;
    int expandable_ = exAuto;
    QString caption_;
    QString displayName_;
    bool expanded_ = false;
    QString displayValue_;
    TkvEditStyle editStyle_ = TkvEditStyle::esSimple;
    int row_ = -1;
    bool readOnly_ = false;
    bool autoUpdate_ = false;
    bool ownerDrawValues_ = false;
    bool visible_ = true;
};

// The top-level items of a page.
class TkvPropsPageItems : public TkvObjsList<TkvPropsPageItem> {
public:
    explicit TkvPropsPageItems(TkvPropsPageModel* page) : page_(page) {}

protected:
    std::unique_ptr<TkvPropsPageItem> CreateItem() override;
    void Changed() override;

private:
    TkvPropsPageModel* page_;
};
