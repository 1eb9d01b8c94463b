#pragma once

#include "graph/GraphEvents.h"
#include "graph/GraphTypes.h"
#include "graph/LinkCoords.h"
#include "kernel/Component.h"
#include "kernel/KlList.h"

#include <QPoint>
#include <QString>

#include <array>
#include <memory>

class TGEAppData;
class TGELMsList;
class TPicture;
class TkvImageList;
class TkvRTTIPrcssr;
class TkvGECustomNode;
class TkvGECustomObj;
class TkvGEDefaults;
class TkvGELink;

// One graph: its nodes and links, templates, logic modules, view settings and editor state.
// The model holds no widgets; painting and input work on it from beside.
class TkvCustomGE : public TComponent {
    VELMORA_CLASS(TkvCustomGE)
public:
    // All nodes and links, kept in ascending Id as long as only additions happen; the order is
    // also the painting order and the order of every walk over the objects.
    using TObjectList = TklList<TkvGECustomObj*>;

    explicit TkvCustomGE(TComponent* owner = nullptr);
    ~TkvCustomGE() override;

    // --- Objects
    const TObjectList& Objects() const { return objects_; }
    TkvGECustomObj* ObjectByIndex(int index) const { return objects_.At(index); }
    int IndexOfObject(const TkvGECustomObj* object) const;
    void BringToFront(TkvGECustomObj* object);
    void SendToBack(TkvGECustomObj* object);

    // The smallest positive integer that no object of the list carries as Id.
    static qint32 NextFreeId(const TObjectList& list);
    qint32 NextFreeId() const { return NextFreeId(objects_); }
    // First object of the list (in list order) with the Id; -1 when none.
    static int FindObjectById(const TObjectList& list, qint32 id);
    // The same among nodal objects only.
    static int FindNodalById(const TObjectList& list, qint32 id);
    // First object whose ImageName equals the name exactly; -1 when none.
    static int FindByImageName(const TObjectList& list, const QString& imageName);
    // Renumbers from 1: the nodal objects in list order first, then the others; link end ids
    // follow. The list is not re-sorted.
    void RecalcObjectsIds();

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
    void DeleteObject(TComponent* object, int index = -1);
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
    void InvertAllLinks();
    // Exchanges the ends of every link attached to the node and clears every link's state.
    void InvertNodeLinks(TkvGECustomObj* node);

    // --- Editor state
    quint32 State() const { return state_; }
    void SetState(quint32 state);
    bool InState(TGEStateFlag flag) const { return (state_ & flag) != 0; }
    void SetModified() { SetState(state_ | gesModified); }
    // Knees of the link being drawn; emptied when link drawing ends.
    TGELinkCoords* DrawingKnees() const { return drawingKnees_.get(); }

    // --- Focus and selection
    // A graph object or an embedded component; none when nothing has the focus.
    TComponent* FocusedObject() const { return focused_; }
    // Objects, embedded components, or the graph itself.
    const TGEItemList& Selection() const { return selection_; }
    bool IsSelected(const TComponent* item) const;
    // Adds an item to the selection; a graph object also gets its selected bit.
    void AddToSelection(TComponent* item);
    void RemoveFromSelection(TComponent* item);
    // State bits of an object with the side effects of focus and selection: gaining the focus
    // takes it from the previously focused object, losing it leaves no focused object (and a
    // link forgets its focused knee); a node's links are re-marked.
    void AddStateBits(TkvGECustomObj* object, quint8 bits);
    void RemoveStateBits(TkvGECustomObj* object, quint8 bits);
    void SetStateBits(TkvGECustomObj* object, quint8 bits);
    // Mirrors a node's focus and selection into the end marks of its links.
    void UpdateLinkMarks(const TkvGECustomObj* node);

    // --- Counters and bounds
    qint32 NodesCount() const { return nodesCount_; }
    qint32 LinksCount() const { return linksCount_; }
    qint32 NodalsCount() const { return nodesCount_; }
    qint32 ObjsCount() const { return objects_.Count(); }
    // The bounds only widen, with every node added and component inserted; 0 until set.
    qint32 MinObjectX() const;
    qint32 MaxObjectX() const;
    qint32 MinObjectY() const;
    qint32 MaxObjectY() const;
    void WidenBounds(int x, int y);
    // Counters and bounds are stored with the graph but never taken back from outside.
    void IgnoreCounterWrite(qint32) {}

    // --- Coordinates
    qint32 WinX() const { return winX_; }
    void SetWinX(qint32 x) { winX_ = x; }
    qint32 WinY() const { return winY_; }
    void SetWinY(qint32 y) { winY_ = y; }
    double ScaleByX() const { return scaleByX_; }
    void SetScaleByX(double scale);
    double ScaleByY() const { return scaleByY_; }
    void SetScaleByY(double scale);
    double ScaleFont() const { return scaleFont_; }
    void SetScaleFont(double v) { scaleFont_ = v; }
    double DScaleByX_Hard() const { return dScaleByXHard_; }
    void SetDScaleByX_Hard(double v) { dScaleByXHard_ = v; }
    double DScaleByY_Hard() const { return dScaleByYHard_; }
    void SetDScaleByY_Hard(double v) { dScaleByYHard_ = v; }
    double DScaleByX_Soft() const { return dScaleByXSoft_; }
    void SetDScaleByX_Soft(double v) { dScaleByXSoft_ = v; }
    double DScaleByY_Soft() const { return dScaleByYSoft_; }
    void SetDScaleByY_Soft(double v) { dScaleByYSoft_ = v; }
    QPoint ToScaled(const QPoint& absolute) const;
    QPoint FromScaled(const QPoint& scaled) const;
    // Absolute point under a surface point.
    QPoint SurfaceToAbsolute(int x, int y) const;
    // Moves an absolute point to the nearest corner of the finest grid cell at the current scale.
    void SnapPoint(int& x, int& y) const;

    // --- Job mode
    TGEJobModesSet JobMode() const { return jobMode_; }
    void SetJobMode(TGEJobModesSet mode) { jobMode_ = mode; }
    bool HasJobMode(TGEJobModeEnm mode) const { return (jobMode_ & JobModeBit(mode)) != 0; }

    // --- Owned parts
    TkvGEDefaults* Defaults() const { return defaults_; }
    void SetDefaults(TkvGEDefaults* defaults);
    TGELMsList* AELMs() const { return aelms_.get(); }
    void SetAELMs(TGELMsList* list);
    // Holds the user-interface components placed on the graph.
    TComponent* ComponentContainer() const { return container_.get(); }
    // The graph's own property processor, for work on its components by property name.
    TkvRTTIPrcssr* PropProcessor() const { return processor_.get(); }
    // The in-place editors and the graph's own image pack (its images are stored in the graph
    // file beside the property text, not inside it).
    TPersistent* CaptionEditor() const { return captionEditor_; }
    TPersistent* HintEditor() const { return hintEditor_; }
    TkvImageList* ImagesPackL() const { return imagesPackL_; }

    // --- Pieces the host shares between its graphs
    TPersistent* RubberBand() const { return rubberBand_; }
    void SetRubberBand(TPersistent* band) { rubberBand_ = band; }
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
    // Writing true paints the graph at once and lets pending user-interface events run.
    void SetAPaint(bool paint);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool Running() const { return running_; }
    // Setting true tells the host (OnChange code 16); ignored while the graph is being loaded.
    void SetRunning(bool running);
    bool TryFinish() const { return tryFinish_; }
    void SetTryFinish(bool v) { tryFinish_ = v; }
    qint32 MouseX() const { return mouseX_; }
    void SetMouseX(qint32 x) { mouseX_ = x; }
    qint32 MouseY() const { return mouseY_; }
    void SetMouseY(qint32 y) { mouseY_ = y; }
    qint32 AbsMouseX() const { return mouseX_ + winX_; }
    qint32 AbsMouseY() const { return mouseY_ + winY_; }
    quint32 PaintTime() const { return paintTime_; }
    void SetPaintTime(quint32 ms) { paintTime_ = ms; }
    quint32 PaintsCount() const { return paintsCount_; }
    void SetPaintsCount(quint32 count) { paintsCount_ = count; }
    const QString& BackImageURL() const { return backImageURL_; }
    void SetBackImageURL(const QString& url) { backImageURL_ = url; }
    const QString& Hint() const { return hint_; }
    void SetHint(const QString& hint) { hint_ = hint; }
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; }

    // --- Surface and grid
    TColor BackColor() const { return backColor_; }
    void SetBackColor(TColor c) { backColor_ = c; }
    // Grid levels 1..3 by index 0..2.
    TColor BackLineColor(int level) const { return backLineColors_.at(static_cast<size_t>(level)); }
    void SetBackLineColor(int level, TColor c) { backLineColors_.at(static_cast<size_t>(level)) = c; }
    quint8 BackLineWidth(int level) const { return backLineWidths_.at(static_cast<size_t>(level)); }
    void SetBackLineWidth(int level, int w) { backLineWidths_.at(static_cast<size_t>(level)) = static_cast<quint8>(w); }
    qint32 BackSquareWidth(int level) const { return backSquareWidths_.at(static_cast<size_t>(level)); }
    void SetBackSquareWidth(int level, qint32 w) { backSquareWidths_.at(static_cast<size_t>(level)) = w; }
    qint32 BackSquareHeight(int level) const { return backSquareHeights_.at(static_cast<size_t>(level)); }
    void SetBackSquareHeight(int level, qint32 h) { backSquareHeights_.at(static_cast<size_t>(level)) = h; }
    quint32 BackPenStyle() const { return backPenStyle_; }
    void SetBackPenStyle(quint32 style) { backPenStyle_ = style; }
    quint8 BackSquareLinesDrawMask() const { return backSquareLinesDrawMask_; }
    void SetBackSquareLinesDrawMask(int mask) { backSquareLinesDrawMask_ = static_cast<quint8>(mask); }
    TGEBackImageViewStyleEnm BackImageViewStyle() const { return backImageViewStyle_; }
    void SetBackImageViewStyle(TGEBackImageViewStyleEnm s) { backImageViewStyle_ = s; }

    // --- Links
    TGELinkCenterPriorityEnm LinkCenterPriority() const { return linkCenterPriority_; }
    void SetLinkCenterPriority(TGELinkCenterPriorityEnm p) { linkCenterPriority_ = p; }
    TColor LinkOutPartColor_Passive() const { return linkOutPartColorPassive_; }
    void SetLinkOutPartColor_Passive(TColor c) { linkOutPartColorPassive_ = c; }
    TColor LinkInPartColor_Passive() const { return linkInPartColorPassive_; }
    void SetLinkInPartColor_Passive(TColor c) { linkInPartColorPassive_ = c; }
    double LinkArrowXScale() const { return linkArrowXScale_; }
    void SetLinkArrowXScale(double s) { linkArrowXScale_ = s; }
    double LinkArrowYScale() const { return linkArrowYScale_; }
    void SetLinkArrowYScale(double s) { linkArrowYScale_ = s; }
    qint32 ObjHintDX() const { return objHintDX_; }
    void SetObjHintDX(qint32 v) { objHintDX_ = v; }
    qint32 ObjHintDY() const { return objHintDY_; }
    void SetObjHintDY(qint32 v) { objHintDY_ = v; }

    // --- Events
    TGEChangeEvent OnChange;
    TGENotifyEvent OnModified;
    TGENotifyEvent OnPaint;
    TGENotifyEvent OnMouseMoveNotify;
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

    // Raises OnChange; answers the host's result (false without a listener).
    bool Change(int code, TComponent* object = nullptr, const TGEItemList* list = nullptr);

private:
    friend class TkvGECustomObj;

    // Places a new object in the list and counts it; OnChange code 2 without object.
    int InsertObject(TkvGECustomObj* object);
    // Deletes the link at `index` after OnChange code 4, without the closing code 8.
    void RemoveLink(int index);
    // Takes an object out of the focus, the selection and the list; the object itself stays.
    void Detach(TkvGECustomObj* object);
    bool IsEmbeddedComponent(const TComponent* component) const;
    void ApplyStateBits(TkvGECustomObj* object, quint8 bits);
    void UpdateZoomedState();

    TObjectList objects_;
    TGEItemList selection_;
    TComponent* focused_ = nullptr;
    std::unique_ptr<TComponent> container_;
    std::unique_ptr<TkvRTTIPrcssr> processor_;
    quint32 state_ = 0;
    std::unique_ptr<TGELinkCoords> drawingKnees_;

    TkvGEDefaults* defaults_;  // an owned sub-component, stored as the Defaults.* lines
    std::unique_ptr<TGELMsList> aelms_;
    TPersistent* captionEditor_ = nullptr;
    TPersistent* hintEditor_ = nullptr;
    TkvImageList* imagesPackL_;  // an owned sub-component; its images go beside the property text
    TPersistent* rubberBand_ = nullptr;
    TkvImageList* imagesPack_ = nullptr;
    TkvImageList* imagesOSLarge_ = nullptr;
    TkvImageList* imagesOSSmall_ = nullptr;
    std::unique_ptr<TPicture> defaultNodePicture_;
    std::shared_ptr<TGEAppData> appData_;

    qint32 nodesCount_ = 0;
    qint32 linksCount_ = 0;
    qint32 minObjectX_;
    qint32 maxObjectX_;
    qint32 minObjectY_;
    qint32 maxObjectY_;

    QString myURL_;
    QString aRunClause_ = QStringLiteral("main");
    bool visible_ = false;
    bool running_ = false;
    bool tryFinish_ = false;
    qint32 mouseX_ = 0;
    qint32 mouseY_ = 0;
    quint32 paintTime_ = 0;
    quint32 paintsCount_ = 0;
    QString backImageURL_;
    QString hint_;
    QString caption_;

    qint32 winX_ = 0;
    qint32 winY_ = 0;
    double scaleByX_ = 1.0;
    double scaleByY_ = 1.0;
    double scaleFont_ = 1.0;
    double dScaleByXHard_ = 0.1;
    double dScaleByYHard_ = 0.1;
    double dScaleByXSoft_ = 0.005;
    double dScaleByYSoft_ = 0.005;
    TGEJobModesSet jobMode_ = kInitialJobMode;

    TColor backColor_ = 0xFFFFFF;
    std::array<TColor, 3> backLineColors_{0xEEEEEE, 0xDADADA, 0xE7DB96};
    std::array<quint8, 3> backLineWidths_{1, 1, 1};
    std::array<qint32, 3> backSquareWidths_{14, 28, 112};
    std::array<qint32, 3> backSquareHeights_{14, 28, 112};
    quint32 backPenStyle_ = 0;
    quint8 backSquareLinesDrawMask_ = 0;
    TGEBackImageViewStyleEnm backImageViewStyle_ = gebivsNormal;
    TGELinkCenterPriorityEnm linkCenterPriority_ = gelcpOut;
    TColor linkOutPartColorPassive_ = 0x800000;
    TColor linkInPartColorPassive_ = 0x800000;
    double linkArrowXScale_ = 1.0;
    double linkArrowYScale_ = 1.0;
    qint32 objHintDX_ = 0;
    qint32 objHintDY_ = 9;
};

// The graph class of the application: publishes the graph's properties.
class TkvGE : public TkvCustomGE {
    VELMORA_CLASS(TkvGE)
public:
    explicit TkvGE(TComponent* owner = nullptr) : TkvCustomGE(owner) {}
};

void RegisterGEClasses();
