#pragma once

#include "graph/GraphTypes.h"
#include "kernel/Component.h"

#include <QString>

class TPicture;
class TkvGECustomObj;
class TkvGELink;
class TkvImageList;

// The graph as its objects see it: the graph they lie in, or the one they are made for. Its
// indexes follow what changes on them, it places them on its grid and gives them their
// templates and pictures.
class TGEObjectHost : public TComponent {
public:
    using TComponent::TComponent;

    // --- The object list and its indexes
    virtual void ObjectIdChanged(TkvGECustomObj* object, qint32 old) = 0;
    virtual void ObjectNameChanged(TkvGECustomObj* object, const QString& old) = 0;
    // What an object shows or where it shows it changed.
    virtual void ObjectChanged() = 0;
    virtual void LinkEndsChanged(TkvGELink* link) = 0;
    // The object is being freed: it leaves the focus, the selection and the list.
    virtual void ObjectLeaving(TkvGECustomObj* object) = 0;
    // Moves the object to the end (front) or the start (back) of the list.
    virtual void BringToFront(TkvGECustomObj* object) = 0;
    virtual void SendToBack(TkvGECustomObj* object) = 0;

    // --- The view
    // Moves the absolute point onto the grid when the graph snaps to it.
    virtual void SnapPointToGrid(int& x, int& y) const = 0;
    // True when a link's arrow lies on its last segment (the in end's) rather than its first.
    virtual bool LinkCentresAtInEnd() const = 0;
    virtual void MarkModified() = 0;

    // --- Templates and pictures
    // The objects new nodes and links copy.
    virtual const TkvGECustomObj* NodeTemplate() const = 0;
    virtual const TkvGECustomObj* LinkTemplate() const = 0;
    // The file a picture name stands for; "" for none.
    virtual QString PictureFileName(const QString& name) const = 0;
    // False when the host refuses to load the object's picture file.
    virtual bool ApprovePictureLoad(TkvGECustomObj* object, const QString& fileName) = 0;
    // The graph's own image pack (local) or the shared one; none.
    virtual TkvImageList* ObjectImagePack(bool local) const = 0;
    // The platform file icons of the size the view shows; none.
    virtual const TkvImageList* PlatformIcons() const = 0;
    // The picture of objects that have no other; empty until the host gives one.
    virtual const TPicture* FallbackPicture() const = 0;
};
