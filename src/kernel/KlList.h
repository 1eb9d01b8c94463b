#pragma once

#include "kernel/Exceptions.h"
#include "kernel/Persistent.h"

#include <algorithm>
#include <functional>
#include <vector>

// A list that keeps the order its ordering function gives: a new item goes before the first
// item greater than it, so equal items keep their order of addition. Without an ordering
// function items are appended. An optional capacity makes Add refuse items (answer -1) once full.
template <class T>
class TklList {
public:
    using Order = std::function<int(const T& a, const T& b)>;  // <0, 0, >0
    using ItemEvent = std::function<void(const T& item)>;

    explicit TklList(Order order = {}, int capacity = -1) : order_(std::move(order)), capacity_(capacity) {}

    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    int Capacity() const { return capacity_; }
    void SetCapacity(int capacity) { capacity_ = capacity; }
    bool IsFull() const { return capacity_ >= 0 && Count() >= capacity_; }

    const T& At(int index) const { return items_.at(CheckedIndex(index)); }
    T& At(int index) { return items_.at(CheckedIndex(index)); }
    const T& operator[](int index) const { return At(index); }
    T& operator[](int index) { return At(index); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const std::vector<T>& Items() const { return items_; }

    // Inserts by the ordering function; answers the index, or -1 when the list is full.
    int Add(const T& item) {
        if (IsFull()) return -1;
        int index = Count();
        // Appending is the common case (objects arriving in ascending order).
        if (order_ && !items_.empty() && order_(items_.back(), item) > 0) {
            const auto it = std::find_if(items_.begin(), items_.end(),
                                         [&](const T& existing) { return order_(existing, item) > 0; });
            index = static_cast<int>(it - items_.begin());
        }
        InsertAt(index, item);
        return index;
    }

    // Inserts at a position, ignoring the ordering function; -1 when full.
    int Insert(int index, const T& item) {
        if (IsFull()) return -1;
        if (index < 0 || index > Count()) IndexError(index);
        InsertAt(index, item);
        return index;
    }

    void Delete(int index) {
        const T item = At(index);
        items_.erase(items_.begin() + index);
        if (OnDelete) OnDelete(item);
    }

    int IndexOf(const T& item) const {
        const auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    }

    // Removes the first equal item; answers its former index or -1.
    int Remove(const T& item) {
        const int index = IndexOf(item);
        if (index >= 0) Delete(index);
        return index;
    }

    // Removes every equal item in one pass, keeping the order of the others; answers how many went.
    int RemoveAll(const T& item) {
        const auto from = std::remove(items_.begin(), items_.end(), item);
        const int removed = static_cast<int>(items_.end() - from);
        items_.erase(from, items_.end());
        if (OnDelete)
            for (int i = 0; i < removed; ++i) OnDelete(item);
        return removed;
    }

    void Move(int from, int to) {
        const T item = At(from);
        CheckedIndex(to);
        items_.erase(items_.begin() + from);
        items_.insert(items_.begin() + to, item);
    }

    void Exchange(int a, int b) { std::swap(At(a), At(b)); }
    void Reserve(int count) { items_.reserve(static_cast<size_t>(std::max(count, 0))); }

    // Whether the items stand in the order of the ordering function (always without one).
    bool IsSorted() const {
        return !order_ || std::is_sorted(items_.begin(), items_.end(),
                                         [this](const T& a, const T& b) { return order_(a, b) < 0; });
    }
    // Puts the items in the order of the ordering function, equal items keeping their order:
    // the order that adding them one by one gives.
    void Sort() {
        if (order_)
            std::stable_sort(items_.begin(), items_.end(), [this](const T& a, const T& b) { return order_(a, b) < 0; });
    }

    void Clear() {
        while (!items_.empty()) Delete(Count() - 1);
    }

    // Told after an item entered or left the list.
    ItemEvent OnInsert;
    ItemEvent OnDelete;

private:
    size_t CheckedIndex(int index) const {
        if (index < 0 || index >= Count()) IndexError(index);
        return static_cast<size_t>(index);
    }
    [[noreturn]] static void IndexError(int index) {
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    }
    void InsertAt(int index, const T& item) {
        items_.insert(items_.begin() + index, item);
        if (OnInsert) OnInsert(item);
    }

    Order order_;
    int capacity_;
    std::vector<T> items_;
};

// A TklList that is also a persistent object, so it can be a published property and stored.
template <class T>
class TklListEx : public TPersistent {
public:
    explicit TklListEx(typename TklList<T>::Order order = {}, int capacity = -1) : list_(std::move(order), capacity) {}

    TklList<T>& List() { return list_; }
    const TklList<T>& List() const { return list_; }
    int Count() const { return list_.Count(); }

    void Assign(const TPersistent* source) override {
        if (const auto* other = dynamic_cast<const TklListEx<T>*>(source)) {
            if (other == this) return;
            list_.Clear();
            for (const T& item : other->list_) list_.Insert(list_.Count(), item);
            return;
        }
        TPersistent::Assign(source);
    }

private:
    TklList<T> list_;
};
