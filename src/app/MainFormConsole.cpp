#include "app/MainFormConsole.h"

#include "app/MainCommands.h"
#include "app/MainForm.h"
#include "app/MainFormDocuments.h"
#include "app/MainFormInspector.h"
#include "app/PaintPanel.h"
#include "app/Session.h"
#include "controls/ControlEvents.h"
#include "graph/Graph.h"
#include "kernel/Colors.h"
#include "logic/AmziLSI.h"
#include "logic/LSLibrary.h"
#include "props/ObjectInspector.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>

TMainFormConsole::TMainFormConsole(T_Frm_Main& main) : main_(main) {
    page_.Build(&main, main.Pnl_DockRight, main.kvPntPnl_GE);
    page_.OnCanFocus = [this] { return !main_.HasAppState(asStarting); };
    page_.OnCanQuery = [this] { return main_.CurrentGraph() != nullptr; };
    page_.OnEcho = [this](const QString& text) { main_.AddMsgLine(text, clMaroon); };
    page_.OnPageChanged = [this](TLSIConsolePage::TPage page) {
        Action(TCommandId::GE)->setChecked(page == TLSIConsolePage::pgGE);
        Action(TCommandId::LSI)->setChecked(page == TLSIConsolePage::pgLSI);
    };
    commands_.OnClear = [this] { page_.Clear(); };
    BindActions();
}

TMainFormConsole::~TMainFormConsole() { lsSetKeepAlive({}, 0); }

QAction* TMainFormConsole::Action(TCommandId command) const { return main_.Commands().QtAction(command); }

void TMainFormConsole::BindActions() {
    TMainCommands& commands = main_.Commands();
    const auto elp = [this](void (TELPControl::*work)()) {
        return [this, work] {
            if (elp_) (elp_.get()->*work)();
        };
    };
    bindings_.push_back(commands.Bind(TCommandId::Run, elp(&TELPControl::Run)));
    bindings_.push_back(commands.Bind(TCommandId::LOPFinish, elp(&TELPControl::Stop)));
    bindings_.push_back(commands.Bind(TCommandId::LOPReset, elp(&TELPControl::Reset)));
    bindings_.push_back(commands.Bind(TCommandId::ReconsultGELMs, elp(&TELPControl::ReconsultGraphELMs)));
    bindings_.push_back(commands.Bind(TCommandId::ReconsultAppELMs, elp(&TELPControl::ReconsultAppELMs)));
    bindings_.push_back(commands.Bind(TCommandId::GE, [this] { page_.ShowPage(TLSIConsolePage::pgGE); }));
    bindings_.push_back(commands.Bind(TCommandId::LSI, [this] { page_.ShowPage(TLSIConsolePage::pgLSI); }));
    Action(TCommandId::GE)->setChecked(page_.Page() == TLSIConsolePage::pgGE);
    Action(TCommandId::LSI)->setChecked(page_.Page() == TLSIConsolePage::pgLSI);
}

void TMainFormConsole::AttachLogicServer(TkvCustomLSI& lsi) {
    lsi.SetConsole(&page_);
    lsi.OnCommand = [this](TkvCustomLSI* sender, const QString& text) { commands_.Run(*sender, text); };
    page_.OnQuery = [&lsi](const QString& goal) { lsi.Query(goal, false); };
    // A program that loops without calling delay still lets the window answer, so that Reset
    // ELP can end it.
    lsSetKeepAlive([] { QCoreApplication::processEvents(); }, kKeepAliveMs);
}

void TMainFormConsole::BindDocuments(TMainFormDocuments& documents) {
    documents_ = &documents;
    TDocuments& docs = documents.Documents();
    if (docs.LogicServer()) docs.SetLogicServer(docs.LogicServer(), &appELMs_);
    elp_ = std::make_unique<TELPControl>(docs, documents);
    elp_->SetAppELMs(&appELMs_);
    elp_->OnRunChecked = [this](bool checked) { Action(TCommandId::Run)->setChecked(checked); };
    elp_->OnStopped = [this](TkvGE& graph) { RefreshInspectorOf(graph); };
    documents.OnELPStarted = [this](TkvGE& graph) { elp_->ELPStarted(graph); };
    documents.OnELPEnded = [this] { Action(TCommandId::Run)->setChecked(false); };
}

void TMainFormConsole::RefreshInspectorOf(TkvGE& graph) {
    if (main_.HasAppState(asClosing | asProjectLoading)) return;
    TMainInspector* inspector = main_.Inspector();
    if (!inspector || !inspector->kvOI) return;
    TkvOIModel& model = inspector->kvOI->Inspector();
    if (model.ObjectCount() == 1 && model.Objects(0) == &graph) model.RefreshValues();
}

bool TMainFormConsole::AnyELPRunning() const {
    if (!documents_) return false;
    for (const TkvGE* graph : documents_->Documents().Graphs())
        if (graph->Running()) return true;
    return false;
}

void TMainFormConsole::FinishELPs() {
    if (!documents_) return;
    for (TkvGE* graph : documents_->Documents().Graphs())
        if (graph->Running()) documents_->Documents().StopELP(*graph);
    Action(TCommandId::Run)->setChecked(false);
}

void InstallConsoleHooks(TSessionHooks& hooks) {
    hooks.AttachConsole = [](T_Frm_Main& main, TkvAmziLSI& lsi) {
        if (!main.Console()) main.SetConsole(std::make_unique<TMainFormConsole>(main));
        main.Console()->AttachLogicServer(lsi);
    };
    const std::function<void(T_Frm_Main&)> prepareDocuments = hooks.PrepareDocuments;
    hooks.PrepareDocuments = [prepareDocuments](T_Frm_Main& main) {
        if (prepareDocuments) prepareDocuments(main);
        if (!main.Console()) main.SetConsole(std::make_unique<TMainFormConsole>(main));
        if (main.Documents()) main.Console()->BindDocuments(*main.Documents());
    };
    hooks.AnyELPRunning = [](T_Frm_Main& main) { return main.Console() && main.Console()->AnyELPRunning(); };
    hooks.FinishELPs = [](T_Frm_Main& main) {
        if (main.Console()) main.Console()->FinishELPs();
    };
    const std::function<void(T_Frm_Main&)> focusQueryBox = hooks.FocusQueryBox;
    hooks.FocusQueryBox = [focusQueryBox](T_Frm_Main& main) {
        if (main.Console() && main.Console()->Page().Page() == TLSIConsolePage::pgLSI)
            main.Console()->Page().CmbBx_LSIQuery->setFocus();
        if (focusQueryBox) focusQueryBox(main);
    };
}
