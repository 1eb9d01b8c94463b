#include "graph/Graph.h"

#include "graph/GEDataModule.h"
#include "graph/GraphLMs.h"
#include "graph/GraphObject.h"
#include "graph/ImageList.h"
#include "graph/Picture.h"
#include "kernel/RTTIPrcssr.h"

TkvCustomGE::TkvCustomGE(TComponent* owner)
    : TComponent(owner),
      model_(*this),
      selection_(model_),
      interaction_(std::make_unique<TGEInteraction>(*this)),
      container_(std::make_unique<TkvGEDataModule>(this)),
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
        ShowComponents(show);
        if (OnShowComponents) OnShowComponents(this, show);
    };
    selection_.OnItemFocusLost = [this](TComponent* item) {
        if (TComponentMonitor* monitor = MonitorOf(item)) RemoveComponentStateBits(*monitor, geosFocused);
    };
    selection_.OnItemSelection = [this](TComponent* item, bool selected) {
        if (TComponentMonitor* monitor = MonitorOf(item))
            selected ? AddComponentStateBits(*monitor, geosSelected) : RemoveComponentStateBits(*monitor, geosSelected);
    };
    selection_.OnChanged = [this] { RefreshSelectors(); };
    imagesPackL_->SetSubComponent(true);
    imagesPackL_->SetStoreDataToStream(false);
    // The graph's own images decide the size of the objects that show them.
    imagesPackL_->OnChange = [this](TkvImageList*) { model_.Touch(); };
}

TkvCustomGE::~TkvCustomGE() {
    view_.OnModified = nullptr;
    view_.OnStateChange = nullptr;
    view_.OnShowComponents = nullptr;
    selection_.OnItemFocusLost = nullptr;
    selection_.OnItemSelection = nullptr;
    selection_.OnChanged = nullptr;
    selection_.Clear();
    model_.FreeObjects();
    monitors_.clear();
    container_.reset();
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
