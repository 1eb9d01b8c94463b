#pragma once

#include "graph/GraphTypes.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class TComponent;
class TPersistent;
class TkvCustomGE;
class TkvGECustomObj;

// Codes of OnChange.
enum TGEChangeCode {
    gecSelectionChanged = 1,
    gecObjectAdded = 2,
    gecObjectDeleting = 4,
    gecObjectsDeleted = 8,
    gecRunning = 16,
    gecPasteRequest = 32,
};

// Keys and buttons held during a pointer event.
enum TGEShiftFlag : quint8 { gessShift = 0x01, gessCtrl = 0x02, gessLeft = 0x04, gessRight = 0x08, gessDouble = 0x10 };
using TGEShiftState = quint8;

// A listener's hold on a notification: the listener stays until its subscription goes. A
// subscription may outlive the notification it holds.
class TGESubscription {
public:
    TGESubscription() = default;
    explicit TGESubscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    TGESubscription(TGESubscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    TGESubscription& operator=(TGESubscription&& other) noexcept {
        if (this != &other) {
            Cancel();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    ~TGESubscription() { Cancel(); }

    void Cancel() {
        if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
    }

private:
    std::function<void()> cancel_;
};

// A notification of the graph that several parties hear: the handler its host assigns, whose
// answer the graph takes, and any number of listeners that subscribe, in the order they came.
// The handler runs first.
template <class Signature>
class TGEEvent;

template <class R, class... Args>
class TGEEvent<R(Args...)> {
public:
    using THandler = std::function<R(Args...)>;
    using TListener = std::function<void(Args...)>;

    TGEEvent() = default;
    TGEEvent(const TGEEvent&) = delete;
    TGEEvent& operator=(const TGEEvent&) = delete;

    TGEEvent& operator=(THandler handler) {
        handler_ = std::move(handler);
        return *this;
    }
    // True when anyone hears the notification.
    explicit operator bool() const { return handler_ || !listeners_->empty(); }

    [[nodiscard]] TGESubscription Listen(TListener listener) {
        const quint64 id = ++lastId_;
        listeners_->push_back({id, std::move(listener)});
        return TGESubscription([weak = std::weak_ptr<TListeners>(listeners_), id] {
            if (const auto listeners = weak.lock())
                std::erase_if(*listeners, [id](const auto& entry) { return entry.first == id; });
        });
    }

    // The handler's answer (a default value without a handler).
    R operator()(Args... args) const {
        // A listener may subscribe or leave while the others are told.
        const TListeners listeners = *listeners_;
        if constexpr (std::is_void_v<R>) {
            if (handler_) handler_(args...);
            for (const auto& entry : listeners) entry.second(args...);
        } else {
            R answer = handler_ ? handler_(args...) : R{};
            for (const auto& entry : listeners) entry.second(args...);
            return answer;
        }
    }

private:
    using TListeners = std::vector<std::pair<quint64, TListener>>;

    THandler handler_;
    std::shared_ptr<TListeners> listeners_ = std::make_shared<TListeners>();
    quint64 lastId_ = 0;
};

// The graph's notifications to its owner.

// graph, list or none, code, object or none; a true answer to code 32 means the host pasted.
using TGEChangeEvent = TGEEvent<bool(TkvCustomGE*, const TGEItemList*, int, TComponent*)>;
using TGENotifyEvent = std::function<void(TkvCustomGE*)>;
using TGEListenedNotifyEvent = TGEEvent<void(TkvCustomGE*)>;
// graph, x, y.
using TGEPointEvent = std::function<void(TkvCustomGE*, int, int)>;
// graph, show.
using TGEShowEvent = std::function<void(TkvCustomGE*, bool)>;
// graph, var handled, on caption, object under the pointer, y, x, shift.
using TGEObjectMouseDownEvent =
    std::function<void(TkvCustomGE*, bool&, bool, TkvGECustomObj*, int, int, TGEShiftState)>;
// graph, the object being made or none, var template.
using TGEGetTemplateEvent = std::function<void(TkvCustomGE*, TComponent*, TPersistent*&)>;
// name, flag, var full name, var found.
using TGEGetFullFileNameEvent = std::function<void(const QString&, int, QString&, bool&)>;
// object, arguments; the image is loaded only on a positive answer.
using TGEApproveImageLoadEvent = std::function<int(TkvGECustomObj*, const QVariantList&)>;
using TGEMessageEvent = std::function<void(TkvCustomGE*, const QVariantList&)>;
using TGEComponentEvent = TGEEvent<void(TkvCustomGE*, TComponent*)>;
// graph, current value, new value, var accept.
using TGEURLChangingEvent = std::function<void(TkvCustomGE*, const QString&, const QString&, bool&)>;
