#pragma once

#include <QScopeGuard>

#include <memory>
#include <vector>

// A list that owns its elements, with hooks around every change: CreateItem answers a new
// element, BeforeAdd/AfterAdd and BeforeDelete/AfterDelete surround one change, and Changed
// follows each single add or delete; a SetCount tells Changed once, at its end.
template <class T>
class TkvObjsList {
public:
    TkvObjsList() = default;
    TkvObjsList(const TkvObjsList&) = delete;
    TkvObjsList& operator=(const TkvObjsList&) = delete;
    virtual ~TkvObjsList() = default;

    int Count() const { return static_cast<int>(items_.size()); }
    T* Items(int index) const { return items_.at(static_cast<size_t>(index)).get(); }
    int IndexOf(const T* item) const {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].get() == item) return static_cast<int>(i);
        return -1;
    }

    T* Add(std::unique_ptr<T> item) {
        T* raw = item.get();
        BeforeAdd(raw);
        items_.push_back(std::move(item));
        AfterAdd(raw);
        if (!settingCount_) Changed();
        return raw;
    }
    T* AddNew() { return Add(CreateItem()); }
    void Delete(int index) {
        T* raw = Items(index);
        BeforeDelete(raw);
        std::unique_ptr<T> gone = std::move(items_[static_cast<size_t>(index)]);
        items_.erase(items_.begin() + index);
        gone.reset();
        AfterDelete();
        if (!settingCount_) Changed();
    }
    void Clear() { SetCount(0); }
    // Grows with CreateItem's elements or deletes from the end.
    void SetCount(int count) {
        {
            settingCount_ = true;
            const auto reset = qScopeGuard([this] { settingCount_ = false; });
            while (Count() > count) Delete(Count() - 1);
            while (Count() < count) AddNew();
        }
        Changed();
    }

protected:
    virtual std::unique_ptr<T> CreateItem() = 0;
    virtual void BeforeAdd(T*) {}
    virtual void AfterAdd(T*) {}
    virtual void BeforeDelete(T*) {}
    virtual void AfterDelete() {}
    virtual void Changed() {}

private:
    std::vector<std::unique_ptr<T>> items_;
    bool settingCount_ = false;
};
