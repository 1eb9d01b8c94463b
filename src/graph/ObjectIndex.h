#pragma once

#include <QHash>

#include <algorithm>
#include <vector>

class TkvGECustomObj;

// Graph objects by a key they carry (an Id, a name). Most keys are carried by one object, which
// is held in the table itself; the objects of a key carried by several are listed beside it.
template <class Key>
class TObjectIndex {
public:
    void Insert(const Key& key, TkvGECustomObj* object) {
        const auto it = first_.constFind(key);
        if (it == first_.cend())
            first_.insert(key, object);
        else
            more_[key].push_back(object);
    }

    void Remove(const Key& key, TkvGECustomObj* object) {
        const auto it = first_.find(key);
        if (it == first_.end()) return;
        const auto others = more_.find(key);
        if (it.value() == object) {
            if (others == more_.end()) {
                first_.erase(it);
                return;
            }
            it.value() = others.value().back();
            others.value().pop_back();
        } else if (others != more_.end()) {
            std::erase(others.value(), object);
        }
        if (others != more_.end() && others.value().empty()) more_.erase(others);
    }

    bool Contains(const Key& key) const { return first_.contains(key); }

    // Calls `visit` with every object that carries the key, in no particular order.
    template <class Visit>
    void ForEach(const Key& key, Visit visit) const {
        const auto it = first_.constFind(key);
        if (it == first_.cend()) return;
        visit(it.value());
        const auto others = more_.constFind(key);
        if (others != more_.cend())
            for (TkvGECustomObj* object : others.value()) visit(object);
    }

    void Reserve(qsizetype keys) { first_.reserve(keys); }

    void Clear() {
        first_.clear();
        more_.clear();
    }

private:
    QHash<Key, TkvGECustomObj*> first_;
    QHash<Key, std::vector<TkvGECustomObj*>> more_;
};
