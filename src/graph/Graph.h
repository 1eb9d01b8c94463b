#pragma once

#include "graph/GEDataModule.h"
#include "graph/GraphClipboard.h"
#include "graph/GraphComponents.h"
#include "graph/GraphEvents.h"
#include "graph/GraphInteraction.h"
#include "graph/GraphModel.h"
#include "graph/GraphObjectHost.h"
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
// templates, bounds), its view state (window, scales, grid, editor state word, paint figures),
// its focus and selection, the components placed on it, its interaction and its clipboard; it
// runs the operations that need more than one of them and tells its host through its events.
// Its parts work on the parts they are given and ask the graph for the rest through slots the
// graph fills, as its objects do through TGEObjectHost. The model holds no widgets and never
// runs the event loop: painting and waiting go through slots the host fills.
class TkvCustomGE : public TGEObjectHost {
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
    // The user-interface components placed on the graph.
    TGEComponents& Components() { return *components_; }
    const TGEComponents& Components() const { return *components_; }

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

    // Input to a designed component offered to the graph; true when it is a design message,
    // which never reaches the component.
    bool HandleComponentMessage(TComponent* component, QEvent* event) {
        return interaction_->HandleComponentMessage(component, event);
    }
    // Job mode with the effects of its switches: design mode follows bit 0.
    void ChangeJobMode(TGEJobModesSet mode);
    void InvertAllLinks();
    // Exchanges the ends of every link attached to the node and clears every link's state.
    void InvertNodeLinks(TkvGECustomObj* node);

    // --- Clipboard (see TGEClipboard)
    int CopyToClipboard() { return clipboard_->Copy(); }
    void CutToClipboard() { clipboard_->Cut(); }
    bool PasteFromClipboard() { return clipboard_->Paste(); }
    TGEClipboardList& ClipboardList() const { return clipboard_->List(); }
    void SetClipboardList(TGEClipboardList* list) { clipboard_->SetList(list); }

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
    // OnChange, OnMouseMoveNotify and the component events take listeners beside the host's
    // handler: the logic layer hears them itself.
    TGEChangeEvent OnChange;
    TGENotifyEvent OnModified;
    TGENotifyEvent OnPaint;
    TGEListenedNotifyEvent OnMouseMoveNotify;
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
    // Answers what the graph's objects and its interaction ask of it.
    void FillHostSlots();
    void FillInteractionAsks();
    void FillClipboardAsks();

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

    TGEModel model_;
    TGEViewState view_;
    TGESelection selection_;
    std::unique_ptr<TGEComponents> components_;
    mutable TGEObjectGrid paintGrid_;
    mutable TGEObjectGrid hitGrid_;
    std::unique_ptr<TGEInteraction> interaction_;

    std::unique_ptr<TGEClipboard> clipboard_;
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
