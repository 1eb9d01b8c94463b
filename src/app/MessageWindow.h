#pragma once

#include "kernel/Colors.h"
#include "kernel/ComponentRef.h"
#include "services/MsgTypes.h"

#include <QRect>
#include <QString>
#include <QTime>

#include <array>
#include <functional>

class QAction;
class TComponent;
class TPanel;
class TPopupMenu;
class TSplitter;
class TkvRichEdit;

// The regions the message window shares with the working area above it.
struct TMessageWindowRegions {
    // The panel that holds the message pane.
    TPanel* Messages = nullptr;
    TPanel* WorkingArea = nullptr;
    TSplitter* Splitter = nullptr;
    // The band between the tool bar and the status bar that both share.
    std::function<QRect()> Band;
};

// The message window: time-stamped lines in the colours of their kinds, with a popup menu that
// expands it over the working area and collapses it again. Every message also goes to the event
// log. The window's components belong to `owner`, whose stored form names them.
class TMessageWindow {
public:
    TMessageWindow(TComponent& owner, TMessageWindowRegions regions);

    // Writes a message to the event log and the pane and answers the index of the line written.
    // `line` -1 writes a new line stamped with the time; a line index appends to that line.
    // `logText`, when not empty, goes to the event log instead of `text`; a single blank keeps the
    // call out of the log. Processes pending events before it returns.
    int Show(TMsgTypeEnm kind, const QString& text, const QString& logText, int line);
    // Adds a line to the pane alone, in the colour; answers its index (-1 when the pane has gone).
    int AddLine(const QString& text, TColor color);

    // Colours of the message kinds, by kind.
    TColor KindColor(int kind) const { return colors_.at(static_cast<size_t>(kind)); }
    void SetKindColor(int kind, TColor color) { colors_.at(static_cast<size_t>(kind)) = color; }

    // The clock of the time stamps of new lines; replaceable for tests.
    std::function<QTime()> Clock;

    // Expanded: the working area is hidden and the message panel takes its room.
    bool Expanded() const;
    void Expand();
    void Collapse();
    void Toggle();
    // After the splitter was dragged: the working area takes what is above it again.
    void SplitterMoved();
    // After the window changed size: an expanded panel keeps filling the room.
    void Fit();

    TPopupMenu* PopupMenu() const { return popup_; }
    // The pane takes the double clicks of the stored form's handler.
    TkvRichEdit* Pane() const { return pane_; }

private:
    // Adds a line to the pane; a full pane starts again empty.
    int AddPaneLine(TkvRichEdit& pane, const QString& text);
    void FitExpanded();
    void UpdateItems();

    TComponent& owner_;
    TMessageWindowRegions regions_;
    TComponentRef<TkvRichEdit> pane_;
    TPopupMenu* popup_ = nullptr;
    QAction* expandItem_ = nullptr;
    QAction* collapseItem_ = nullptr;
    // By kind: process begin, process end, process, info, warning, error, debug, other.
    std::array<TColor, kMsgTypeCount> colors_{clBlack, clMaroon, clBlack, clBlack, clBlue, clRed, clGreen, clBlack};
    // Line count at which the pane emptied itself; -1 while it never overflowed.
    int lineLimit_ = -1;
};
