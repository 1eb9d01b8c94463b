/*
 * Keeps one graph's objects in a list ordered by Id, along with a map from each object to its list
 * position, indexes by id and by name, the links attached to each object, node and link counters,
 * and position bounds. Insert places and indexes an object; Remove nulls its slot and records a
 * hole, which the next Objects, IndexOf or Insert call closes by compacting the list and
 * renumbering every slot. Objects report id, name and link-end changes through IdChanged,
 * NameChanged and EndsChanged, which re-index them. Floors for ids and for counters per name base
 * let searches start past values already taken, and they drop back when a value below them is
 * freed.
 */
#include "graph/GraphModel.h"

#include "graph/GraphObjectHost.h"
#include "graph/GraphDefaults.h"
#include "graph/GraphLink.h"
#include "graph/GraphNode.h"

#include <algorithm>

namespace {

// Comparator the list is built with: -1, 0 or 1 by ascending Id, so that Add keeps the list in Id
// order.
int CompareIds(TkvGECustomObj* const& a, TkvGECustomObj* const& b) {
    return a->Id() < b->Id() ? -1 : (a->Id() > b->Id() ? 1 : 0);
}

// The counter a name carries after the base ("Node12" gives 12), or 0 when the rest of the
// name is not a positive counter as QString::number writes it.
qint64 CounterAfter(const QString& name, const QString& base) {
    // The name must be strictly longer than the base. "Node" gives 0, "Node007" gives 0 because
    // QString::number(7) is "7", and "Node-3" gives 0 because the counter must be positive.
    if (name.size() <= base.size() || !name.startsWith(base)) return 0;
    const QString suffix = name.mid(base.size());
    bool ok = false;
    const qint64 counter = suffix.toLongLong(&ok);
    return ok && counter > 0 && QString::number(counter) == suffix ? counter : 0;
}

}  // namespace

TGEModel::TGEModel(TGEObjectHost& graph)
    : graph_(graph), objects_(CompareIds), templates_(new TkvGEDefaults(&graph)) {
    templates_->SetSubComponent(true);
}

// Every object still in the list is freed with the model.
TGEModel::~TGEModel() { FreeObjects(); }

const TGEModel::TObjectList& TGEModel::Objects() const {
    // Holes are closed first, so callers never see the null entries that Remove leaves.
    CloseHoles();
    return objects_;
}

// Example: [A, null, B, null, C] with two holes becomes [A, B, C]. Every position after the first
// hole shifted, so all slots are renumbered.
void TGEModel::CloseHoles() const {
    if (holes_ == 0) return;
    objects_.RemoveAll(nullptr);
    holes_ = 0;
    Renumber(0, objects_.Count());
}

// Only positions in [from, to) are rewritten. Callers pass the range whose positions changed.
void TGEModel::Renumber(int from, int to) const {
    const auto& items = objects_.Items();
    for (int i = from; i < to; ++i) slots_[items[static_cast<size_t>(i)]] = i;
}

int TGEModel::IndexOf(const TkvGECustomObj* object) const {
    // Checked first, because slots_.value would return 0 for an object that is not present rather
    // than -1.
    if (!Contains(object)) return -1;
    CloseHoles();
    return slots_.value(object);
}

int TGEModel::Insert(TkvGECustomObj* object) {
    Touch();
    CloseHoles();
    // During an append batch the object goes to the end. Otherwise Add places it by Id. Everything
    // after the insertion point shifted by one, so slots are renumbered from there. A refused
    // object is neither indexed nor counted.
    const int index = appending_ ? objects_.Insert(objects_.Count(), object) : objects_.Add(object);
    if (index < 0) return -1;
    Renumber(index, objects_.Count());
    object->graph_ = &graph_;
    object->hostGraph_ = nullptr;
    byId_.Insert(object->Id(), object);
    IndexName(object);
    // The kind is stored in countedAs_ so that Remove can adjust the right counter without a
    // dynamic_cast, which would fail on an object that is in its destructor.
    if (const auto* nodal = dynamic_cast<const TkvGECustomNodal*>(object)) {
        object->countedAs_ = TkvGECustomObj::TCountedAs::Node;
        ++nodesCount_;
        WidenBounds(nodal->AbsX(), nodal->AbsY());
    } else if (auto* link = dynamic_cast<TkvGELink*>(object)) {
        object->countedAs_ = TkvGECustomObj::TCountedAs::Link;
        ++linksCount_;
        AttachLink(link);
    }
    return index;
}

// The object may be leaving from its destructor, so only what TkvGECustomObj itself holds is
// read here: the kind is the one recorded at insertion, the link ends the ones attached under.
void TGEModel::Remove(TkvGECustomObj* object) {
    Touch();
    if (!Contains(object)) return;
    // take drops the slot mapping and yields the position. The entry becomes a hole instead of
    // being erased, so the slots of later objects stay valid until CloseHoles.
    objects_.At(slots_.take(object)) = nullptr;
    ++holes_;
    ForgetId(object, object->Id());
    ForgetName(object, object->Name());
    // Links ending at this object give up this end first. If the object is itself a link,
    // DetachLink then removes it from its ends' lists using the ends recorded in linkEnds_.
    DropLinksAt(object);
    if (object->countedAs_ == TkvGECustomObj::TCountedAs::Node) --nodesCount_;
    if (object->countedAs_ == TkvGECustomObj::TCountedAs::Link) {
        --linksCount_;
        DetachLink(object);
    }
    object->countedAs_ = TkvGECustomObj::TCountedAs::None;
    object->graph_ = nullptr;
}

// Of all objects under the key, the one with the smallest slot wins, which is the first in list
// order. Holes do not disturb this, because a null entry keeps the relative order of the others.
template <class Key>
TkvGECustomObj* TGEModel::FirstOf(const TObjectIndex<Key>& index, const Key& key, bool nodalOnly) const {
    TkvGECustomObj* first = nullptr;
    index.ForEach(key, [&](TkvGECustomObj* object) {
        if (nodalOnly && object->countedAs_ != TkvGECustomObj::TCountedAs::Node) return;
        if (!first || slots_.value(object) < slots_.value(first)) first = object;
    });
    return first;
}

void TGEModel::Reserve(int objects) {
    objects_.Reserve(objects);
    slots_.reserve(objects);
    byId_.Reserve(objects);
    byName_.Reserve(objects);
    linksAt_.reserve(objects);
    linkEnds_.reserve(objects);
}

void TGEModel::BeginAppending() {
    // Only the outermost call decides. Appending is enabled only when the list, with holes closed,
    // is already in Id order; otherwise Insert keeps using Add.
    if (appendingDepth_++ == 0) appending_ = Objects().IsSorted();
}

void TGEModel::EndAppending() {
    // Only the outermost End sorts.
    if (--appendingDepth_ == 0) SortAppended();
}

void TGEModel::SortAppended() {
    Touch();
    // Appended objects may break the Id order. Example: nodes 1, 2, 5 followed by links 3, 4 gives
    // [1, 2, 5, 3, 4], which one sort turns into [1, 2, 3, 4, 5]. All slots are then renumbered.
    if (!appending_) return;
    appending_ = false;
    CloseHoles();
    if (objects_.IsSorted()) return;
    objects_.Sort();
    Renumber(0, objects_.Count());
}

void TGEModel::Move(TkvGECustomObj* object, int to) {
    Touch();
    // A pending append batch is sorted and appending is turned off before the move, so the moved
    // position is not undone by a later sort.
    SortAppended();
    const int from = IndexOf(object);
    if (from < 0) return;
    objects_.Move(from, to);
    // Only positions between from and to shift. Moving from 5 to 2 renumbers slots 2 to 5.
    Renumber(std::min(from, to), std::max(from, to) + 1);
}

void TGEModel::FreeObjects() {
    Touch();
    CloseHoles();
    // The items are copied and all indexes are cleared, and each object's graph_ is nulled, before
    // any object is deleted. A destructor that calls Remove then fails Contains and returns
    // without touching the model.
    const std::vector<TkvGECustomObj*> objects = objects_.Items();
    objects_.Clear();
    slots_.clear();
    byId_.Clear();
    byName_.Clear();
    linksAt_.clear();
    linkEnds_.clear();
    for (TkvGECustomObj* object : objects) {
        object->countedAs_ = TkvGECustomObj::TCountedAs::None;
        object->graph_ = nullptr;
    }
    for (TkvGECustomObj* object : objects) delete object;
}

qint32 TGEModel::NextFreeId() const {
    while (byId_.Contains(freeIdFloor_)) ++freeIdFloor_;
    return freeIdFloor_;
}

TkvGECustomObj* TGEModel::ObjectWithId(qint32 id, bool nodalOnly) const { return FirstOf(byId_, id, nodalOnly); }

// Three passes: nodes get 1 upward, then every other object continues the count, and only after
// all ids are set do links refresh their end ids. Example: [link, nodeA, nodeB] gives nodeA 1,
// nodeB 2 and link 3.
void TGEModel::RenumberIds() {
    const std::vector<TkvGECustomObj*> objects = Objects().Items();
    qint32 next = 1;
    for (TkvGECustomObj* object : objects)
        if (object->countedAs_ == TkvGECustomObj::TCountedAs::Node) object->SetId(next++);
    for (TkvGECustomObj* object : objects)
        if (object->countedAs_ != TkvGECustomObj::TCountedAs::Node) object->SetId(next++);
    for (TkvGECustomObj* object : objects)
        if (auto* link = dynamic_cast<TkvGELink*>(object)) link->RefreshEndIds();
}

void TGEModel::IdChanged(TkvGECustomObj* object, qint32 oldId) {
    Touch();
    if (!Contains(object)) return;
    // The object is removed under its old id, which may lower the free-id floor, and then indexed
    // under its new id.
    ForgetId(object, oldId);
    byId_.Insert(object->Id(), object);
}

void TGEModel::ForgetId(TkvGECustomObj* object, qint32 id) {
    byId_.Remove(id, object);
    // This keeps every id below the floor taken. With the floor at 6 and id 3 freed, the floor
    // becomes 3.
    if (id > 0 && id < freeIdFloor_) freeIdFloor_ = id;
}

TkvGECustomObj* TGEModel::ObjectNamed(const QString& name) const {
    return name.isEmpty() ? nullptr : FirstOf(byName_, name, false);
}

// The floor moves past the counters that objects take one after the other from it.
QString TGEModel::UniqueName(const QString& base, const std::function<bool(const QString&)>& takenElsewhere) const {
    // A new base starts at 0 and is raised to 1. The floor advances only when the taken counter is
    // exactly the floor, so every counter below it stays taken. Names claimed by takenElsewhere
    // are skipped without raising the floor, because no object holds them. Example: with Node1,
    // Node2 and Node4 present, the floor moves 1→3 and "Node3" is returned.
    qint64& floor = nameFloors_[base];
    floor = std::max<qint64>(floor, 1);
    for (qint64 counter = floor;; ++counter) {
        QString name = base;
        name += QString::number(counter);
        if (byName_.Contains(name)) {
            if (counter == floor) ++floor;
        } else if (!(takenElsewhere && takenElsewhere(name))) {
            return name;
        }
    }
}

void TGEModel::NameChanged(TkvGECustomObj* object, const QString& oldName) {
    if (!Contains(object)) return;
    ForgetName(object, oldName);
    IndexName(object);
}

void TGEModel::IndexName(TkvGECustomObj* object) {
    // Empty names are never indexed, which matches ObjectNamed rejecting them.
    if (!object->Name().isEmpty()) byName_.Insert(object->Name(), object);
}

void TGEModel::ForgetName(TkvGECustomObj* object, const QString& name) {
    if (name.isEmpty()) return;
    byName_.Remove(name, object);
    // Every base is checked, because one name can extend several bases: "Node12" is counter 12 of
    // "Node" and counter 2 of "Node1". Each floor above the freed counter drops to it.
    for (auto it = nameFloors_.begin(); it != nameFloors_.end(); ++it) {
        const qint64 counter = CounterAfter(name, it.key());
        if (counter > 0 && counter < it.value()) it.value() = counter;
    }
}

const std::vector<TkvGELink*>& TGEModel::LinksAt(const TkvGECustomObj* object) const {
    // A static empty vector stands in for objects without links, so the returned reference stays
    // valid.
    static const std::vector<TkvGELink*> none;
    const auto it = linksAt_.constFind(object);
    return it == linksAt_.cend() ? none : it.value();
}

std::vector<TkvGELink*> TGEModel::LinksAtInListOrder(const TkvGECustomObj* object) const {
    // Copied from attachment order, then sorted by slot.
    std::vector<TkvGELink*> links = LinksAt(object);
    std::sort(links.begin(), links.end(),
              [this](const TkvGELink* a, const TkvGELink* b) { return slots_.value(a) < slots_.value(b); });
    return links;
}

void TGEModel::EndsChanged(TkvGELink* link) {
    Touch();
    if (!Contains(link)) return;
    DetachLink(link);
    AttachLink(link);
}

void TGEModel::AttachLink(TkvGELink* link) {
    // An end that is not an object of this graph is recorded as null. A link whose two ends are
    // the same object is listed only once at that object.
    const TkvGECustomObj* out = Contains(link->OutObj()) ? link->OutObj() : nullptr;
    const TkvGECustomObj* in = Contains(link->InpObj()) ? link->InpObj() : nullptr;
    if (in == out) in = nullptr;
    for (const TkvGECustomObj* end : {out, in})
        if (end) linksAt_[end].push_back(link);
    linkEnds_.insert(link, {out, in});
}

void TGEModel::DetachLink(const TkvGECustomObj* link) {
    // take removes the record. An end's entry is erased once it holds no links, so linksAt_ only
    // keeps objects that have links.
    const auto [out, in] = linkEnds_.take(link);
    for (const TkvGECustomObj* end : {out, in}) {
        if (!end) continue;
        const auto it = linksAt_.find(end);
        if (it == linksAt_.end()) continue;
        std::erase(it.value(), link);
        if (it.value().empty()) linksAt_.erase(it);
    }
}

// The object's links stay attached to their other end only.
void TGEModel::DropLinksAt(const TkvGECustomObj* object) {
    // The removed object's list is taken away, and each of its links forgets this end, so a later
    // DetachLink of such a link skips it.
    const std::vector<TkvGELink*> links = linksAt_.take(object);
    for (const TkvGELink* link : links) {
        auto& ends = linkEnds_[link];
        if (ends.first == object) ends.first = nullptr;
        if (ends.second == object) ends.second = nullptr;
    }
}

void TGEModel::WidenBounds(int x, int y) {
    // Because the bounds start at the unset sentinels, the first point sets all four of them.
    minX_ = std::min(minX_, x);
    maxX_ = std::max(maxX_, x);
    minY_ = std::min(minY_, y);
    maxY_ = std::max(maxY_, y);
}
