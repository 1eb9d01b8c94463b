#pragma once

#include "graph/ObjectIndex.h"
#include "kernel/KlList.h"

#include <QHash>
#include <QString>

#include <functional>
#include <limits>
#include <utility>
#include <vector>

class TComponent;
class TGEObjectHost;
class TkvGECustomObj;
class TkvGEDefaults;
class TkvGELink;

// The document of one graph: its objects in list order, an index of their ids and one of their
// names, the links attached to each object, the counters and bounds, and the templates every
// new object copies. Objects tell it when their id, name or link ends change, so the indexes
// stay exact whatever changes them.
//
// Removing an object leaves a hole that the next look at the list closes, so removing many
// objects one after the other shifts the list once.
class TGEModel {
public:
    // Ascending Id as long as only additions happen; the order is also the painting order and
    // the order of every walk over the objects.
    using TObjectList = TklList<TkvGECustomObj*>;

    // The templates are a sub-component of the graph, stored with it.
    explicit TGEModel(TGEObjectHost& graph);
    ~TGEModel();
    TGEModel(const TGEModel&) = delete;
    TGEModel& operator=(const TGEModel&) = delete;

    // --- The list
    const TObjectList& Objects() const;
    int Count() const { return objects_.Count() - holes_; }
    TkvGECustomObj* At(int index) const { return Objects().At(index); }
    // The object's list index; -1 when it is not in this graph.
    int IndexOf(const TkvGECustomObj* object) const;
    // Whether the item is one of the objects. Only its address is looked at, so the item may
    // be one that is already gone.
    bool Contains(const TComponent* item) const { return slots_.contains(item); }
    // Places the object before the first one with a greater Id, indexes and counts it; -1 when
    // the list refuses it.
    int Insert(TkvGECustomObj* object);
    // Takes the object out of the list, the indexes and the counters; the object itself stays.
    void Remove(TkvGECustomObj* object);
    // Moves an object to the given list index without re-sorting.
    void Move(TkvGECustomObj* object, int to);
    // Between these (they nest), a list that stands in Id order takes new objects at its end and
    // is sorted by Id once at the end: the order that placing them one by one gives, without a
    // shift of the list per object. A graph file's links follow all of its nodes although their
    // ids interleave. Moving an object sorts the list first.
    void BeginAppending();
    void EndAppending();
    // Room for this many objects in the list and the indexes, so that adding them does not
    // grow them step by step.
    void Reserve(int objects);
    // Frees every object in list order.
    void FreeObjects();

    // --- Ids
    // The smallest positive Id no object carries.
    qint32 NextFreeId() const;
    // First object in list order with the Id (among nodal objects only when asked); none when
    // no object carries it.
    TkvGECustomObj* ObjectWithId(qint32 id, bool nodalOnly = false) const;
    // Numbers from 1: the nodal objects in list order first, then the others; link end ids
    // follow. The list is not re-sorted.
    void RenumberIds();

    // --- Names
    // First object in list order named exactly so; none for an empty name.
    TkvGECustomObj* ObjectNamed(const QString& name) const;
    // The base followed by the smallest counter from 1 that gives a name no object carries and
    // `takenElsewhere` does not claim.
    QString UniqueName(const QString& base, const std::function<bool(const QString&)>& takenElsewhere) const;

    // --- Links
    // The links with the object as one of their ends, in the order they were attached.
    const std::vector<TkvGELink*>& LinksAt(const TkvGECustomObj* object) const;
    // The same in list order.
    std::vector<TkvGELink*> LinksAtInListOrder(const TkvGECustomObj* object) const;

    // --- Told by the objects of the graph
    void IdChanged(TkvGECustomObj* object, qint32 oldId);
    void NameChanged(TkvGECustomObj* object, const QString& oldName);
    void EndsChanged(TkvGELink* link);

    // --- Counters and bounds
    qint32 NodesCount() const { return nodesCount_; }
    qint32 LinksCount() const { return linksCount_; }
    // The bounds only widen, with every node added and component inserted; 0 until set.
    qint32 MinObjectX() const { return minX_ == kUnsetMin ? 0 : minX_; }
    qint32 MaxObjectX() const { return maxX_ == kUnsetMax ? 0 : maxX_; }
    qint32 MinObjectY() const { return minY_ == kUnsetMin ? 0 : minY_; }
    qint32 MaxObjectY() const { return maxY_ == kUnsetMax ? 0 : maxY_; }
    void WidenBounds(int x, int y);

    // --- Revision
    // Grows with every change of the list, of an object's place, links, text, pictures or frame:
    // what is built over the objects (their spatial indexes) is rebuilt when it moved on.
    quint64 Revision() const { return revision_; }
    void Touch() { ++revision_; }

    // --- Templates
    TkvGEDefaults* Templates() const { return templates_; }

private:
    static constexpr qint32 kUnsetMin = std::numeric_limits<qint32>::max();
    static constexpr qint32 kUnsetMax = std::numeric_limits<qint32>::min();

    void CloseHoles() const;
    // Sorts what was appended and places new objects one by one again.
    void SortAppended();
    void Renumber(int from, int to) const;
    void IndexName(TkvGECustomObj* object);
    void ForgetName(TkvGECustomObj* object, const QString& name);
    void ForgetId(TkvGECustomObj* object, qint32 id);
    void AttachLink(TkvGELink* link);
    void DetachLink(const TkvGECustomObj* link);
    template <class Key>
    TkvGECustomObj* FirstOf(const TObjectIndex<Key>& index, const Key& key, bool nodalOnly) const;
    void DropLinksAt(const TkvGECustomObj* object);

    TGEObjectHost& graph_;
    mutable TObjectList objects_;
    mutable int holes_ = 0;
    int appendingDepth_ = 0;
    bool appending_ = false;
    // Each object's place in the list, holes counted.
    mutable QHash<const TComponent*, int> slots_;
    TObjectIndex<qint32> byId_;
    TObjectIndex<QString> byName_;
    // Every Id below it is taken; lowered when an Id below it is given up.
    mutable qint32 freeIdFloor_ = 1;
    // Per name base: every counter below it is taken by an object.
    mutable QHash<QString, qint64> nameFloors_;
    QHash<const TkvGECustomObj*, std::vector<TkvGELink*>> linksAt_;
    // The ends each link was attached under, so it can leave after its ends are gone.
    // (Keyed as objects: a link may be leaving from its destructor, no longer a link.)
    QHash<const TkvGECustomObj*, std::pair<const TkvGECustomObj*, const TkvGECustomObj*>> linkEnds_;

    quint64 revision_ = 0;
    qint32 nodesCount_ = 0;
    qint32 linksCount_ = 0;
    qint32 minX_ = kUnsetMin;
    qint32 maxX_ = kUnsetMax;
    qint32 minY_ = kUnsetMin;
    qint32 maxY_ = kUnsetMax;

    TkvGEDefaults* templates_;
};
