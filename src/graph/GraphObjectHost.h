#pragma once

#include "graph/GraphTypes.h"
#include "kernel/Component.h"

#include <QString>

#include <functional>

class TPicture;
class TkvGECustomObj;
class TkvGELink;
class TkvImageList;

// The graph as its objects see it: the graph they lie in, or the one they are made for. Its
// indexes follow what changes on them, it places them on its grid and gives them their
// templates and pictures. The graph fills the slots behind these questions.
class TGEObjectHost : public TComponent {
public:
    using TComponent::TComponent;

    // --- The object list and its indexes
    void ObjectIdChanged(TkvGECustomObj* object, qint32 old) const { hostSlots_.idChanged(object, old); }
    void ObjectNameChanged(TkvGECustomObj* object, const QString& old) const { hostSlots_.nameChanged(object, old); }
    // What an object shows or where it shows it changed.
    void ObjectChanged() const { hostSlots_.changed(); }
    void LinkEndsChanged(TkvGELink* link) const { hostSlots_.endsChanged(link); }
    // The object is being freed: it leaves the focus, the selection and the list.
    void ObjectLeaving(TkvGECustomObj* object) const { hostSlots_.leaving(object); }
    // Moves the object to the end (front) or the start (back) of the list.
    void MoveObject(TkvGECustomObj* object, bool toFront) const { hostSlots_.move(object, toFront); }

    // --- The view
    // Moves the absolute point onto the grid when the graph snaps to it.
    void SnapPointToGrid(int& x, int& y) const { hostSlots_.snap(x, y); }
    // True when a link's arrow lies on its last segment (the in end's) rather than its first.
    bool LinkCentresAtInEnd() const { return hostSlots_.centresAtInEnd(); }
    void MarkModified() const { hostSlots_.modified(); }

    // --- Templates and pictures
    // The object new nodes (or links) copy.
    const TkvGECustomObj* ObjectTemplate(bool link) const { return hostSlots_.objectTemplate(link); }
    // The file a picture name stands for; "" for none.
    QString PictureFileName(const QString& name) const { return hostSlots_.pictureFile(name); }
    // False when the host refuses to load the object's picture file.
    bool ApprovePictureLoad(TkvGECustomObj* object, const QString& fileName) const {
        return hostSlots_.approve(object, fileName);
    }
    // The graph's own image pack (local) or the shared one; none.
    TkvImageList* ObjectImagePack(bool local) const { return hostSlots_.imagePack(local); }
    // The platform file icons of the size the view shows; none.
    const TkvImageList* PlatformIcons() const { return hostSlots_.icons(); }
    // The picture of objects that have no other; empty until the host gives one.
    const TPicture* FallbackPicture() const { return hostSlots_.fallback(); }

protected:
    // Filled by the graph when it is made.
    struct THostSlots {
        std::function<void(TkvGECustomObj*, qint32)> idChanged;
        std::function<void(TkvGECustomObj*, const QString&)> nameChanged;
        std::function<void()> changed;
        std::function<void(TkvGELink*)> endsChanged;
        std::function<void(TkvGECustomObj*)> leaving;
        std::function<void(TkvGECustomObj*, bool)> move;
        std::function<void(int&, int&)> snap;
        std::function<bool()> centresAtInEnd;
        std::function<void()> modified;
        std::function<const TkvGECustomObj*(bool)> objectTemplate;
        std::function<QString(const QString&)> pictureFile;
        std::function<bool(TkvGECustomObj*, const QString&)> approve;
        std::function<TkvImageList*(bool)> imagePack;
        std::function<const TkvImageList*()> icons;
        std::function<const TPicture*()> fallback;
    };
    THostSlots hostSlots_;
};
