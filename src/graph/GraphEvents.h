#pragma once

#include "graph/GraphTypes.h"

#include <QString>
#include <QVariantList>

#include <functional>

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

// The graph's notifications to its owner; one listener each.

// graph, list or none, code, object or none; a true answer to code 32 means the host pasted.
using TGEChangeEvent = std::function<bool(TkvCustomGE*, const TGEItemList*, int, TComponent*)>;
using TGENotifyEvent = std::function<void(TkvCustomGE*)>;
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
using TGEComponentEvent = std::function<void(TkvCustomGE*, TComponent*)>;
// graph, current value, new value, var accept.
using TGEURLChangingEvent = std::function<void(TkvCustomGE*, const QString&, const QString&, bool&)>;
