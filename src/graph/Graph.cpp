#include "graph/Graph.h"

#include "graph/GraphDefaults.h"
#include "graph/GraphLink.h"
#include "graph/GraphNode.h"
#include "graph/GraphLMs.h"
#include "graph/GraphObject.h"
#include "graph/ImageList.h"
#include "graph/Picture.h"
#include "kernel/RTTIPrcssr.h"

TkvCustomGE::TkvCustomGE(TComponent* owner)
    : TGEObjectHost(owner),
      model_(*this),
      selection_(model_),
      components_(std::make_unique<TGEComponents>(model_, view_, selection_)),
      interaction_(std::make_unique<TGEInteraction>(*this)),
      processor_(std::make_unique<TkvRTTIPrcssr>()),
      aelms_(std::make_unique<TGELMsList>(this)),
      imagesPackL_(new TkvImageList(this)),
      defaultNodePicture_(std::make_unique<TPicture>()) {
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
    imagesPackL_->SetSubComponent(true);
    imagesPackL_->SetStoreDataToStream(false);
    // The graph's own images decide the size of the objects that show them.
    imagesPackL_->OnChange = [this](TkvImageList*) { model_.Touch(); };
}

TkvCustomGE::~TkvCustomGE() {
    view_.OnModified = nullptr;
    view_.OnStateChange = nullptr;
    view_.OnShowComponents = nullptr;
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
    return OnChange ? OnChange(this, list, code, object) : false;
}

void TkvCustomGE::ChangeJobMode(TGEJobModesSet mode) {
    const bool wasDesign = view_.HasJobMode(gejmDesignMode);
    view_.SetJobMode(mode);
    if (view_.HasJobMode(gejmDesignMode) != wasDesign) components_->SetDesignMode(!wasDesign);
}

void TkvCustomGE::SetAELMs(TGELMsList* list) {
    if (list) aelms_->Assign(list);
}

void TkvCustomGE::SetMyURL(const QString& url) {
    if (url == myURL_) return;
    bool accept = false;
    if (OnMyURLChanging) OnMyURLChanging(this, myURL_, url, accept);
    if (accept) myURL_ = url;
}

void TkvCustomGE::SetAPaint(bool paint) {
    if (!paint) return;
    if (OnRepaint) OnRepaint(this);
    if (OnProcessEvents) OnProcessEvents(this);
}

void TkvCustomGE::SetRunning(bool running) {
    if (running && HasState(csLoading)) return;
    running_ = running;
    if (running) Change(gecRunning);
}

// ---- what the graph's objects ask of it

void TkvCustomGE::ObjectIdChanged(TkvGECustomObj* object, qint32 old) { model_.IdChanged(object, old); }

void TkvCustomGE::ObjectNameChanged(TkvGECustomObj* object, const QString& old) { model_.NameChanged(object, old); }

void TkvCustomGE::ObjectChanged() { model_.Touch(); }

void TkvCustomGE::LinkEndsChanged(TkvGELink* link) { model_.EndsChanged(link); }

void TkvCustomGE::ObjectLeaving(TkvGECustomObj* object) { Detach(object); }

void TkvCustomGE::SnapPointToGrid(int& x, int& y) const { view_.SnapPoint(x, y); }

bool TkvCustomGE::LinkCentresAtInEnd() const { return view_.LinkCenterPriority() == gelcpInp; }

void TkvCustomGE::MarkModified() { view_.SetModified(); }

const TkvGECustomObj* TkvCustomGE::NodeTemplate() const { return model_.Templates()->Node(); }

const TkvGECustomObj* TkvCustomGE::LinkTemplate() const { return model_.Templates()->Link(); }

QString TkvCustomGE::PictureFileName(const QString& name) const { return FullFileName(name); }

bool TkvCustomGE::ApprovePictureLoad(TkvGECustomObj* object, const QString& fileName) {
    return !OnApproveImageLoad || OnApproveImageLoad(object, {fileName}) > 0;
}

TkvImageList* TkvCustomGE::ObjectImagePack(bool local) const { return local ? imagesPackL_ : imagesPack_; }

const TkvImageList* TkvCustomGE::PlatformIcons() const {
    return view_.HasJobMode(gejmSmallOSIcons) ? imagesOSSmall_ : imagesOSLarge_;
}

const TPicture* TkvCustomGE::FallbackPicture() const { return defaultNodePicture_.get(); }
