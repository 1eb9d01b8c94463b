#pragma once

#include "app/CommandBinding.h"
#include "app/MainShell.h"
#include "app/ShellHooks.h"
#include "controls/Form.h"
#include "kernel/ComponentRef.h"
#include "services/AppMessages.h"
#include "services/MsgTypes.h"

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QToolBar;
class TAppSession;
class TAppStateWords;
class TControlPicker;
class TMainCommands;
class TMainGraphCommands;
class TMainStatusBar;
class TMainFormConsole;
class TMainFormDocuments;
class TkvGE;
class TMainDescriptors;
class TMessageWindow;
class TWindowRegions;
class TMainInspector;
class TkvStringList;
class TkvXPColorMap;
class TPanel;
class TkvPaintPanel;
class TPageScroller;
class TPopupMenu;
class TSplitter;
class TTimer;

// The main window: the application's only top-level working window. Its regions, top to
// bottom: the menu band, the tool band, the working area (left dock, splitter, right dock),
// the message window with its splitter and the status bar.
class T_Frm_Main : public TForm, public TMainShell {
    VELMORA_CLASS(T_Frm_Main)
public:
    explicit T_Frm_Main(TComponent* owner = nullptr, TShellHooks hooks = {});
    ~T_Frm_Main() override;

    // Handlers of the window's own events (published, so stored forms name them).
    void FormCreate();
    void FormActivate();
    bool FormCloseQuery();
    void FormResize();
    void RchEdt_MsgsDblClick();
    void Spltr_MsgWin_GEMoved();
    void Tmr_GTimer();

    // ---- TMainShell
    TForm& Window() override { return *this; }
    const TStrings& MessageTable() const override;
    int ShowMsg(TMsgTypeEnm kind, const QString& text, const QString& logText = {}, int line = -1) override;
    int AddMsgLine(const QString& text, TColor color) override;
    int BeginFileStep(TAppMsg loadingOrSaving, TAppMsg term, const QString& path) override;
    void EndStep(int line, TStepOutcome outcome) override;
    TAppStateWords& StateWords() const override { return *stateWords_; }
    TkvGE* CurrentGraph() const override;
    QString ProjectFolder() const override;
    void ShowGraph(TkvGE* graph) override;
    TMainCommands& Commands() const override { return *commands_; }
    TMainStatusBar& StatusBar() const override { return *statusBar_; }
    TkvPaintPanel& View() const override { return *kvPntPnl_GE; }
    void SetTimerInterval(int ms) override;
    void EnableTimer(bool enabled) override;

    // ---- messages

    // The application-wide error handler: the error's text always goes to the event log; the
    // window shows it only with ajmShowExceptions, else a line with the time alone.
    void AppException(const std::exception& error);

    // The message window's colours of the message kinds, published by kind.
    TColor MsgColor(int kind) const;
    void SetMsgColor(int kind, TColor color);

    // Milliseconds a hint stays shown; setting it sets the application's hint hide pause.
    int HintHidePause() const { return hintHidePause_; }
    void SetHintHidePause(int ms);

    // ---- session: the internal objects, the session data and the start-up and shutdown steps

    // nullptr until start-up has built it.
    TAppSession* Session() const { return session_.get(); }
    void SetSession(std::unique_ptr<TAppSession> session);

    // ---- documents (MainFormDocuments.cpp)

    // The open graphs and the project with their bar and menus; nullptr before start-up.
    TMainFormDocuments* Documents() const { return documents_.get(); }
    void SetDocuments(std::unique_ptr<TMainFormDocuments> documents);

    // ---- object inspector page of the left dock (MainFormInspector.cpp)
    TMainInspector* Inspector() const { return inspector_.get(); }
    // What the inspector shows of each class's properties, with their hints and editor.
    TMainDescriptors& Descriptors() const { return *descriptors_; }

    // ---- logic server page and ELP control (MainFormConsole.cpp); nullptr before start-up
    TMainFormConsole* Console() const { return console_.get(); }
    void SetConsole(std::unique_ptr<TMainFormConsole> console);

    // ---- the graph commands, and the view toggles with full-screen mode
    TMainGraphCommands& GraphCommands() const { return *graphCommands_; }
    TWindowRegions& Regions() const { return *regions_; }

    // ---- the message window below the working area
    TMessageWindow& Messages() const { return *messages_; }

private:
    TPanel* Pnl_Top_Menu = nullptr;
    TPanel* Pnl_TlBr = nullptr;
    TPanel* Pnl_Middle = nullptr;
    TPanel* Pnl_DockLeft = nullptr;
    TSplitter* Spltr_OI_GE = nullptr;
    TPanel* Pnl_DockRight = nullptr;
    TkvPaintPanel* kvPntPnl_GE = nullptr;
    TSplitter* Spltr_MsgWin_GE = nullptr;
    TPanel* Pnl_Msgs = nullptr;
    // The status bar's panels scroll sideways in the bottom band when it is too short for them.
    TPageScroller* PgScrlr_SttsBr = nullptr;
    TPanel* Pnl_StatusBar = nullptr;
    // The colours of the menu bar, the graph selector bar and the tool bar.
    TkvXPColorMap* kvStableXPClrMp_MainMenuBar = nullptr;
    TkvXPColorMap* kvStblXPClrMp_GESlctr = nullptr;
    TkvXPColorMap* kvStableXPClrMp_ToolBar = nullptr;
    TComponentRef<TkvStringList> kvStrLst_AppMsgs;
    // The auxiliary timer: retries pending closes (1000 ms, 200 ms while a close waits).
    TTimer* Tmr_G = nullptr;

    // Refills what depends on the job mode.
    void AppJobModeChanged();
    void BuildRegions();
    void BuildMessageTable();
    TPanel* AddPanel(const QString& name, TControl* parent, const QRect& bounds, TAlign align);
    TSplitter* AddSplitter(const QString& name, TControl* parent, const QRect& bounds, TAlign align);
    void BindWindowCommands();
    // The bars in their colour maps' colours, the popup menus in the menu bar's selection colour.
    void StyleBars();
    // The documents' graph selector bar stands right of the menu bar, in its colour map.
    void PlaceSelectorBar(QToolBar* bar);

    TShellHooks hooks_;
    // Outlives the other parts, which may report while they go.
    std::unique_ptr<TMessageWindow> messages_;
    // Before every part that reads them.
    std::unique_ptr<TAppStateWords> stateWords_;
    // Before everything that may report to them while it goes.
    std::unique_ptr<TMainCommands> commands_;
    // The window's own commands: the tool bar's captions and Exit.
    std::vector<TCommandBinding> windowBindings_;
    std::unique_ptr<TWindowRegions> regions_;
    std::unique_ptr<TMainStatusBar> statusBar_;
    std::unique_ptr<TMainGraphCommands> graphCommands_;
    bool stage2Done_ = false;
    bool shutDown_ = false;
    bool handlesErrors_ = false;
    int hintHidePause_ = 7000;
    // Outlives the session, whose logic server writes on its console until it goes.
    std::unique_ptr<TMainFormConsole> console_;
    std::unique_ptr<TAppSession> session_;
    // After the session: the documents hold on to its reopen list until they go.
    std::unique_ptr<TMainFormDocuments> documents_;
    std::unique_ptr<TMainInspector> inspector_;
    std::unique_ptr<TMainDescriptors> descriptors_;
    // Asks the inspector: goes before it.
    std::unique_ptr<TControlPicker> picker_;
};

void RegisterMainFormClass();
