#include "logic/HostPredicates.h"

#include "graph/Graph.h"
#include "logic/CustomLSI.h"
#include "logic/HostParams.h"
#include "logic/LSIConsole.h"
#include "logic/LSLibrary.h"
#include "controls/SeriesPoints.h"

#include "kernel/Exceptions.h"
#include "kernel/FloatText.h"
#include "kernel/RTTIPrcssr.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

namespace {

// Waits look this often whether the running program is being reset or interrupted.
constexpr qint64 kWaitSliceMs = 10;

// Blocks for `ms` milliseconds without processing events; a negative time waits nothing.
void Sleep(TEngID eid, qint64 ms) {
    QElapsedTimer clock;
    clock.start();
    for (qint64 left = ms; left > 0 && !lsIsAborting(eid); left = ms - clock.elapsed())
        QThread::msleep(static_cast<unsigned long>(qMin(left, kWaitSliceMs)));
}

// Processes user-interface events for `ms` milliseconds; the handlers may run nested goals.
void ProcessEventsFor(TEngID eid, qint64 ms) {
    if (!QCoreApplication::instance()) return Sleep(eid, ms);  // no event loop, nothing to keep alive
    QElapsedTimer clock;
    clock.start();
    QTimer wake;  // ends each wait for events in time to see the clock and a reset
    wake.setSingleShot(true);
    for (qint64 left = ms; left > 0 && !lsIsAborting(eid); left = ms - clock.elapsed()) {
        wake.start(static_cast<int>(qMin(left, kWaitSliceMs)));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

bool HostDo(TkvCustomLSI& lsi, TEngID eid) {
    qint32 op = 0;
    // Unlike the other parameters, an unreadable operation fails without a message.
    if (lsGetParm(eid, 1, cLONG, op) != lsOK) return false;
    switch (op) {
    case 1: return lsi.HostSetProp(eid);
    case 2: return lsi.HostGetProp(eid);
    default: return false;
    }
}

bool HostSleep(TkvCustomLSI& lsi, TEngID eid) {
    qint32 ms = 0;
    if (!THostParams(eid, lsi).Int(1, ms)) return false;
    Sleep(eid, ms);
    return true;
}

bool HostDelay(TkvCustomLSI& lsi, TEngID eid) {
    qint32 ms = 0;
    if (!THostParams(eid, lsi).Int(1, ms)) return false;
    ProcessEventsFor(eid, static_cast<quint16>(ms));  // at most 65,535 ms
    return true;
}

bool HostFloat2Str(TkvCustomLSI& lsi, TEngID eid) {
    THostParams params(eid, lsi);
    double x = 0;
    if (!params.Real(1, x)) return false;
    return params.UnifyText(2, GeneralFloatText(x, lsi.PropProcessor()->NumberLocale()));
}

bool HostFinish(TkvCustomLSI& lsi, TEngID eid) {
    qint32 handle = 0;
    if (!THostParams(eid, lsi).Int(1, handle)) return false;
    const auto* graph = lsi.Handles().ObjectAs<TkvCustomGE>(static_cast<quint32>(handle));
    return !graph || graph->TryFinish();  // a graph that is gone ends its program too
}

// Runs a series predicate on the series that parameter 1 names: a handle of anything else
// fails, and so does an error of the series, told on the console.
template <class Body>
bool OnSeries(TkvCustomLSI& lsi, TEngID eid, Body body) {
    THostParams params(eid, lsi);
    qint32 handle = 0;
    if (!params.Int(1, handle)) return false;
    auto* series = dynamic_cast<TSeriesPoints*>(lsi.Handles().ObjectOf(static_cast<quint32>(handle)));
    if (!series) return false;
    try {
        return body(params, *series);
    } catch (const std::exception& e) {
        lsi.WriteLine(ErrorText(e), kLSIOrange);
        return false;
    }
}

bool HostSeriesSetXY(TkvCustomLSI& lsi, TEngID eid) {
    return OnSeries(lsi, eid, [](THostParams& params, TSeriesPoints& series) {
        qint32 index = 0;
        double x = 0;
        double y = 0;
        if (!params.Int(2, index) || !params.Real(3, x) || !params.Real(4, y)) return false;
        if (index >= 0 && index < series.PointCount()) {
            series.SetXValue(index, x);
            series.SetYValue(index, y);
        }
        return true;
    });
}

bool HostSeriesAddXY(TkvCustomLSI& lsi, TEngID eid) {
    return OnSeries(lsi, eid, [](THostParams& params, TSeriesPoints& series) {
        double x = 0;
        double y = 0;
        if (!params.Real(2, x) || !params.Real(3, y)) return false;
        series.AddXY(x, y);
        return true;
    });
}

bool HostSeriesAdd(TkvCustomLSI& lsi, TEngID eid) {
    return OnSeries(lsi, eid, [](THostParams& params, TSeriesPoints& series) {
        double y = 0;
        QString label;
        qint32 color = 0;
        if (!params.Real(2, y) || !params.Text(3, label, kHostLabelMax) || !params.Int(4, color)) return false;
        series.Add(y, label, color);
        return true;
    });
}

bool HostSeriesClear(TkvCustomLSI& lsi, TEngID eid) {
    return OnSeries(lsi, eid, [](THostParams&, TSeriesPoints& series) {
        series.Clear();
        return true;
    });
}

struct THostPredicate {
    const char* name;
    int arity;
    bool (*run)(TkvCustomLSI& lsi, TEngID eid);
};

const THostPredicate kHostPredicates[] = {
    {"getOR", 3, [](TkvCustomLSI& lsi, TEngID eid) { return lsi.HostGetObjRef(eid); }},
    {"getOP", 3, [](TkvCustomLSI& lsi, TEngID eid) { return lsi.HostGetObjProp(eid); }},
    {"setOP", 3, [](TkvCustomLSI& lsi, TEngID eid) { return lsi.HostSetObjProp(eid); }},
    {"hostDo", 2, HostDo},
    {"sleep", 1, HostSleep},
    {"delay", 1, HostDelay},
    {"float2Str", 2, HostFloat2Str},
    {"seriesSetXY", 4, HostSeriesSetXY},
    {"seriesAddXY", 3, HostSeriesAddXY},
    {"seriesAdd", 4, HostSeriesAdd},
    {"seriesClear", 1, HostSeriesClear},
    {"finish", 1, HostFinish},
};

}  // namespace

void RegisterHostPredicates(TkvCustomLSI& lsi, TkvCustomLS& engine) {
    for (const THostPredicate& predicate : kHostPredicates)
        engine.AddPred(QString::fromLatin1(predicate.name), predicate.arity,
                       [&lsi, run = predicate.run](TEngID eid) { return run(lsi, eid); });
}
