#pragma once

#include "graph/ComponentMonitor.h"
#include "graph/GEClipboardList.h"
#include "graph/GEDataModule.h"
#include "graph/GraphEvents.h"
#include "graph/GraphInteraction.h"
#include "graph/GraphModel.h"
#include "graph/GraphSelection.h"
#include "graph/GraphTypes.h"
#include "graph/GraphViewState.h"
#include "graph/ObjectGrid.h"
#include "kernel/Component.h"
#include "kernel/ComponentRef.h"

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class QEvent;
class TControl;
class TGEComponentDesigner;
class TkvGEDataModule;

class TGEAppData;
class TGELMsList;
class TPicture;
class TkvImageList;
class TkvRubberBand;
class TkvRTTIPrcssr;
class TkvGECustomNode;
class TkvGECustomObj;
class TkvGEDefaults;
class TkvGELink;

// One graph. It owns, each in its own class, its document model (objects, ids, names,
// templates, bounds), its view state (window, scales, grid, editor state word, paint figures)
// and its focus and selection; it runs the operations that need more than one of them and
// tells its host through its events. The model holds no widgets and never runs the event
// loop: painting and waiting go through slots the host fills.
class TkvCustomGE : public TComponent {
    VELMORA_CLASS(TkvCustomGE)
public:
    using TObjectList = TGEModel::TObjectList;

    explicit TkvCustomGE(TComponent* owner = nullptr);
    ~TkvCustomGE() override;

    // --- Parts
    TGEModel& Model() { return model_; }
    const TGEModel& Model() const { return model_; }
    TGEViewState& ViewState() { return view_; }
    const TGEViewState& ViewState() const { return view_; }
    TGESelection& Selection() { return selection_; }
    const TGESelection& Selection() const { return selection_; }
    // Where the objects lie, for the renderer and for the hit test; each refreshes its own
    // before asking it.
    TGEObjectGrid& PaintGrid() const { return paintGrid_; }
    TGEObjectGrid& HitGrid() const { return hitGrid_; }
    TGEInteraction& Interaction() { return *interaction_; }
    const TGEInteraction& Interaction() const { return *interaction_; }

    // --- Input the host forwards from the drawing surface (surface points; see TGEInteraction)
    void HandleMouseDown(TGEMouseButton button, TGEShiftState shift, int x, int y) {
        interaction_->HandleMouseDown(button, shift, x, y);
    }
    void HandleMouseMove(TComponent* source, TGEShiftState shift, int x, int y) {
        interaction_->HandleMouseMove(source, shift, x, y);
    }
    void HandleMouseUp(TGEMouseButton button, TGEShiftState shift, int x, int y) {
        interaction_->HandleMouseUp(button, shift, x, y);
    }
    void HandleKeyDown(int& key, TGEShiftState shift) { interaction_->HandleKeyDown(key, shift); }
    bool HandleWheel(int direction, TGEShiftState shift, const QPoint& pointer, const QSize& surface) {
        return interaction_->HandleWheel(direction, shift, pointer, surface);
    }
    void HandleDoubleClick() { interaction_->HandleDoubleClick(); }

    // --- Objects
    const TObjectList& Objects() const { return model_.Objects(); }
    TkvGECustomObj* ObjectByIndex(int index) const { return model_.At(index); }
    int IndexOfObject(const TkvGECustomObj* object) const { return model_.IndexOf(object); }
    void BringToFront(TkvGECustomObj* object);
    void SendToBack(TkvGECustomObj* object);

    // --- Ids and names over any list of objects
    // The smallest positive integer that no object of the list carries as Id.
    static qint32 NextFreeId(const TObjectList& list);
    // First object of the list (in list order) with the Id; -1 when none.
    static int FindObjectById(const TObjectList& list, qint32 id);
    // The same among nodal objects only.
    static int FindNodalById(const TObjectList& list, qint32 id);
    // First object whose ImageName equals the name exactly; -1 when none.
    static int FindByImageName(const TObjectList& list, const QString& imageName);

    // --- The same over the graph's own objects, through its indexes
    qint32 NextFreeId() const { return model_.NextFreeId(); }
    int FindObjectById(qint32 id) const { return model_.IndexOf(model_.ObjectWithId(id)); }
    int FindNodalById(qint32 id) const { return model_.IndexOf(model_.ObjectWithId(id, true)); }
    // Renumbers from 1: the nodal objects in list order first, then the others; link end ids
    // follow. The list is not re-sorted.
    void RecalcObjectsIds() { model_.RenumberIds(); }
    // First object named exactly so (letter case counts); otherwise the embedded component of
    // that name (letter case ignored); none when neither exists.
    TComponent* FindObjectByName(const QString& name) const;
    // "Node" for nodes, "Link" for links, otherwise the class name without its "T" (and
    // without a second leading "T"/"t"), followed by the smallest counter that gives a name
    // no object and no embedded component carries.
    QString UniqueName(const TComponent* object) const;

    // --- Operations
    // With no node: makes one at the surface point (snapped to the grid when the job mode
    // asks), offers the host to supply a template, and captions an untemplated node with its
    // name. Then gives the id (NextFreeId for a negative one) and a name, and inserts.
    // Answers the list index, or -1 when the list refuses the node.
    int AddNode(int x, int y, TkvGECustomNode* node, qint32 id);
    // Attaches a link (made here when none is given) between the objects with the two ids.
    // Answers the list index, -2 when no object has the out id, -3 when none has the in id,
    // -1 when the list refuses it. A supplied link that is not added stays the caller's.
    int AddLink(qint32 outId, qint32 inId, TkvGELink* link, qint32 id);
    // Deletes a node, a link or an embedded component. Failures go to OnMessage when the
    // host listens; otherwise they propagate.
    void DeleteObject(TComponent* object);
    // Deletes the node's links first, then the node.
    void DeleteNode(int index);
    void DeleteLink(int index);
    // Deletes every link with the object as an end, in list order; `objectIndex` (the object's
    // index) is kept pointing at the object. Answers the number of links deleted.
    int DeleteLinksOf(const TkvGECustomObj* object, int& objectIndex);
    // Deletes the listed items that still exist; the graph itself in the list stays.
    void DeleteList(const TGEItemList& list);
    // Takes an embedded component off the graph and frees it.
    void DeleteComponent(TComponent* component);

    // --- Embedded components
    // Places a component at the surface point (x, y): a copy of the template (owned by the
    // container, named uniquely from its class) or the template itself. It goes into the focused
    // control, or onto the drawing surface when none is focused or, with the container check on,
    // the focused one cannot hold controls. An empty Caption takes the component's name; its
    // events are connected; it is shown (and designed in design mode) and OnChange code 2 tells
    // it. Answers its monitor.
    TComponentMonitor* InsertComponent(int x, int y, bool copy, TComponent* templ);
    // Takes a component of the container under watch (a monitor), widening the bounds; with a
    // parent the component is also placed on it. Modified.
    TComponentMonitor* AddComponent(TComponent* component, TControl* parent = nullptr);
    // Points the component's onClick, onChange and onMouseMove events (those it has) at the
    // container's handlers.
    void ConnectEvents(TComponent* component);
    // Controls on the drawing surface take their stored positions again.
    void RepositionComponents();
    // Shows or hides every component with its selector; shown components are designed in design mode.
    void ShowComponents(bool on);
    // Parked, the controls on the drawing surface wait on the container's parking place;
    // unparked, the parked ones come back to the surface.
    void ParkComponents(bool parked);
    bool ComponentsParked() const { return parked_; }
    // Design mode of the components: the designer attached and active, or detached with every
    // selector gone; every component hears that it was updated.
    void SetDesignMode(bool on);
    // The monitors in the order the components came; the monitor of a component or none.
    const std::vector<std::unique_ptr<TComponentMonitor>>& Monitors() const { return monitors_; }
    TComponentMonitor* MonitorOf(const TComponent* component) const;
    // State bits of a component (focused, selected, dragged) with their effects on its selector,
    // its visibility and the focus of the graph's objects.
    void AddComponentStateBits(TComponentMonitor& monitor, quint8 bits);
    void RemoveComponentStateBits(TComponentMonitor& monitor, quint8 bits);
    void SetComponentStateBits(TComponentMonitor& monitor, quint8 bits);
    // Every selected component's selector follows its control and the size of the selection.
    void RefreshSelectors();
    // A press on handle `index` of the selector: the component is hidden and being resized; the
    // rubber band starts from its rectangle on the surface (the answer) with the handle as its
    // moving corner, and the surface takes the pointer.
    QRect StartComponentResize(TComponentMonitor& monitor, int index);
    // The resize ends with the band's rectangle on the surface (its size counted between the
    // corners): the component takes it (in its parent's coordinates) and shows again.
    void EndComponentResize(const QRect& surfaceRect);
    TComponentMonitor* ResizedComponent() const { return resized_; }
    // Input to a designed component offered to the graph; true when it is a design message,
    // which never reaches the component.
    bool HandleComponentMessage(TComponent* component, QEvent* event);
    // After the container was read: every component gets its monitor, and the controls that are
    // not placed on another of the container's controls wait on the parking place.
    void TakeLoadedComponents();
    // The drawing surface the components are placed on, given by the host; none without one.
    TControl* Surface() const { return surface_; }
    void SetSurface(TControl* surface);
    // The host's designer of components, shared by its graphs; none without one.
    TGEComponentDesigner* Designer() const { return designer_; }
    void SetDesigner(TGEComponentDesigner* designer) { designer_ = designer; }
    // Job mode with the effects of its switches: design mode follows bit 0.
    void ChangeJobMode(TGEJobModesSet mode);
    void InvertAllLinks();
    // Exchanges the ends of every link attached to the node and clears every link's state.
    void InvertNodeLinks(TkvGECustomObj* node);

    // --- Editor functions the host's commands run
    // The node under the last pointer position, or none.
    TkvGECustomObj* NodeUnderPointer() const;
    // Inverts the links of the node under the last pointer position and repaints; false
    // without such a node.
    bool InvertLinksOfNodeUnderPointer();
    // Deletes the focused node's links and repaints; answers how many went (0 when no node has
    // the focus).
    int DeleteFocusedNodeLinks();
    // Deletes the focused knee of the focused link, or else of the one selected link, and
    // repaints; false when there is no such knee.
    bool DeleteFocusedLinkKnee();
    // Finds the graph object of that name (letter case counts), makes it the focused and only
    // selected object and moves the window so that it lies in the middle of a surface of the size;
    // none when no graph object has the name.
    TkvGECustomObj* ShowObjectNamed(const QString& name, const QSize& surface);
    // The select-all family: the selection is emptied first (unless `keep` asks to add to it),
    // then every node (background nodes too) or every link, in list order, is selected; one
    // OnChange code 1 and a repaint. Select All takes every object, then every embedded component.
    void SelectAllNodes(bool keep = false);
    void SelectAllLinks(bool keep = false);
    void SelectAllDrawnObjects();
    void SelectAll();
    // Every object whose pack holds an image at its ImageIndex takes that image's name.
    void SetImagesNamesByIndexes();
    // Every object whose caption font has the size `oldSize` gets `newSize`; repaints. Answers
    // how many changed.
    int ChangeObjectsFontSize(int oldSize, int newSize);

    // --- Clipboard ("KV Designer components", shared by every running instance)
    // Puts the selected items (the focused one when nothing is selected) on the clipboard, a
    // component with its children; answers how many.
    int CopyToClipboard();
    // Copies, then deletes the selection; nothing while an in-place editor is open.
    void CutToClipboard();
    // Pastes the graph objects and components on the clipboard with fresh ids, names made
    // unique, the first node's centre (or else the first control's corner) at the pointer and
    // the others at their distances to it; a link comes along only when both its ends are pasted
    // with it or the graph has objects of their ids, and then connects those. Components are
    // inserted as embedded ones, with their children on them. The pasted items become the
    // selection. Answers whether anything was pasted. A clipboard content that cannot be read
    // raises and leaves the graph as it was.
    bool PasteFromClipboard();
    // The list copy and paste work with: the graph's own until the host gives it the one its
    // graphs share (none gives the graph its own list back).
    TGEClipboardList& ClipboardList() const { return *clipboardList_; }
    void SetClipboardList(TGEClipboardList* list) { clipboardList_ = list ? list : &ownClipboardList_; }

    // --- View: scales, window origin and grid
    // Asks the host to paint the graph at once.
    void Repaint();
    // Both scales, with the Modified bit.
    void SetScale(double scaleY, double scaleX);
    void ScaleToUnity();
    // Rescales the node positions so that the picture at the new scales matches the present
    // one, then takes the new scales. Knees keep their absolute values.
    void RecalcScale(double scaleY, double scaleX);
    // One zoom step around the pointer (see TGEViewState::ZoomStep); repaints when it zoomed.
    void ZoomStep(int direction, bool fine);
    // A new window origin repaints, with the Modified bit.
    void SetWindow(qint32 x, qint32 y);
    // Takes the window origin to (x, y) and moves every object by the same amount in absolute
    // units (nodes, and every knee of links).
    void MoveOriginTo(qint32 x, qint32 y);
    // The window origin takes the position of the first object.
    void ShowFirstObject();
    // Every object snaps to the grid in list order; not a modification.
    void AdjustToGrid();
    // Draws the picture BackImageURL names (through OnGetFullFileName) into an image of the
    // surface size, stretched or at its natural size by BackImageViewStyle; without such a file
    // the graph has no background picture. A picture that cannot be read raises, except while the
    // graph is being loaded.
    void PrepareBackground(const QSize& surface);
    // The name without surrounding blanks, replaced by the full name OnGetFullFileName finds.
    QString FullFileName(const QString& name) const;
    // The prepared background picture; null when there is none.
    const QImage& PreparedBackground() const { return background_; }

    // --- Owned parts
    TGELMsList* AELMs() const { return aelms_.get(); }
    void SetAELMs(TGELMsList* list);
    // Holds the user-interface components placed on the graph.
    TkvGEDataModule* ComponentContainer() const { return container_.get(); }
    // The graph's own property processor, for work on its components by property name.
    TkvRTTIPrcssr* PropProcessor() const { return processor_.get(); }
    // The in-place editors and the graph's own image pack (its images are stored in the graph
    // file beside the property text, not inside it).
    TPersistent* CaptionEditor() const { return captionEditor_; }
    TPersistent* HintEditor() const { return hintEditor_; }
    TkvImageList* ImagesPackL() const { return imagesPackL_; }

    // --- Pieces the host shares between its graphs
    TkvRubberBand* RubberBand() const { return rubberBand_; }
    void SetRubberBand(TkvRubberBand* band) { rubberBand_ = band; }
    TkvImageList* ImagesPack() const { return imagesPack_; }
    // Takes the shared pack, then resolves the image names of all objects against it.
    void SetImagesPack(TkvImageList* pack);
    // Platform file icons, large and small; an object's ImageIndex_OS indexes both.
    TkvImageList* Images_OS_Large() const { return imagesOSLarge_; }
    void SetImages_OS_Large(TkvImageList* list) { imagesOSLarge_ = list; }
    TkvImageList* Images_OS_Small() const { return imagesOSSmall_; }
    void SetImages_OS_Small(TkvImageList* list) { imagesOSSmall_ = list; }
    // The picture of objects that have no other; empty until the host gives one.
    const TPicture* DefaultNodePicture() const { return defaultNodePicture_.get(); }
    void SetDefaultNodePicture(const TPicture* picture);
    // The application's own record on the graph (its layer defines it); the graph keeps it
    // as long as it lives.
    TGEAppData* AppData() const { return appData_.get(); }
    void SetAppData(std::shared_ptr<TGEAppData> data) { appData_ = std::move(data); }

    // --- Images
    // With at least one pack: every object with an ImageName takes the index of that name in
    // its pack, or 0 when the pack has no such image.
    void ResolveImageNames();
    // With the large icon list: every object whose URL names an existing file or folder takes
    // the platform icon of its type as ImageIndex_OS; the others keep theirs.
    void AssignPlatformIcons();

    // --- Document properties
    const QString& MyURL() const { return myURL_; }
    // Taken only when the OnMyURLChanging handler accepts it.
    void SetMyURL(const QString& url);
    const QString& ARunClause() const { return aRunClause_; }
    void SetARunClause(const QString& clause) { aRunClause_ = clause; }
    bool APaint() const { return false; }
    // Writing true asks the host to paint the graph at once, then to let pending user-interface
    // events run.
    void SetAPaint(bool paint);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool Running() const { return running_; }
    // Setting true tells the host (OnChange code 16); ignored while the graph is being loaded.
    void SetRunning(bool running);
    bool TryFinish() const { return tryFinish_; }
    void SetTryFinish(bool v) { tryFinish_ = v; }
    const QString& Hint() const { return hint_; }
    void SetHint(const QString& hint) { hint_ = hint; }
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; }

    // --- Events
    TGEChangeEvent OnChange;
    TGENotifyEvent OnModified;
    TGENotifyEvent OnPaint;
    TGENotifyEvent OnMouseMoveNotify;
    // The editor state word changed.
    TGENotifyEvent OnStateChange;
    TGEObjectMouseDownEvent OnObjectMouseDown;
    TGEGetTemplateEvent OnGetTemplate;
    TGEGetFullFileNameEvent OnGetFullFileName;
    TGEGetFullFileNameEvent OnGetFullFileName2;
    TGEApproveImageLoadEvent OnApproveImageLoad;
    TGEMessageEvent OnMessage;
    TGEComponentEvent OnComponentClick;
    TGEComponentEvent OnComponentChange;
    TGEURLChangingEvent OnMyURLChanging;
    TGENotifyEvent OnDestroy;
    // Slots the host fills: paint the graph at once; let pending user-interface events run.
    TGENotifyEvent OnRepaint;
    TGENotifyEvent OnProcessEvents;
    // The drawing surface is to take the keyboard focus.
    TGENotifyEvent OnFocusSurface;
    // The host's popup menu is to open at the surface point.
    TGEPointEvent OnPopupMenu;
    // The embedded components are to be hidden (false) or shown again (true): panning and zoom
    // hide them, since their widgets would not follow the view.
    TGEShowEvent OnShowComponents;

    void FocusSurface() {
        if (OnFocusSurface) OnFocusSurface(this);
    }
    void PopupMenu(int x, int y) {
        if (OnPopupMenu) OnPopupMenu(this, x, y);
    }

    // Raises OnChange; answers the host's result (false without a listener).
    bool Change(int code, TComponent* object = nullptr, const TGEItemList* list = nullptr);

private:
    friend class TkvGECustomObj;
    friend class TkvGEDataModule;

    // The container's handlers and its notice of a component leaving.
    void ComponentClicked(TComponent* sender);
    void ComponentChanged(TComponent* sender);
    void ComponentMouseMoved(TComponent* sender);
    void ComponentLeaving(TComponent* component);
    // Selected components show four corner handles once anything else is selected.
    int SelectorMode(const TComponentMonitor& monitor) const;
    // Hands a component to the designer or takes it back, in design mode only.
    void Design(TComponent* component, bool on);
    // The children a pasted component brought along (already placed on it) come under watch,
    // with their events connected, and are designed in design mode.
    void TakePastedChildren(TComponent* parent);

    // Names and places a new object in the list; OnChange code 2 without object.
    int InsertObject(TkvGECustomObj* object);
    // Deletes a node after its links, without the closing code 8.
    void RemoveNode(TkvGECustomObj* node);
    // Deletes a link after OnChange code 4, without the closing code 8.
    void RemoveLink(TkvGELink* link);
    // Deletes the object's links in list order; answers how many went.
    int RemoveLinksOf(const TkvGECustomObj* object);
    // Takes an object out of the focus, the selection and the list; the object itself stays.
    void Detach(TkvGECustomObj* object);
    bool IsEmbeddedComponent(const TComponent* component) const;
    // Takes every item out of the selection, with its selected bit.
    void DeselectAll();
    // Selects every link, or every node, in list order.
    void SelectObjects(bool links);
    // Tells the host of the new selection and repaints.
    void SelectionDone();

    TGEModel model_;
    TGEViewState view_;
    TGESelection selection_;
    mutable TGEObjectGrid paintGrid_;
    mutable TGEObjectGrid hitGrid_;
    std::unique_ptr<TGEInteraction> interaction_;

    std::unique_ptr<TkvGEDataModule> container_;
    TGEClipboardList ownClipboardList_;
    TGEClipboardList* clipboardList_ = &ownClipboardList_;
    std::vector<std::unique_ptr<TComponentMonitor>> monitors_;
    TComponentRef<TControl> surface_;
    TGEComponentDesigner* designer_ = nullptr;
    TComponentMonitor* resized_ = nullptr;
    bool parked_ = false;
    std::unique_ptr<TkvRTTIPrcssr> processor_;
    std::unique_ptr<TGELMsList> aelms_;
    TPersistent* captionEditor_ = nullptr;
    TPersistent* hintEditor_ = nullptr;
    TkvImageList* imagesPackL_;  // an owned sub-component; its images go beside the property text
    TkvRubberBand* rubberBand_ = nullptr;
    TkvImageList* imagesPack_ = nullptr;
    TkvImageList* imagesOSLarge_ = nullptr;
    TkvImageList* imagesOSSmall_ = nullptr;
    std::unique_ptr<TPicture> defaultNodePicture_;
    std::shared_ptr<TGEAppData> appData_;
    QImage background_;

    QString myURL_;
    QString aRunClause_ = QStringLiteral("main");
    bool visible_ = false;
    bool running_ = false;
    bool tryFinish_ = false;
    QString hint_;
    QString caption_;
};

// The graph class of the application: publishes the graph's properties, which are the graph
// file's format, forwarding those its parts hold.
class TkvGE : public TkvCustomGE {
    VELMORA_CLASS(TkvGE)
public:
    explicit TkvGE(TComponent* owner = nullptr) : TkvCustomGE(owner) {}

    // --- Model
    TkvGEDefaults* Defaults() const { return Model().Templates(); }
    void SetDefaults(TkvGEDefaults* defaults);
    qint32 NodesCount() const { return Model().NodesCount(); }
    qint32 LinksCount() const { return Model().LinksCount(); }
    qint32 NodalsCount() const { return Model().NodesCount(); }
    qint32 ObjsCount() const { return Model().Count(); }
    qint32 MinObjectX() const { return Model().MinObjectX(); }
    qint32 MaxObjectX() const { return Model().MaxObjectX(); }
    qint32 MinObjectY() const { return Model().MinObjectY(); }
    qint32 MaxObjectY() const { return Model().MaxObjectY(); }
    // Counters and bounds are stored with the graph but never taken back from outside.
    void IgnoreCounterWrite(qint32) {}

    // --- View state
    TGEJobModesSet JobMode() const { return ViewState().JobMode(); }
    void SetJobMode(TGEJobModesSet mode) { ChangeJobMode(mode); }
    qint32 WinX() const { return ViewState().WinX(); }
    void SetWinX(qint32 x) { ViewState().SetWinX(x); }
    qint32 WinY() const { return ViewState().WinY(); }
    void SetWinY(qint32 y) { ViewState().SetWinY(y); }
    double ScaleByX() const { return ViewState().ScaleByX(); }
    void SetScaleByX(double scale) { ViewState().SetScaleByX(scale); }
    double ScaleByY() const { return ViewState().ScaleByY(); }
    void SetScaleByY(double scale) { ViewState().SetScaleByY(scale); }
    double ScaleFont() const { return ViewState().ScaleFont(); }
    void SetScaleFont(double v) { ViewState().SetScaleFont(v); }
    double DScaleByX_Hard() const { return ViewState().DScaleByX_Hard(); }
    void SetDScaleByX_Hard(double v) { ViewState().SetDScaleByX_Hard(v); }
    double DScaleByY_Hard() const { return ViewState().DScaleByY_Hard(); }
    void SetDScaleByY_Hard(double v) { ViewState().SetDScaleByY_Hard(v); }
    double DScaleByX_Soft() const { return ViewState().DScaleByX_Soft(); }
    void SetDScaleByX_Soft(double v) { ViewState().SetDScaleByX_Soft(v); }
    double DScaleByY_Soft() const { return ViewState().DScaleByY_Soft(); }
    void SetDScaleByY_Soft(double v) { ViewState().SetDScaleByY_Soft(v); }
    TColor BackColor() const { return ViewState().BackColor(); }
    void SetBackColor(TColor c) { ViewState().SetBackColor(c); }
    TColor BackLineColor(int level) const { return ViewState().BackLineColor(level); }
    void SetBackLineColor(int level, TColor c) { ViewState().SetBackLineColor(level, c); }
    quint8 BackLineWidth(int level) const { return ViewState().BackLineWidth(level); }
    void SetBackLineWidth(int level, int w) { ViewState().SetBackLineWidth(level, w); }
    qint32 BackSquareWidth(int level) const { return ViewState().BackSquareWidth(level); }
    void SetBackSquareWidth(int level, qint32 w) { ViewState().SetBackSquareWidth(level, w); }
    qint32 BackSquareHeight(int level) const { return ViewState().BackSquareHeight(level); }
    void SetBackSquareHeight(int level, qint32 h) { ViewState().SetBackSquareHeight(level, h); }
    quint32 BackPenStyle() const { return ViewState().BackPenStyle(); }
    void SetBackPenStyle(quint32 style) { ViewState().SetBackPenStyle(style); }
    quint8 BackSquareLinesDrawMask() const { return ViewState().BackSquareLinesDrawMask(); }
    void SetBackSquareLinesDrawMask(int mask) { ViewState().SetBackSquareLinesDrawMask(mask); }
    const QString& BackImageURL() const { return ViewState().BackImageURL(); }
    void SetBackImageURL(const QString& url) { ViewState().SetBackImageURL(url); }
    TGEBackImageViewStyleEnm BackImageViewStyle() const { return ViewState().BackImageViewStyle(); }
    void SetBackImageViewStyle(TGEBackImageViewStyleEnm s) { ViewState().SetBackImageViewStyle(s); }
    TGELinkCenterPriorityEnm LinkCenterPriority() const { return ViewState().LinkCenterPriority(); }
    void SetLinkCenterPriority(TGELinkCenterPriorityEnm p) { ViewState().SetLinkCenterPriority(p); }
    TColor LinkOutPartColor_Passive() const { return ViewState().LinkOutPartColor_Passive(); }
    void SetLinkOutPartColor_Passive(TColor c) { ViewState().SetLinkOutPartColor_Passive(c); }
    TColor LinkInPartColor_Passive() const { return ViewState().LinkInPartColor_Passive(); }
    void SetLinkInPartColor_Passive(TColor c) { ViewState().SetLinkInPartColor_Passive(c); }
    double LinkArrowXScale() const { return ViewState().LinkArrowXScale(); }
    void SetLinkArrowXScale(double s) { ViewState().SetLinkArrowXScale(s); }
    double LinkArrowYScale() const { return ViewState().LinkArrowYScale(); }
    void SetLinkArrowYScale(double s) { ViewState().SetLinkArrowYScale(s); }
    qint32 ObjHintDX() const { return ViewState().ObjHintDX(); }
    void SetObjHintDX(qint32 v) { ViewState().SetObjHintDX(v); }
    qint32 ObjHintDY() const { return ViewState().ObjHintDY(); }
    void SetObjHintDY(qint32 v) { ViewState().SetObjHintDY(v); }
    qint32 MouseX() const { return ViewState().MouseX(); }
    void SetMouseX(qint32 x) { ViewState().SetMouseX(x); }
    qint32 MouseY() const { return ViewState().MouseY(); }
    void SetMouseY(qint32 y) { ViewState().SetMouseY(y); }
    qint32 AbsMouseX() const { return ViewState().AbsMouseX(); }
    qint32 AbsMouseY() const { return ViewState().AbsMouseY(); }
    quint32 PaintTime() const { return ViewState().PaintTime(); }
    void SetPaintTime(quint32 ms) { ViewState().SetPaintTime(ms); }
    quint32 PaintsCount() const { return ViewState().PaintsCount(); }
    void SetPaintsCount(quint32 count) { ViewState().SetPaintsCount(count); }
};

void RegisterGEClasses();
