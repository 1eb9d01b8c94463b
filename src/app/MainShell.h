#pragma once

#include "app/StepOutcome.h"
#include "kernel/Colors.h"
#include "services/AppMessages.h"
#include "services/MsgTypes.h"

#include <QString>
#include <QStringList>

class TAppStateWords;
class TForm;
class TMainCommands;
class TMainStatusBar;
class TStrings;
class TkvGE;
class TkvPaintPanel;

// What the main window's parts may ask of the window: its messages, its two state words, the
// graph it shows, its commands, its status bar and its view. The window implements it, so that
// the parts never reach into its regions and the window may own them.
class TMainShell {
public:
    // The window itself: the owner of the parts' components and the parent of their dialogs.
    virtual TForm& Window() = 0;

    // ---- messages

    // The message table: "key=text" lines sorted by key, addressed by TAppMsg positions.
    virtual const TStrings& MessageTable() const = 0;
    QString AppMsg(TAppMsg msg) const { return ::AppMsg(MessageTable(), msg); }
    // Writes a message to the event log and the message window and answers the index of the
    // line written. `line` -1 writes a new line stamped with the time; a line index appends to
    // that line. `logText`, when not empty, goes to the event log instead of `text`; a single
    // blank keeps the call out of the log. Processes pending events before it returns.
    virtual int ShowMsg(TMsgTypeEnm kind, const QString& text, const QString& logText = {}, int line = -1) = 0;
    // Adds a line to the message window alone, in the colour; answers its index (-1 when the
    // window has gone).
    virtual int AddMsgLine(const QString& text, TColor color) = 0;
    // Starts a file step: its loading or saving line with the term of the file kind and the path.
    virtual int BeginFileStep(TAppMsg loadingOrSaving, TAppMsg term, const QString& path) = 0;
    // Ends a step by appending "OK", "Warnings" or "Errors" to its line, on screen only.
    virtual void EndStep(int line, TStepOutcome outcome) = 0;

    // ---- the application job mode and state word

    virtual TAppStateWords& StateWords() const = 0;

    // ---- the graph shown, the commands, the status bar and the view

    // The documents' current graph; none while no graph is open.
    virtual TkvGE* CurrentGraph() const = 0;
    // The folder of the open project; empty without one.
    virtual QString ProjectFolder() const = 0;
    // Shows the graph in the view, or none before the graph shown goes away; also after its
    // content changed from outside the view.
    virtual void ShowGraph(TkvGE* graph) = 0;
    virtual TMainCommands& Commands() const = 0;
    virtual TMainStatusBar& StatusBar() const = 0;
    // The drawing surface that shows the current graph.
    virtual TkvPaintPanel& View() const = 0;
    // The window's timer, which drives the session's pending closes and recovery copies.
    virtual void SetTimerInterval(int ms) = 0;
    virtual void EnableTimer(bool enabled) = 0;

protected:
    ~TMainShell() = default;
};
