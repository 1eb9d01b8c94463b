/*
 * Implements the graph component, which ties together an object model, a selection over it, the
 * embedded components, pointer interaction and the clipboard. The constructor wires their
 * callbacks to the graph's public events. It also fills the slot tables through which objects,
 * interaction and clipboard ask the graph for names, images, templates, additions and deletions.
 * Adding goes through InsertObject, which names, stores and announces an object. Removing goes
 * through RemoveNode or RemoveLink, which announce, clear selection state, detach and delete. View
 * calls change the scales and origin, then repaint through OnRepaint.
 */
#include "graph/Graph.h"

#include "graph/GEDataModule.h"
#include "graph/GraphCoords.h"
#include "graph/GraphDefaults.h"
#include "graph/GraphLMs.h"
#include "graph/GraphLink.h"
#include "graph/GraphNode.h"
#include "graph/GraphObject.h"
#include "graph/HitTest.h"
#include "graph/ImageList.h"
#include "graph/Picture.h"
#include "graph/PlatformIcons.h"
#include "kernel/Exceptions.h"
#include "kernel/RTTIPrcssr.h"
#include "kernel/StoredPaths.h"

#include <QFileInfo>
#include <QPainter>
#include <QScopeGuard>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// An explicit id is taken as it is; a negative one asks for the smallest free id.
void GiveId(TkvCustomGE& graph, TkvGECustomObj* object, qint32 id) {
    if (id >= 0) {
        object->SetId(id);
        return;
    }
    const qint32 free = graph.NextFreeId();
    if (free > 0) object->SetId(free);
}

TkvGELink* RequireLink(TkvGECustomObj* object) {
    auto* link = dynamic_cast<TkvGELink*>(object);
    if (!link) throw EComponentError(QStringLiteral("Object %1 is not a link").arg(object->Name()));
    return link;
}

// A second list entry would make two graphs free the object.
void RequireNoGraph(const TkvGECustomObj* object) {
    if (object && object->Graph())
        throw EComponentError(QStringLiteral("Object %1 already belongs to a graph").arg(object->Name()));
}

bool Exists(const QString& path) { return !path.isEmpty() && QFileInfo::exists(path); }

// The file or folder a URL command names ("open" and the blanks around it dropped), through
// the host's resolvers, then, for a bare name, on the program search path; empty when none.
QString UrlTarget(const TkvCustomGE& graph, const QString& url) {
    QString target = url.trimmed();
    // For example, "open report.txt" becomes "report.txt", and a URL that is just "open" ends up
    // empty.
    if (target.startsWith(QStringLiteral("open"))) target = target.mid(4).trimmed();
    if (target.isEmpty()) return {};
    // Each resolver is tried in turn; its answer counts only when it reports found and the file
    // exists.
    for (const TGEGetFullFileNameEvent* resolver : {&graph.OnGetFullFileName, &graph.OnGetFullFileName2}) {
        if (!*resolver) continue;
        QString fullName;
        bool found = false;
        (*resolver)(target, 0, fullName, found);
        if (found && Exists(fullName)) return fullName;
    }
    if (Exists(target)) return target;
    // Only a bare name is searched on the program path; anything else that does not exist gives an
    // empty result.
    return IsBareName(target) ? FindProgramOnPath(target) : QString();
}

}  // namespace

// Each part is handed references to parts listed before it, which must already be built.
TkvCustomGE::TkvCustomGE(TComponent* owner)
    : TGEObjectHost(owner),
      model_(*this),
      selection_(model_),
      components_(std::make_unique<TGEComponents>(model_, view_, selection_)),
      interaction_(std::make_unique<TGEInteraction>(*this, model_, view_, selection_, *components_)),
      clipboard_(std::make_unique<TGEClipboard>(*this, model_, view_, selection_, *components_)),
      processor_(std::make_unique<TkvRTTIPrcssr>()),
      aelms_(std::make_unique<TGELMsList>(this)),
      imagesPackL_(new TkvImageList(this)),
      defaultNodePicture_(std::make_unique<TPicture>()) {
    // The view's notices are forwarded to the graph's handlers with the graph as sender; showing
    // components also shows or hides them.
    view_.OnModified = [this] {
        if (OnModified) OnModified(this);
    };
    view_.OnStateChange = [this] {
        if (OnStateChange) OnStateChange(this);
    };
    view_.OnShowComponents = [this](bool show) {
        components_->ShowComponents(show);
        if (OnShowComponents) OnShowComponents(this, show);
    };
    components_->OnChange = [this](int code, TComponent* component) { Change(code, component); };
    components_->OnComponentClick = [this](TComponent* component) {
        if (OnComponentClick) OnComponentClick(this, component);
    };
    components_->OnComponentChange = [this](TComponent* component) {
        if (OnComponentChange) OnComponentChange(this, component);
    };
    components_->OnStartResize = [this](TComponentMonitor& monitor, int index) {
        interaction_->StartComponentResize(monitor, index);
    };
    FillHostSlots();
    FillInteractionAsks();
    FillClipboardAsks();
    // The local image list is a subcomponent whose data is not written to the stream.
    imagesPackL_->SetSubComponent(true);
    imagesPackL_->SetStoreDataToStream(false);
    // The graph's own images decide the size of the objects that show them.
    imagesPackL_->OnChange = [this](TkvImageList*) { model_.Touch(); };
}

TkvCustomGE::~TkvCustomGE() {
    // These handlers are dropped first, so the teardown below cannot reach the graph's event
    // handlers through the view.
    view_.OnModified = nullptr;
    view_.OnStateChange = nullptr;
    view_.OnShowComponents = nullptr;
    // The selection is cleared before the objects it refers to are freed, and the component
    // tracker goes before the owned components are destroyed.
    selection_.Clear();
    model_.FreeObjects();
    components_.reset();
    DestroyComponents();
    // A destructor cannot raise: a failing handler is reported.
    try {
        if (OnDestroy) OnDestroy(this);
    } catch (const std::exception& e) {
        ReportError(e);
    } catch (...) {
        ReportError(Exception(QStringLiteral("Unknown error in the graph's OnDestroy")));
    }
}

bool TkvCustomGE::Change(int code, TComponent* object, const TGEItemList* list) {
    // Returns the handler's answer, or false when there is no handler.
    return OnChange ? OnChange(this, list, code, object) : false;
}

void TkvCustomGE::ChangeJobMode(TGEJobModesSet mode) {
    const bool wasDesign = view_.HasJobMode(gejmDesignMode);
    view_.SetJobMode(mode);
    // Components switch design mode only when the design bit actually flips.
    if (view_.HasJobMode(gejmDesignMode) != wasDesign) components_->SetDesignMode(!wasDesign);
}

void TkvCustomGE::SetAELMs(TGELMsList* list) {
    // A null list is ignored; otherwise the graph's own list is assigned from it.
    if (list) aelms_->Assign(list);
}

void TkvCustomGE::SetMyURL(const QString& url) {
    if (url == myURL_) return;
    bool accept = false;
    // Without a handler, or unless the handler sets accept, the URL stays as it was.
    if (OnMyURLChanging) OnMyURLChanging(this, myURL_, url, accept);
    if (accept) myURL_ = url;
}

void TkvCustomGE::SetAPaint(bool paint) {
    // Only a true value does anything: OnRepaint, then OnProcessEvents.
    if (!paint) return;
    if (OnRepaint) OnRepaint(this);
    if (OnProcessEvents) OnProcessEvents(this);
}

void TkvCustomGE::SetRunning(bool running) {
    // Turning running on is ignored while loading; turning it off always takes effect and sends no
    // notice.
    if (running && HasState(csLoading)) return;
    running_ = running;
    if (running) Change(gecRunning);
}

// ---- ids and names

void TkvCustomGE::BringToFront(TkvGECustomObj* object) { model_.Move(object, model_.Count() - 1); }

void TkvCustomGE::SendToBack(TkvGECustomObj* object) { model_.Move(object, 0); }

qint32 TkvCustomGE::NextFreeId(const TObjectList& list) {
    // Ids above Count + 1 cannot hide the smallest free one, so a mark per candidate is enough.
    const int count = list.Count();
    // With ids 1, 2 and 4 in a list of three, the marks leave 3 as the answer. With ids 1, 2 and 3
    // the answer is 4, which the count + 2 slots still hold.
    std::vector<bool> taken(static_cast<size_t>(count) + 2, false);
    for (const TkvGECustomObj* object : list)
        if (object->Id() > 0 && object->Id() <= count + 1) taken[static_cast<size_t>(object->Id())] = true;
    qint32 id = 1;
    while (taken[static_cast<size_t>(id)]) ++id;
    return id;
}

int TkvCustomGE::FindObjectById(const TObjectList& list, qint32 id) {
    for (int i = 0; i < list.Count(); ++i)
        if (list[i]->Id() == id) return i;
    return -1;
}

int TkvCustomGE::FindNodalById(const TObjectList& list, qint32 id) {
    // A matching id is not enough: the object must also be a nodal.
    for (int i = 0; i < list.Count(); ++i)
        if (list[i]->Id() == id && dynamic_cast<const TkvGECustomNodal*>(list[i])) return i;
    return -1;
}

int TkvCustomGE::FindByImageName(const TObjectList& list, const QString& imageName) {
    for (int i = 0; i < list.Count(); ++i)
        if (list[i]->ImageName() == imageName) return i;
    return -1;
}

TComponent* TkvCustomGE::FindObjectByName(const QString& name) const {
    // Graph objects are searched before the container's components, so an object wins a name they
    // share.
    if (name.isEmpty()) return nullptr;
    if (TkvGECustomObj* object = model_.ObjectNamed(name)) return object;
    return components_->Container()->FindComponent(name);
}

QString TkvCustomGE::UniqueName(const TComponent* object) const { return components_->UniqueName(object); }

// ---- adding and deleting objects

int TkvCustomGE::InsertObject(TkvGECustomObj* object) {
    // An unnamed object gets a unique name before the model sees it.
    if (object->Name().isEmpty()) object->SetName(UniqueName(object));
    const int index = model_.Insert(object);
    // A negative index means the model refused the object, so nothing is marked modified or
    // announced.
    if (index < 0) return -1;
    view_.SetModified();
    Change(gecObjectAdded);
    return index;
}

void TkvCustomGE::Detach(TkvGECustomObj* object) {
    // Detach only forgets selection state and removes the object from the model; it does not
    // delete. The host's leaving slot uses it too.
    selection_.Forget(object);
    model_.Remove(object);
}

int TkvCustomGE::AddNode(int x, int y, TkvGECustomNode* node, qint32 id) {
    RequireNoGraph(node);
    std::unique_ptr<TkvGENode> made;
    bool captionFromName = false;
    if (!node) {
        const QPoint at = view_.SurfaceToAbsolute(x, y);
        int ax = at.x();
        int ay = at.y();
        // Snapping works in absolute units, after the surface point has been converted.
        if (view_.HasJobMode(gejmAdjustObjInsrtnToGrid)) view_.SnapPoint(ax, ay);
        made = std::make_unique<TkvGENode>(this, ax, ay);
        TPersistent* templ = nullptr;
        if (OnGetTemplate) OnGetTemplate(this, made.get(), templ);
        if (templ) {
            made->Assign(templ);
            // After Assign, the template's platform icon index is cleared and the new node's
            // position is put back.
            made->SetImageIndex_OS(-1);
            made->SetPosition(ax, ay);
        } else {
            // Only a node made without a template takes its name as its caption.
            captionFromName = true;
        }
        node = made.get();
    }
    GiveId(*this, node, id);
    if (node->Name().isEmpty()) node->SetName(UniqueName(node));
    if (captionFromName) node->SetCaption(node->Name());
    // Ownership is released before insertion. On failure a node made here is deleted, while a node
    // passed in stays with the caller.
    TkvGENode* owned = made.release();
    const int index = InsertObject(node);
    if (index < 0) delete owned;
    return index;
}

int TkvCustomGE::AddLink(qint32 outId, qint32 inId, TkvGELink* link, qint32 id) {
    TkvGECustomObj* out = model_.ObjectWithId(outId);
    // Returns -2 when the out end is missing, -3 when the in end is missing, -1 when insertion
    // fails, and otherwise the link's index.
    if (!out) return -2;
    TkvGECustomObj* in = model_.ObjectWithId(inId);
    if (!in) return -3;
    RequireNoGraph(link);
    std::unique_ptr<TkvGELink> made;
    if (!link) {
        made = std::make_unique<TkvGELink>(this);
        TPersistent* templ = nullptr;
        if (OnGetTemplate) OnGetTemplate(this, made.get(), templ);
        if (templ) made->Assign(templ);
        link = made.get();
    }
    link->SetEnds(out, in);
    GiveId(*this, link, id);
    TkvGELink* owned = made.release();
    if (InsertObject(link) < 0) {
        delete owned;
        return -1;
    }
    // A second gecObjectAdded notice follows the one sent by InsertObject, this one naming the
    // link.
    Change(gecObjectAdded, link);
    return IndexOfObject(link);
}

void TkvCustomGE::DeleteObject(TComponent* object) {
    try {
        if (auto* graphObject = dynamic_cast<TkvGECustomObj*>(object)) {
            if (!model_.Contains(graphObject))
                throw EComponentError(QStringLiteral("Object %1 does not belong to the graph").arg(object->Name()));
            // Nodals go through RemoveNode together with their links; anything else must be a
            // link, or this raises.
            if (dynamic_cast<TkvGECustomNodal*>(graphObject))
                RemoveNode(graphObject);
            else
                RemoveLink(RequireLink(graphObject));
            view_.SetModified();
            Change(gecObjectsDeleted);
        } else if (components_->Contains(object)) {
            components_->DeleteComponent(object);
        } else {
            throw EComponentError(QStringLiteral("Component %1 does not belong to the graph")
                                      .arg(object ? object->Name() : QStringLiteral("nil")));
        }
    } catch (const Exception& e) {
        // With no OnMessage handler the error propagates; otherwise it is passed to the handler as
        // a message and swallowed.
        if (!OnMessage) throw;
        OnMessage(this, {e.Message()});
    }
}

void TkvCustomGE::DeleteNode(int index) {
    // Unlike DeleteObject, this does no membership check and handles no errors.
    RemoveNode(model_.At(index));
    view_.SetModified();
    Change(gecObjectsDeleted);
}

void TkvCustomGE::DeleteLink(int index) {
    RemoveLink(RequireLink(model_.At(index)));
    view_.SetModified();
    Change(gecObjectsDeleted);
}

// The links go first, so every announced link still has both ends.
void TkvCustomGE::RemoveNode(TkvGECustomObj* node) {
    RemoveLinksOf(node);
    Change(gecObjectDeleting, node);
    // The node's focus and selected bits are cleared before it leaves the selection; Detach then
    // forgets it.
    selection_.RemoveStateBits(node, geosFocused | geosSelected);
    selection_.Remove(node);
    Detach(node);
    delete node;
}

void TkvCustomGE::RemoveLink(TkvGELink* link) {
    Change(gecObjectDeleting, link);
    // The focus bit is touched only when this link holds the focus.
    if (selection_.Focused() == link) selection_.RemoveStateBits(link, geosFocused);
    selection_.Remove(link);
    Detach(link);
    delete link;
}

int TkvCustomGE::RemoveLinksOf(const TkvGECustomObj* object) {
    // Handlers of the deletion notices may change the list, so each link is looked up again.
    int count = 0;
    for (TkvGELink* link : model_.LinksAtInListOrder(object)) {
        if (!model_.Contains(link)) continue;
        RemoveLink(link);
        ++count;
    }
    // The graph is marked modified only when at least one link was removed.
    if (count > 0) view_.SetModified();
    return count;
}

int TkvCustomGE::DeleteLinksOf(const TkvGECustomObj* object, int& objectIndex) {
    const int count = RemoveLinksOf(object);
    // Removing links shifts list positions, so the object's index is read afterwards.
    objectIndex = IndexOfObject(object);
    return count;
}

void TkvCustomGE::DeleteList(const TGEItemList& list) {
    {
        // gesDeleting is held for the whole loop and cleared by the guard even if a deletion
        // throws. One gecObjectsDeleted notice follows, after each item's own.
        view_.SetState(view_.State() | gesDeleting);
        const auto endDeleting = qScopeGuard([this] { view_.SetState(view_.State() & ~quint32(gesDeleting)); });
        // Items are compared by address only: a link may already be gone with its node.
        for (TComponent* item : list)
            if (model_.Contains(item) || components_->Contains(item)) DeleteObject(item);
    }
    Change(gecObjectsDeleted);
}

void TkvCustomGE::InvertAllLinks() {
    for (TkvGECustomObj* o : Objects())
        if (auto* link = dynamic_cast<TkvGELink*>(o)) link->Invert();
    view_.SetModified();
}

void TkvCustomGE::InvertNodeLinks(TkvGECustomObj* node) {
    // Only nodes, not other nodals, have their links inverted.
    if (!dynamic_cast<TkvGECustomNode*>(node)) return;
    for (TkvGECustomObj* o : Objects()) {
        auto* link = dynamic_cast<TkvGELink*>(o);
        if (!link) continue;
        if (link->IsAttachedTo(node)) link->Invert();
        selection_.SetStateBits(link, 0);
    }
    view_.SetModified();
}

// ---- view: scales, window origin and grid

void TkvCustomGE::Repaint() {
    if (OnRepaint) OnRepaint(this);
}

// The arguments come Y first. Components are repositioned only when either new scale is exactly
// 1.0.
void TkvCustomGE::SetScale(double scaleY, double scaleX) {
    view_.SetScaleByX(scaleX);
    view_.SetScaleByY(scaleY);
    if (scaleX == 1.0 || scaleY == 1.0) components_->RepositionComponents();
    view_.SetModified();
}

void TkvCustomGE::ScaleToUnity() {
    SetScale(1.0, 1.0);
    Repaint();
}

void TkvCustomGE::RecalcScale(double scaleY, double scaleX) {
    for (TkvGECustomObj* object : Objects()) {
        auto* nodal = dynamic_cast<TkvGECustomNodal*>(object);
        if (!nodal) continue;
        // Each absolute coordinate is divided by the new scale and multiplied by the current one;
        // for example, x 200 at current 1.0 and new 2.0 becomes 100.
        nodal->SetPosition(RoundHalfEven(nodal->AbsX() / scaleX * view_.ScaleByX()),
                           RoundHalfEven(nodal->AbsY() / scaleY * view_.ScaleByY()));
    }
    SetScale(scaleY, scaleX);
}

void TkvCustomGE::ZoomStep(int direction, bool fine) {
    // When the view makes no step, nothing is repositioned or repainted.
    if (!view_.ZoomStep(direction, fine)) return;
    if (view_.ScaleByX() == 1.0 || view_.ScaleByY() == 1.0) components_->RepositionComponents();
    Repaint();
}

void TkvCustomGE::SetWindow(qint32 x, qint32 y) {
    if (x == view_.WinX() && y == view_.WinY()) return;
    view_.SetWinX(x);
    view_.SetWinY(y);
    // Only the origin changes here: objects stay where they are and the components follow the new
    // origin.
    components_->RepositionComponents();
    view_.SetModified();
    Repaint();
}

void TkvCustomGE::MoveOriginTo(qint32 x, qint32 y) {
    if (x == view_.WinX() && y == view_.WinY()) return;
    const int dx = x - view_.WinX();
    const int dy = y - view_.WinY();
    // Unlike SetWindow, every object moves by the origin's shift, and components are not
    // repositioned.
    for (TkvGECustomObj* object : Objects()) object->MoveBy(dx, dy);
    view_.SetWinX(x);
    view_.SetWinY(y);
    view_.SetModified();
    Repaint();
}

void TkvCustomGE::ShowFirstObject() {
    if (Objects().Count() == 0) return;
    // The origin is set to the position of the first object in list order.
    const QPoint first = ObjectByIndex(0)->GetPosition();
    view_.SetWinX(first.x());
    view_.SetWinY(first.y());
    Repaint();
}

void TkvCustomGE::AdjustToGrid() {
    for (TkvGECustomObj* object : Objects()) object->SnapToGrid();
    Repaint();
}

// ---- the background picture

QString TkvCustomGE::FullFileName(const QString& name) const {
    const QString trimmed = name.trimmed();
    // Without a resolver, or for an empty name, the trimmed name is returned; an unresolved name
    // also comes back trimmed.
    if (!OnGetFullFileName || trimmed.isEmpty()) return trimmed;
    QString fullName;
    bool found = false;
    OnGetFullFileName(trimmed, 0, fullName, found);
    return found ? fullName : trimmed;
}

void TkvCustomGE::PrepareBackground(const QSize& surface) {
    // Cleared first, so any early return leaves no background.
    background_ = QImage();
    const QString fileName = FullFileName(view_.BackImageURL());
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile() || surface.isEmpty()) return;
    TPicture picture;
    try {
        picture.LoadFromFile(fileName);
    } catch (const Exception&) {
        // A bad picture is tolerated while the graph loads and raised at any other time.
        if (HasState(csLoading)) return;
        throw;
    }
    QImage prepared(surface, QImage::Format_RGB32);
    // White shows wherever an unstretched picture does not cover the surface.
    prepared.fill(Qt::white);
    QPainter painter(&prepared);
    if (view_.BackImageViewStyle() == gebivsStretch)
        painter.drawImage(QRect(QPoint(0, 0), surface), picture.Image());
    else
        painter.drawImage(0, 0, picture.Image());
    painter.end();
    background_ = prepared;
}

// ---- image packs, the default node picture and platform file icons

void TkvCustomGE::SetImagesPack(TkvImageList* pack) {
    imagesPack_ = pack;
    ResolveImageNames();
}

void TkvCustomGE::SetDefaultNodePicture(const TPicture* picture) { defaultNodePicture_->Assign(picture); }

void TkvCustomGE::ResolveImageNames() {
    if (!imagesPack_ && !imagesPackL_) return;
    for (TkvGECustomObj* object : Objects()) {
        if (object->ImageName().isEmpty()) continue;
        // Any negative result of the lookup becomes index 0.
        if (const TkvImageList* pack = object->ImagePack())
            object->SetImageIndex(std::max(pack->IndexOfName(object->ImageName()), 0));
    }
}

void TkvCustomGE::AssignPlatformIcons() {
    // Without the large icon list nothing is assigned, even when a small one exists.
    if (!imagesOSLarge_) return;
    for (TkvGECustomObj* object : Objects()) {
        if (object->URL().isEmpty()) continue;
        const QString target = UrlTarget(*this, object->URL());
        if (target.isEmpty()) continue;
        const int index = PlatformIconIndex(PlatformFileInfo(target), *imagesOSLarge_, imagesOSSmall_);
        // Only a found icon replaces the object's platform icon index.
        if (index >= 0) object->SetImageIndex_OS(index);
    }
}

// ---- what the graph's objects ask of it

void TkvCustomGE::FillHostSlots() {
    hostSlots_.idChanged = [this](TkvGECustomObj* object, qint32 old) { model_.IdChanged(object, old); };
    hostSlots_.nameChanged = [this](TkvGECustomObj* object, const QString& old) { model_.NameChanged(object, old); };
    hostSlots_.changed = [this] { model_.Touch(); };
    hostSlots_.endsChanged = [this](TkvGELink* link) { model_.EndsChanged(link); };
    hostSlots_.leaving = [this](TkvGECustomObj* object) { Detach(object); };
    // Front is the list's last position, and back is its first.
    hostSlots_.move = [this](TkvGECustomObj* object, bool toFront) { toFront ? BringToFront(object) : SendToBack(object); };
    hostSlots_.snap = [this](int& x, int& y) { view_.SnapPoint(x, y); };
    hostSlots_.centresAtInEnd = [this] { return view_.LinkCenterPriority() == gelcpInp; };
    hostSlots_.modified = [this] { view_.SetModified(); };
    hostSlots_.objectTemplate = [this](bool link) -> const TkvGECustomObj* {
        return link ? static_cast<const TkvGECustomObj*>(model_.Templates()->Link()) : model_.Templates()->Node();
    };
    hostSlots_.pictureFile = [this](const QString& name) { return FullFileName(name); };
    hostSlots_.approve = [this](TkvGECustomObj* object, const QString& fileName) {
        // Without a handler every load is approved; with one, only a positive answer approves.
        return !OnApproveImageLoad || OnApproveImageLoad(object, {fileName}) > 0;
    };
    // local picks the graph's own list; otherwise the assigned pack is used.
    hostSlots_.imagePack = [this](bool local) { return local ? imagesPackL_ : imagesPack_; };
    hostSlots_.icons = [this]() -> const TkvImageList* {
        // The gejmSmallOSIcons mode picks the small platform icons.
        return view_.HasJobMode(gejmSmallOSIcons) ? imagesOSSmall_ : imagesOSLarge_;
    };
    hostSlots_.fallback = [this]() -> const TPicture* { return defaultNodePicture_.get(); };
}

void TkvCustomGE::FillInteractionAsks() {
    TGEInteractionAsks& asks = interaction_->Asks;
    asks.visible = [this] { return visible_; };
    asks.rubberBand = [this] { return rubberBand_; };
    asks.repaint = [this] { Repaint(); };
    asks.change = [this](int code, const TGEItemList* list) { return Change(code, nullptr, list); };
    asks.focusSurface = [this] { FocusSurface(); };
    asks.popupMenu = [this](int x, int y) { PopupMenu(x, y); };
    asks.hitTest = [this](const QPoint& scaled) { return ObjectAt(*this, scaled); };
    asks.zoom = [this](int direction, bool fine) { ZoomStep(direction, fine); };
    // A node or link asked for by interaction takes the smallest free id.
    asks.addNode = [this](int x, int y) { return AddNode(x, y, nullptr, -1); };
    asks.addLink = [this](qint32 outId, qint32 inId) { return AddLink(outId, inId, nullptr, -1); };
    asks.deleteItem = [this](TComponent* item) { DeleteObject(item); };
    asks.deleteList = [this](const TGEItemList& list) { DeleteList(list); };
    asks.copy = [this] { CopyToClipboard(); };
    asks.cut = [this] { CutToClipboard(); };
    asks.paste = [this] { PasteFromClipboard(); };
    asks.objectMouseDown = [this](bool& handled, bool onCaption, TkvGECustomObj* object, int y, int x,
                                  TGEShiftState shift) {
        if (OnObjectMouseDown) OnObjectMouseDown(this, handled, onCaption, object, y, x, shift);
    };
    asks.pointerMoved = [this] {
        if (OnMouseMoveNotify) OnMouseMoveNotify(this);
    };
    asks.message = [this](const QVariantList& args) {
        if (OnMessage) OnMessage(this, args);
    };
    asks.objectTemplate = [this] {
        TPersistent* templ = nullptr;
        if (OnGetTemplate) OnGetTemplate(this, nullptr, templ);
        return templ;
    };
}

void TkvCustomGE::FillClipboardAsks() {
    TGEClipboard::TAsks& asks = clipboard_->Asks;
    // When a pasted node is given, the coordinates are not used.
    asks.addNode = [this](TkvGECustomNode* node) { return AddNode(0, 0, node, -1); };
    asks.addLink = [this](qint32 outId, qint32 inId, TkvGELink* link) { return AddLink(outId, inId, link, -1); };
    asks.deleteList = [this](const TGEItemList& list) { DeleteList(list); };
    asks.repaint = [this] { Repaint(); };
    asks.findByName = [this](const QString& name) { return FindObjectByName(name); };
}
