#pragma once

#include "app/AppJobMode.h"
#include "app/AppState.h"
#include "app/CommandBinding.h"
#include "app/ShellHooks.h"
#include "controls/Form.h"
#include "graph/GEClipboardList.h"
#include "kernel/ComponentRef.h"
#include "services/AppMessages.h"
#include "services/MsgTypes.h"

#include <QTime>

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class TAppSession;
class TControlPicker;
class TMainCommands;
class TMainGraphCommands;
class TMainStatusBar;
class TMainFormConsole;
class TMainFormDocuments;
class TkvGE;
class TMainInspector;
class TkvRichEdit;
class TkvStringList;
class TkvXPColorMap;
class TPanel;
class TkvPaintPanel;
class TPageScroller;
class TPopupMenu;
class TSplitter;
class TTimer;

// How a step that reads or writes a file ended; the outcome is appended to the step's line.
enum class TStepOutcome { OK, Warnings, Errors };

// The main window: the application's only top-level working window. Its regions, top to
// bottom: the menu band, the tool band, the working area (left dock, splitter, right dock),
// the message window with its splitter and the status bar.
class T_Frm_Main : public TForm {
    VELMORA_CLASS(T_Frm_Main)
public:
    explicit T_Frm_Main(TComponent* owner = nullptr, TShellHooks hooks = {});
    ~T_Frm_Main() override;

    TPanel* Pnl_Top_Menu = nullptr;
    TPanel* Pnl_TlBr = nullptr;
    TPanel* Pnl_Middle = nullptr;
    TPanel* Pnl_DockLeft = nullptr;
    TSplitter* Spltr_OI_GE = nullptr;
    TPanel* Pnl_DockRight = nullptr;
    // The drawing surface that shows the current graph.
    TkvPaintPanel* kvPntPnl_GE = nullptr;
    TSplitter* Spltr_MsgWin_GE = nullptr;
    TPanel* Pnl_Msgs = nullptr;
    TComponentRef<TkvRichEdit> RchEdt_Msgs;
    TPopupMenu* PppMnu_MsgWin = nullptr;
    // The status bar's panels scroll sideways in the bottom band when it is too short for them.
    TPageScroller* PgScrlr_SttsBr = nullptr;
    TPanel* Pnl_StatusBar = nullptr;
    // The colours of the menu bar, the graph selector bar and the tool bar.
    TkvXPColorMap* kvStableXPClrMp_MainMenuBar = nullptr;
    TkvXPColorMap* kvStblXPClrMp_GESlctr = nullptr;
    TkvXPColorMap* kvStableXPClrMp_ToolBar = nullptr;
    // The message table: "key=text" lines sorted by key, addressed by TAppMsg positions.
    TComponentRef<TkvStringList> kvStrLst_AppMsgs;
    // The auxiliary timer: retries pending closes (1000 ms, 200 ms while a close waits).
    TTimer* Tmr_G = nullptr;

    // Handlers of the window's own events (published, so stored forms name them).
    void FormCreate();
    void FormActivate();
    bool FormCloseQuery();
    void FormResize();
    void RchEdt_MsgsDblClick();
    void Spltr_MsgWin_GEMoved();
    void Tmr_GTimer();

    // ---- messages (MainFormMessages.cpp)

    // The text of a message table entry.
    QString AppMsg(TAppMsg msg) const;
    // Writes a message to the event log and the message window and answers the index of the
    // line written. `line` -1 writes a new line stamped with the time; a line index appends to
    // that line. `logText`, when not empty, goes to the event log instead of `text`; a single
    // blank keeps the call out of the log. Processes pending events before it returns.
    int ShowMsg(TMsgTypeEnm kind, const QString& text, const QString& logText = {}, int line = -1);
    // Adds a line to the message window alone, in the colour; answers its index (-1 when the
    // window has gone).
    int AddMsgLine(const QString& text, TColor color);
    // Starts a file step: its loading or saving line with the term of the file kind and the path.
    int BeginFileStep(TAppMsg loadingOrSaving, TAppMsg term, const QString& path);
    // Ends a step by appending "OK", "Warnings" or "Errors" to its line, on screen only.
    void EndStep(int line, TStepOutcome outcome);
    // The application-wide error handler: the error's text always goes to the event log; the
    // window shows it only with ajmShowExceptions, else a line with the time alone.
    void AppException(const std::exception& error);

    // Colours of the message kinds in the message window, by kind.
    TColor MsgColor(int kind) const { return msgColors_.at(static_cast<size_t>(kind)); }
    void SetMsgColor(int kind, TColor color) { msgColors_.at(static_cast<size_t>(kind)) = color; }

    // The clock of the time stamps of new lines; replaceable for tests.
    std::function<QTime()> MsgClock;

    // ---- application job mode

    TAppJobMode AppJobMode() const { return appJobMode_; }
    bool HasAppJobMode(TAppJobModeEnm flag) const { return appJobMode_ & AppJobModeBit(flag); }
    // Or-s the bits into the job mode. GUI designer mode and localizer mode exclude each other:
    // turning one on clears the other and tells the user so; a value holding both sets both.
    void SetAppJobMode(TAppJobMode value);
    void ClearAppJobMode(TAppJobMode value);
    // Takes the switches of the command line (arguments without the program).
    void ApplyCommandLine(const QStringList& arguments);
    // Whether a picture file may be loaded: a graph object's picture (kind 0) is refused while
    // ajmNoObjectImages is set; other kinds are always allowed.
    bool ApproveImageLoad(int kind) const { return kind != 0 || !HasAppJobMode(ajmNoObjectImages); }
    // Told after every change of the job mode (the job mode actions' check marks follow it).
    std::function<void()> OnAppJobModeChanged;

    // ---- application state word

    TAppState AppState() const { return appState_; }
    bool HasAppState(TAppState bits) const { return (appState_ & bits) != 0; }
    void IncludeAppState(TAppState bits) { SetAppStateWord(appState_ | bits); }
    void ExcludeAppState(TAppState bits) { SetAppStateWord(appState_ & ~bits); }
    void SetAppStateWord(TAppState state);
    // Told after every change of the state word (the status bar shows it).
    std::function<void()> OnAppStateChanged;

    // Milliseconds a hint stays shown; setting it sets the application's hint hide pause.
    int HintHidePause() const { return hintHidePause_; }
    void SetHintHidePause(int ms);

    // ---- session: the internal objects, the session data and the start-up and shutdown steps

    // nullptr until start-up has built it.
    TAppSession* Session() const { return session_.get(); }
    void SetSession(std::unique_ptr<TAppSession> session);

    // ---- documents (MainFormDocuments.cpp)

    // The graph the graph view shows: the current graph of the documents; none while no graph
    // is open or before start-up built the documents.
    TkvGE* CurrentGraph() const;
    // Told with the graph to show whenever the current graph changes or its content changed
    // from outside the view, and with none before the graph shown goes away.
    std::function<void(TkvGE*)> OnCurrentGraphChanged;
    // The open graphs and the project with their bar and menus; nullptr before start-up.
    TMainFormDocuments* Documents() const { return documents_.get(); }
    // What the graphs copy and paste with: one list that every graph of the window shares.
    TGEClipboardList& ClipboardList() { return clipboardList_; }
    void SetDocuments(std::unique_ptr<TMainFormDocuments> documents);

    // ---- object inspector page of the left dock (MainFormInspector.cpp)
    TMainInspector* Inspector() const { return inspector_.get(); }

    // ---- logic server page and ELP control (MainFormConsole.cpp); nullptr before start-up
    TMainFormConsole* Console() const { return console_.get(); }
    void SetConsole(std::unique_ptr<TMainFormConsole> console);

    // ---- commands, view toggles and status bar (MainCommands.*, MainFormView.cpp)
    TMainCommands& Commands() const { return *commands_; }
    TMainGraphCommands& GraphCommands() const { return *graphCommands_; }
    TMainStatusBar& StatusBar() const { return *statusBar_; }
    // Full-screen mode hides every region but the working area's page, and the window frame;
    // leaving it shows them all again, also those hidden before.
    bool FullScreen() const { return fullScreen_; }
    void SetFullScreen(bool fullScreen);
    void ShowLeftDock(bool visible);
    void ShowToolBand(bool visible);
    // The top band: the menu bar and the graph selector bar together.
    void ShowTopBand(bool visible);
    void ShowStatusBar(bool visible);
    void ShowMsgWin(bool visible);
    // A sizeable frame, or none.
    void ShowWindowFrame(bool framed);

    // ---- message window panel (MainFormMsgWin.cpp)

    // Expanded: the working area is hidden and the message panel takes its room.
    bool MsgWinExpanded() const;
    void ExpandMsgWin();
    void CollapseMsgWin();
    void ToggleMsgWin();

private:
    // Refills what depends on the modes, then tells OnAppJobModeChanged.
    void AppJobModeChanged();
    void BuildRegions();
    void BuildMessageTable();
    void BuildMessageWindow();
    TPanel* AddPanel(const QString& name, TControl* parent, const QRect& bounds, TAlign align);
    TSplitter* AddSplitter(const QString& name, TControl* parent, const QRect& bounds, TAlign align);
    // The band between the tool bar and the status bar, shared by the working area, the
    // splitter and the message panel.
    QRect MiddleRoom() const;
    void FitExpandedMsgPanel();
    // Adds a line to the message pane; a full pane starts again empty.
    int AddPaneLine(TkvRichEdit& pane, const QString& text);
    void UpdateMsgWinItems();
    void BindViewCommands();
    // The bars in their colour maps' colours, the popup menus in the menu bar's selection colour.
    void StyleBars();
    // The graph shown changed: the paint panel, the status bar and the toggles follow it.
    void GraphShown(TkvGE* graph);
    // The view toggles' check marks: checked while their region shows.
    void CheckViewToggles(bool checked);
    // Shows the window after its frame changed, active.
    void ShowAgain();

    TShellHooks hooks_;
    // Before everything that may report to them while it goes.
    std::unique_ptr<TMainCommands> commands_;
    // The window's own commands: the view toggles and Exit.
    std::vector<TCommandBinding> viewBindings_;
    std::unique_ptr<TMainStatusBar> statusBar_;
    std::unique_ptr<TMainGraphCommands> graphCommands_;
    std::unique_ptr<TControlPicker> picker_;
    bool fullScreen_ = false;
    bool stage2Done_ = false;
    bool shutDown_ = false;
    bool handlesErrors_ = false;
    std::array<TColor, kMsgTypeCount> msgColors_;
    // Line count at which the message window emptied itself; -1 while it never overflowed.
    int msgLineLimit_ = -1;
    TAppJobMode appJobMode_ = 0;
    TAppState appState_ = 0;
    int hintHidePause_ = 7000;
    // Outlives the graphs, which read into it.
    TGEClipboardList clipboardList_;
    // Outlives the session, whose logic server writes on its console until it goes.
    std::unique_ptr<TMainFormConsole> console_;
    std::unique_ptr<TAppSession> session_;
    // After the session: the documents hold on to its reopen list until they go.
    std::unique_ptr<TMainFormDocuments> documents_;
    std::unique_ptr<TMainInspector> inspector_;
    QAction* expandItem_ = nullptr;
    QAction* collapseItem_ = nullptr;
};

void RegisterMainFormClass();
