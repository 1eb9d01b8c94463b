/*
 * Builds and runs the main window. The constructor publishes its event handlers by name and lays
 * out the panels. It then makes the message window, commands, status bar, graph commands, regions,
 * descriptors and control picker, each taking references to parts made before it. Documents,
 * session and console arrive later through setters, and the methods here that reach them check
 * them for null first. Start-up and shutdown work come from the hooks: Stage1 on create, Stage2 on
 * first activation, and CloseQuery and Shutdown on closing. Messages go through the message
 * window, which takes its texts from a sorted string list.
 */
#include "app/MainForm.h"

#include "app/AppStateWords.h"
#include "app/BarScroller.h"
#include "app/ControlPicker.h"
#include "app/LayoutPanel.h"
#include "app/MainCommands.h"
#include "app/MainDescriptors.h"
#include "app/MainFormConsole.h"
#include "app/MainFormDocuments.h"
#include "app/PageScroller.h"
#include "app/PaintPanel.h"
#include "app/MainFormInspector.h"
#include "app/MainGraphCommands.h"
#include "app/MainStatusBar.h"
#include "app/MainWindowLook.h"
#include "app/MessageWindow.h"
#include "app/Session.h"
#include "app/WindowRegions.h"
#include "controls/Action.h"
#include "controls/Application.h"
#include "controls/BarStyles.h"
#include "controls/ControlEvents.h"
#include "controls/KvTabSet.h"
#include "controls/KvXPColorMap.h"
#include "controls/Panel.h"
#include "controls/PopupMenu.h"
#include "controls/RichEdit.h"
#include "controls/Splitter.h"
#include "controls/Timer.h"
#include "graph/Graph.h"
#include "kernel/ClassInfo.h"
#include "kernel/Colors.h"
#include "kernel/Strings.h"
#include "services/StringListComponent.h"

#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QToolBar>

#include <algorithm>

T_Frm_Main::T_Frm_Main(TComponent* owner, TShellHooks hooks)
    : TForm(owner),
      hooks_(std::move(hooks)),
      stateWords_(std::make_unique<TAppStateWords>([this](TAppMsg msg) { ShowMsg(etInfo, AppMsg(msg)); },
                                                   [this] { AppJobModeChanged(); })) {
    // Handlers are registered under names and fetched back with MethodByName, so events are wired
    // through those names.
    PublishMethod(QStringLiteral("FormCreate"), [this](const QVariantList&) {
        FormCreate();
        return QVariant();
    });
    PublishMethod(QStringLiteral("FormActivate"), [this](const QVariantList&) {
        FormActivate();
        return QVariant();
    });
    PublishMethod(QStringLiteral("FormCloseQuery"), [this](const QVariantList&) { return QVariant(FormCloseQuery()); });
    PublishMethod(QStringLiteral("FormResize"), [this](const QVariantList&) {
        FormResize();
        return QVariant();
    });
    PublishMethod(QStringLiteral("RchEdt_MsgsDblClick"), [this](const QVariantList&) {
        RchEdt_MsgsDblClick();
        return QVariant();
    });
    PublishMethod(QStringLiteral("Spltr_MsgWin_GEMoved"), [this](const QVariantList&) {
        Spltr_MsgWin_GEMoved();
        return QVariant();
    });
    PublishMethod(QStringLiteral("Tmr_GTimer"), [this](const QVariantList&) {
        Tmr_GTimer();
        return QVariant();
    });
    OnCreate = MethodByName(QStringLiteral("FormCreate"));
    OnActivate = MethodByName(QStringLiteral("FormActivate"));
    OnCloseQuery = MethodByName(QStringLiteral("FormCloseQuery"));

    SetCaption(QStringLiteral("Velmora"));
    SetBounds(25, 25, 823, 593);
    BuildRegions();
    // The table is built before the message window that shows its texts.
    BuildMessageTable();
    messages_ = std::make_unique<TMessageWindow>(
        *this, TMessageWindowRegions{Pnl_Msgs, Pnl_Middle, Spltr_MsgWin_GE, [this] { return regions_->MiddleRoom(); }});
    messages_->Pane()->OnDblClick = MethodByName(QStringLiteral("RchEdt_MsgsDblClick"));
    Spltr_MsgWin_GE->OnMoved = MethodByName(QStringLiteral("Spltr_MsgWin_GEMoved"));
    // The commands fill the menu and tool bands that BuildRegions made.
    commands_ = std::make_unique<TMainCommands>(*this, Pnl_Top_Menu, Pnl_TlBr);
    statusBar_ = std::make_unique<TMainStatusBar>(*this, Pnl_StatusBar, kvPntPnl_GE);
    graphCommands_ = std::make_unique<TMainGraphCommands>(*this);
    regions_ = std::make_unique<TWindowRegions>(
        *this,
        TWindowRegionPanels{Pnl_Top_Menu, Pnl_TlBr, Pnl_Middle, Pnl_DockLeft, Spltr_OI_GE, Pnl_DockRight,
                            Spltr_MsgWin_GE, Pnl_Msgs, PgScrlr_SttsBr},
        *commands_, [this](bool shown) {
            // The console is set later, if at all, so it is checked on every call.
            if (console_) console_->Page().TbSt_ToolsRight->SetVisible(shown);
        });
    // Needs commands_; later lines and the documents bind their own commands the same way.
    BindWindowCommands();
    // Needs inspector_ from BuildRegions and commands_ for its Bind.
    descriptors_ = std::make_unique<TMainDescriptors>(*this, *inspector_->kvOI);
    // Needs commands_, messages_ and inspector_, whose popups it styles.
    StyleBars();
    picker_ = std::make_unique<TControlPicker>(*this, kvPntPnl_GE, *inspector_);
    // The graph view's popup menu is the menu bar's.
    kvPntPnl_GE->OnPopupMenu = [this](const QPoint& at) {
        // The point arrives in the panel's own coordinates and is mapped to the screen for the
        // popup.
        commands_->PopupMenu()->PopupFor(kvPntPnl_GE, kvPntPnl_GE->mapToGlobal(at));
    };
    // Attached only now, because FormResize uses messages_ without a check.
    OnResize = MethodByName(QStringLiteral("FormResize"));
    // The interval and enabling come later through SetTimerInterval and EnableTimer; each tick
    // goes to the session once one is set.
    Tmr_G = new TTimer(this);
    Tmr_G->SetName(QStringLiteral("Tmr_G"));
    Tmr_G->SetOnTimer(MethodByName(QStringLiteral("Tmr_GTimer")));
}

T_Frm_Main::~T_Frm_Main() {
    // The handler is cleared only if FormCreate installed it.
    if (handlesErrors_ && TApplication::Instance()) TApplication::Instance()->OnException = nullptr;
}

TPanel* T_Frm_Main::AddPanel(const QString& name, TControl* parent, const QRect& bounds, TAlign align) {
    return AddLayoutPanel(this, parent, name, bounds, align);
}

TSplitter* T_Frm_Main::AddSplitter(const QString& name, TControl* parent, const QRect& bounds, TAlign align) {
    auto* splitter = new TSplitter(this);
    splitter->SetName(name);
    splitter->SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
    splitter->SetAlign(align);
    splitter->SetParent(parent);
    return splitter;
}

// For client height h, the two top bands take 26 + 30 = 56. At the bottom, the status bar takes
// 19, the messages 100 from h-119, and the splitter 3 from h-122. That leaves the middle h-178
// from y 56. Inside it, the left dock is 180 wide, its splitter 3, and the right dock w-183.
void T_Frm_Main::BuildRegions() {
    // Designed bounds: docked controls of one side keep their order by position, as in a stored form.
    const int w = ClientWidth();
    const int h = ClientHeight();
    Pnl_Top_Menu = AddPanel(QStringLiteral("Pnl_Top_Menu"), this, {0, 0, w, 26}, alTop);
    Pnl_TlBr = AddPanel(QStringLiteral("Pnl_TlBr"), this, {0, 26, w, 30}, alTop);
    PgScrlr_SttsBr = new TPageScroller(this);
    PgScrlr_SttsBr->SetName(QStringLiteral("PgScrlr_SttsBr"));
    PgScrlr_SttsBr->SetBounds(0, h - 19, w, 19);
    PgScrlr_SttsBr->SetAlign(alBottom);
    PgScrlr_SttsBr->SetParent(this);
    // No parent and no docking: the page scroller hosts this panel through SetPage.
    Pnl_StatusBar = AddPanel(QStringLiteral("Pnl_StatusBar"), nullptr, {0, 0, w, 19}, alNone);
    PgScrlr_SttsBr->SetPage(Pnl_StatusBar);
    Pnl_Msgs = AddPanel(QStringLiteral("Pnl_Msgs"), this, {0, h - 119, w, 100}, alBottom);
    Spltr_MsgWin_GE = AddSplitter(QStringLiteral("Spltr_MsgWin_GE"), this, {0, h - 122, w, 3}, alBottom);
    Pnl_Middle = AddPanel(QStringLiteral("Pnl_Middle"), this, {0, 56, w, h - 178}, alClient);
    // Read after the middle panel is placed, so the docked children get its client height.
    const int mh = Pnl_Middle->ClientRect().height();
    Pnl_DockLeft = AddPanel(QStringLiteral("Pnl_DockLeft"), Pnl_Middle, {0, 0, 180, mh}, alLeft);
    Spltr_OI_GE = AddSplitter(QStringLiteral("Spltr_OI_GE"), Pnl_Middle, {180, 0, 3, mh}, alLeft);
    Pnl_DockRight = AddPanel(QStringLiteral("Pnl_DockRight"), Pnl_Middle, {183, 0, w - 183, mh}, alClient);
    kvPntPnl_GE = new TkvPaintPanel(this);
    kvPntPnl_GE->SetName(QStringLiteral("kvPntPnl_GE"));
    kvPntPnl_GE->SetBounds(0, 0, w - 183, mh);
    kvPntPnl_GE->SetAlign(alClient);
    kvPntPnl_GE->SetParent(Pnl_DockRight);
    inspector_ = std::make_unique<TMainInspector>(*this, Pnl_DockLeft);
}

void T_Frm_Main::FormCreate() {
    // From here on every error that no operation handled is reported by the main window.
    if (TApplication* app = TApplication::Instance()) {
        // Every unhandled error from now on is routed to AppException.
        app->OnException = [this](const std::exception& error) { AppException(error); };
        handlesErrors_ = true;
    }
    // Pushes the stored value to the application again, so a value set before an application
    // existed reaches it now.
    SetHintHidePause(hintHidePause_);
    if (hooks_.Stage1) hooks_.Stage1(*this);
    // Whatever start-up did to the left dock, its splitter shows with it.
    Spltr_OI_GE->SetVisible(Pnl_DockLeft->Visible());
}

void T_Frm_Main::FormActivate() {
    // Set before the stage runs: the stage processes pending events, which may activate again.
    if (stage2Done_) return;
    stage2Done_ = true;
    if (hooks_.Stage2) hooks_.Stage2(*this);
}

bool T_Frm_Main::FormCloseQuery() {
    // A failing close decision or shutdown is reported and never keeps the window open, so the
    // program can always be ended.
    bool allowed = true;
    // If the hook throws, allowed keeps its true value, so the window still closes.
    if (hooks_.CloseQuery) RunGuarded([&] { allowed = hooks_.CloseQuery(*this); });
    if (!allowed) return false;
    // Shutdown runs at most once, even when the close is asked for again.
    if (!shutDown_) {
        shutDown_ = true;
        if (hooks_.Shutdown) RunGuarded([&] { hooks_.Shutdown(*this); });
    }
    return true;
}

void T_Frm_Main::Tmr_GTimer() {
    if (session_) session_->TimerTick();
}

void T_Frm_Main::SetTimerInterval(int ms) { Tmr_G->SetInterval(ms); }

void T_Frm_Main::EnableTimer(bool enabled) { Tmr_G->SetEnabled(enabled); }

TkvGE* T_Frm_Main::CurrentGraph() const { return documents_ ? documents_->Documents().CurrentGraph() : nullptr; }

QString T_Frm_Main::ProjectFolder() const { return documents_ ? documents_->Documents().ProjectFolder() : QString(); }

void T_Frm_Main::SetDocuments(std::unique_ptr<TMainFormDocuments> documents) {
    documents_ = std::move(documents);
    // A null argument just clears the documents, with nothing wired.
    if (!documents_) return;
    PlaceSelectorBar(documents_->Selector().Bar());
    // The inspector follows the current graph and the changes of every graph.
    documents_->OnCurrentGraphChanged = [this](TkvGE* graph) { inspector_->SetGraph(graph); };
    documents_->OnGraphChanged = [this](int code, TComponent* object) { inspector_->GraphChanged(code, object); };
}

void T_Frm_Main::PlaceSelectorBar(QToolBar* bar) {
    // Right of the menu bar, the splitter between them.
    QSplitter* splitter = commands_->MenuSplitter();
    splitter->addWidget(new TBarScroller(bar, QStringLiteral("UpDwn_GEsSwtchrScroller")));
    splitter->setStretchFactor(1, 1);
    // The menu bar keeps the length it asks for, the selector bar takes the rest of the band.
    const int menuWidth = commands_->MenuBar()->sizeHint().width();
    splitter->setSizes({menuWidth, std::max(0, Pnl_Top_Menu->Width() - menuWidth - splitter->handleWidth())});
    // StyleBars ran before the documents existed, so the selector bar joins its colour map here.
    kvStblXPClrMp_GESlctr->Attach(bar);
}

void T_Frm_Main::SetSession(std::unique_ptr<TAppSession> session) { session_ = std::move(session); }

void T_Frm_Main::SetConsole(std::unique_ptr<TMainFormConsole> console) {
    console_ = std::move(console);
    // A stopped ELP's graph shows its flags anew in the inspector.
    if (console_) console_->OnELPStopped = [this](TkvGE& graph) { inspector_->RefreshValuesOf(&graph); };
}

void T_Frm_Main::StyleBars() {
    // clNone leaves the map's own selected colour in place.
    const auto addMap = [this](const QString& name, TColor selection) {
        auto* map = new TkvXPColorMap(this);
        map->SetName(name);
        if (selection != clNone) map->SetSelectedColor(selection);
        map->SetHighlightColor(kBarHighlightColor);
        map->SetUnusedColor(kBarHighlightColor);
        return map;
    };
    kvStableXPClrMp_MainMenuBar = addMap(QStringLiteral("kvStableXPClrMp_MainMenuBar"), clNone);
    kvStblXPClrMp_GESlctr = addMap(QStringLiteral("kvStblXPClrMp_GESlctr"), kGraphSelectorSelectionColor);
    kvStableXPClrMp_ToolBar = addMap(QStringLiteral("kvStableXPClrMp_ToolBar"), kToolBarSelectionColor);
    kvStableXPClrMp_MainMenuBar->Attach(commands_->MenuBar());
    kvStableXPClrMp_ToolBar->Attach(commands_->ToolBar());
    // The graph selector bar comes with the documents, which attach it to its map.
    const QString popupSheet = PopupMenuStyleSheet(kvStableXPClrMp_MainMenuBar->SelectedColor(), kPopupItemHeight);
    for (TPopupMenu* popup : {commands_->PopupMenu(), messages_->PopupMenu(), inspector_->PppMnu_OI})
        popup->Menu()->setStyleSheet(popupSheet);
}

void T_Frm_Main::BindWindowCommands() {
    TAction& captions = commands_->Action(TCommandId::GUIViewCapsInTlBr);
    // The lambda reads the action's checked state each time it runs. The bindings are kept in
    // windowBindings_, so they last as long as the form.
    windowBindings_.push_back(commands_->Bind(TCommandId::GUIViewCapsInTlBr,
                                              [this, &captions] { commands_->SetCaptionsInToolBar(captions.Checked()); }));
    windowBindings_.push_back(commands_->Bind(TCommandId::Exit, [this] { close(); }));
    windowBindings_.push_back(commands_->Bind(TCommandId::Exit_Tray, [this] { close(); }));
}

void T_Frm_Main::ShowGraph(TkvGE* graph) {
    kvPntPnl_GE->SetGraph(graph);
    // Counts 0 graphs while no documents are set.
    const int count = documents_ ? static_cast<int>(documents_->Documents().Graphs().size()) : 0;
    statusBar_->GraphShown(graph, count);
    graphCommands_->GraphShown(graph);
}

void T_Frm_Main::AppJobModeChanged() {
    // The GUI designer group of the object selector comes and goes with its mode.
    if (inspector_) inspector_->FillObjects();
    if (graphCommands_) graphCommands_->AppJobModeChanged();
}

void T_Frm_Main::SetHintHidePause(int ms) {
    // Stored even with no application instance, so FormCreate can apply it later.
    hintHidePause_ = ms;
    if (TApplication* app = TApplication::Instance()) app->SetHintHidePause(ms);
}

// ---- messages

void T_Frm_Main::BuildMessageTable() {
    kvStrLst_AppMsgs = new TkvStringList(this);
    kvStrLst_AppMsgs->SetName(QStringLiteral("kvStrLst_AppMsgs"));
    kvStrLst_AppMsgs->Strings()->SetStrings(DefaultAppMessages());
    // Sorted, so the strings are kept in sorted order.
    kvStrLst_AppMsgs->SetSorted(true);
}

const TStrings& T_Frm_Main::MessageTable() const {
    // The regions are built before the table: what they ask for meanwhile reads empty.
    static const TStringList none;
    // Returns a static empty list while no table exists.
    return kvStrLst_AppMsgs ? *kvStrLst_AppMsgs->Strings() : none;
}

// The regions are built before the message window: what they report meanwhile has nowhere to go.
int T_Frm_Main::ShowMsg(TMsgTypeEnm kind, const QString& text, const QString& logText, int line) {
    // The returned line is what a step later hands to EndStep; -1 means no line was shown.
    return messages_ ? messages_->Show(kind, text, logText, line) : -1;
}

int T_Frm_Main::AddMsgLine(const QString& text, TColor color) { return messages_ ? messages_->AddLine(text, color) : -1; }

int T_Frm_Main::BeginFileStep(TAppMsg loadingOrSaving, TAppMsg term, const QString& path) {
    // -1 while no table exists yet, and EndStep then does nothing.
    return kvStrLst_AppMsgs ? ShowMsg(etProcess, FileStepText(*kvStrLst_AppMsgs->Strings(), loadingOrSaving, term, path))
                            : -1;
}

void T_Frm_Main::EndStep(int line, TStepOutcome outcome) {
    // A step that got no line (no message window yet) has nothing to end on screen, and the
    // endings never go to the event log.
    if (line < 0) return;
    switch (outcome) {
    // Each outcome is shown on the step's own line, with the message kind that matches it.
    case TStepOutcome::OK: ShowMsg(etProcessEnd, AppMsg(TAppMsg::Msg_OK), QStringLiteral(" "), line); break;
    case TStepOutcome::Warnings: ShowMsg(etWarning, AppMsg(TAppMsg::Msg_Warnings), QStringLiteral(" "), line); break;
    case TStepOutcome::Errors: ShowMsg(etError, AppMsg(TAppMsg::Msg_Errors), QStringLiteral(" "), line); break;
    }
}

void T_Frm_Main::AppException(const std::exception& error) {
    const QString text = ErrorText(error);
    // With ajmShowExceptions off, the shown text is empty while the log text still carries the
    // error.
    ShowMsg(etError, stateWords_->HasAppJobMode(ajmShowExceptions) ? text : QString(), text);
}

TColor T_Frm_Main::MsgColor(int kind) const { return messages_->KindColor(kind); }

void T_Frm_Main::SetMsgColor(int kind, TColor color) { messages_->SetKindColor(kind, color); }

void T_Frm_Main::RchEdt_MsgsDblClick() { messages_->Toggle(); }

void T_Frm_Main::Spltr_MsgWin_GEMoved() { messages_->SplitterMoved(); }

void T_Frm_Main::FormResize() {
    messages_->Fit();
    if (statusBar_) statusBar_->RefreshWindow();
}

void RegisterMainFormClass() {
    // Kind i is published as colorNames[i], so the names' order must follow the message kind
    // numbers 0 to kMsgTypeCount-1.
    auto b = RegisterClass<T_Frm_Main, TForm>(QStringLiteral("T_Frm_Main"));
    static const char* const colorNames[kMsgTypeCount] = {
        "ProcessBeginMsgColor", "ProcessEndMsgColor", "ProcessMsgColor", "InfoMsgColor",
        "WarningMsgColor",      "ErrorMsgColor",      "DebugMsgColor",   "OtherMsgColor"};
    for (int kind = 0; kind < kMsgTypeCount; ++kind)
        b.IndexedProperty(QString::fromLatin1(colorNames[kind]), Types::Color(), kind, &T_Frm_Main::MsgColor,
                          &T_Frm_Main::SetMsgColor);
    b.Property(QStringLiteral("HintHidePause"), Types::Integer(), &T_Frm_Main::HintHidePause,
               &T_Frm_Main::SetHintHidePause)
        .Default(7000);
}
