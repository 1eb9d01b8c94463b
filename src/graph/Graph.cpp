#include "graph/Graph.h"

#include "graph/GraphCoords.h"
#include "graph/GraphDefaults.h"
#include "graph/GraphLMs.h"
#include "graph/GraphObject.h"
#include "graph/ImageList.h"
#include "graph/Picture.h"
#include "kernel/RTTIPrcssr.h"

#include <QCoreApplication>

#include <limits>

namespace {

constexpr qint32 kMaxInt = std::numeric_limits<qint32>::max();
constexpr qint32 kMinInt = std::numeric_limits<qint32>::min();

int CompareIds(TkvGECustomObj* const& a, TkvGECustomObj* const& b) {
    return a->Id() < b->Id() ? -1 : (a->Id() > b->Id() ? 1 : 0);
}

}  // namespace

TkvCustomGE::TkvCustomGE(TComponent* owner)
    : TComponent(owner),
      objects_(CompareIds),
      container_(std::make_unique<TComponent>()),
      processor_(std::make_unique<TkvRTTIPrcssr>()),
      drawingKnees_(std::make_unique<TGELinkCoords>()),
      defaults_(new TkvGEDefaults(this)),
      aelms_(std::make_unique<TGELMsList>(this)),
      imagesPackL_(new TkvImageList(this)),
      defaultNodePicture_(std::make_unique<TPicture>()),
      minObjectX_(kMaxInt),
      maxObjectX_(kMinInt),
      minObjectY_(kMaxInt),
      maxObjectY_(kMinInt) {
    defaults_->SetSubComponent(true);
    imagesPackL_->SetSubComponent(true);
    imagesPackL_->SetStoreDataToStream(false);
}

TkvCustomGE::~TkvCustomGE() {
    focused_ = nullptr;
    selection_.clear();
    while (!objects_.IsEmpty()) {
        TkvGECustomObj* object = objects_.At(0);
        objects_.Delete(0);
        object->graph_ = nullptr;
        delete object;
    }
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

void TkvCustomGE::SetState(quint32 state) {
    const quint32 old = state_;
    state_ = state;
    if ((old & gesLinkDrawing) && !(state & gesLinkDrawing)) drawingKnees_->Clear();
    if ((state & gesModified) && !(old & gesLinkDrawing) && OnModified) OnModified(this);
}

qint32 TkvCustomGE::MinObjectX() const { return minObjectX_ == kMaxInt ? 0 : minObjectX_; }
qint32 TkvCustomGE::MaxObjectX() const { return maxObjectX_ == kMinInt ? 0 : maxObjectX_; }
qint32 TkvCustomGE::MinObjectY() const { return minObjectY_ == kMaxInt ? 0 : minObjectY_; }
qint32 TkvCustomGE::MaxObjectY() const { return maxObjectY_ == kMinInt ? 0 : maxObjectY_; }

void TkvCustomGE::WidenBounds(int x, int y) {
    minObjectX_ = std::min(minObjectX_, x);
    maxObjectX_ = std::max(maxObjectX_, x);
    minObjectY_ = std::min(minObjectY_, y);
    maxObjectY_ = std::max(maxObjectY_, y);
}

void TkvCustomGE::SetScaleByX(double scale) {
    scaleByX_ = scale;
    UpdateZoomedState();
}

void TkvCustomGE::SetScaleByY(double scale) {
    scaleByY_ = scale;
    UpdateZoomedState();
}

void TkvCustomGE::UpdateZoomedState() {
    const bool zoomed = scaleByX_ != 1.0 || scaleByY_ != 1.0;
    if (zoomed != InState(gesZoomed)) SetState(zoomed ? state_ | gesZoomed : state_ & ~quint32(gesZoomed));
}

QPoint TkvCustomGE::ToScaled(const QPoint& absolute) const { return ::ToScaled(absolute, scaleByX_, scaleByY_); }

QPoint TkvCustomGE::FromScaled(const QPoint& scaled) const { return ::FromScaled(scaled, scaleByX_, scaleByY_); }

QPoint TkvCustomGE::SurfaceToAbsolute(int x, int y) const {
    return FromScaled({static_cast<int>(std::clamp<qint64>(qint64(x) + winX_, kMinInt, kMaxInt)),
                       static_cast<int>(std::clamp<qint64>(qint64(y) + winY_, kMinInt, kMaxInt))});
}

void TkvCustomGE::SnapPoint(int& x, int& y) const {
    const QPoint snapped = SnapToGridCell({x, y}, scaleByX_, scaleByY_, BackSquareWidth(0), BackSquareHeight(0));
    x = snapped.x();
    y = snapped.y();
}

void TkvCustomGE::SetDefaults(TkvGEDefaults* defaults) {
    if (defaults) defaults_->Assign(defaults);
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
    if (paint && QCoreApplication::instance()) QCoreApplication::processEvents();
}

void TkvCustomGE::SetRunning(bool running) {
    if (running && HasState(csLoading)) return;
    running_ = running;
    if (running) Change(gecRunning);
}
