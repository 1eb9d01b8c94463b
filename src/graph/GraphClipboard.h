#pragma once

#include "graph/GEClipboardList.h"
#include "graph/GraphTypes.h"

#include <QString>

#include <functional>

class TComponent;
class TGEComponents;
class TGEModel;
class TGESelection;
class TGEViewState;
class TkvGELink;
class TkvGECustomNode;

// Copy, cut and paste of one graph's objects and components through the "KV Designer
// components" clipboard format, shared by every running instance. It works on the graph's
// model, view state, selection and components, and asks the graph for the rest through the
// slots of Asks, which the graph fills.
class TGEClipboard {
public:
    // `graph` is the graph as an item of its own selection and the root the copy is written from.
    TGEClipboard(TComponent& graph, TGEModel& model, TGEViewState& view, TGESelection& selection,
                 TGEComponents& components);
    TGEClipboard(const TGEClipboard&) = delete;
    TGEClipboard& operator=(const TGEClipboard&) = delete;

    // Puts the selected items (the focused one when nothing is selected) on the clipboard, a
    // component with its children; answers how many.
    int Copy();
    // Copies, then deletes the selection; nothing while an in-place editor is open.
    void Cut();
    // Pastes the graph objects and components on the clipboard with fresh ids, names made
    // unique, the first node's centre (or else the first control's corner) at the pointer and
    // the others at their distances to it; a link comes along only when both its ends are pasted
    // with it or the graph has objects of their ids, and then connects those. Components are
    // inserted as embedded ones, with their children on them. The pasted items become the
    // selection. Answers whether anything was pasted. A clipboard content that cannot be read
    // raises and leaves the graph as it was.
    bool Paste();

    // The list copy and paste work with: its own until the host gives the one its graphs share
    // (none gives it its own list back).
    TGEClipboardList& List() const { return *list_; }
    void SetList(TGEClipboardList* list) { list_ = list ? list : &ownList_; }

    // --- What the clipboard asks of its graph
    struct TAsks {
        // The list index of the added node or link, or a negative number when it was refused.
        std::function<int(TkvGECustomNode* node)> addNode;
        std::function<int(qint32 outId, qint32 inId, TkvGELink* link)> addLink;
        std::function<void(const TGEItemList&)> deleteList;
        std::function<void()> repaint;
        // A graph object or component of that name; none.
        std::function<TComponent*(const QString& name)> findByName;
    };
    TAsks Asks;

private:
    TComponent& graph_;
    TGEModel& model_;
    TGEViewState& view_;
    TGESelection& selection_;
    TGEComponents& components_;
    TGEClipboardList ownList_;
    TGEClipboardList* list_ = &ownList_;
};
