#pragma once

#include "graph/GraphEvents.h"
#include "graph/GraphTypes.h"

#include <QPoint>
#include <QVariantList>

#include <functional>

class TComponent;
class TPersistent;
class TkvGECustomObj;
class TkvRubberBand;

// What a graph's interaction (and its drag) asks of the graph; the graph fills the slots.
struct TGEInteractionAsks {
    std::function<bool()> visible;
    std::function<TkvRubberBand*()> rubberBand;
    std::function<void()> repaint;
    // OnChange of the graph with the code and the list; the host's answer.
    std::function<bool(int code, const TGEItemList* list)> change;
    std::function<void()> focusSurface;
    std::function<void(int x, int y)> popupMenu;
    // What lies under a point in scaled units.
    std::function<TGEHit(const QPoint& scaled)> hitTest;
    std::function<void(int direction, bool fine)> zoom;
    // A node at the surface point; a link between the objects with the ids. The list index,
    // or a negative number when none was added.
    std::function<int(int x, int y)> addNode;
    std::function<int(qint32 outId, qint32 inId)> addLink;
    std::function<void(TComponent*)> deleteItem;
    std::function<void(const TGEItemList&)> deleteList;
    std::function<void()> copy;
    std::function<void()> cut;
    std::function<void()> paste;
    // The host's own hearing of a press on an object, of a pointer move and of messages;
    // the template it offers for a new object (none for a node).
    std::function<void(bool& handled, bool onCaption, TkvGECustomObj* object, int y, int x, TGEShiftState)>
        objectMouseDown;
    std::function<void()> pointerMoved;
    std::function<void(const QVariantList&)> message;
    std::function<TPersistent*()> objectTemplate;
};
