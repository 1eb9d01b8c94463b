/*
 * Connects the main window's logic server side: the console page in the graph view's dock, the
 * environment commands, and the commands that run, stop, reset and reconsult ELPs or switch pages.
 * The constructor builds the page and binds the commands. AttachLogicServer then sends the
 * interface's output to the page and its unsolved goals to the environment commands. BindDocuments
 * creates the ELP control once the documents exist; until then the ELP commands do nothing, and
 * AnyELPRunning and FinishELPs return at once. The destructor replaces the keep-alive callback
 * that AttachLogicServer installed.
 */
#include "app/MainFormConsole.h"

#include "app/AppStateWords.h"
#include "app/MainCommands.h"
#include "app/MainFormDocuments.h"
#include "app/MainShell.h"
#include "app/PaintPanel.h"
#include "controls/ControlEvents.h"
#include "controls/Form.h"
#include "graph/Graph.h"
#include "kernel/Colors.h"
#include "logic/AmziLSI.h"
#include "logic/LSLibrary.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>

TMainFormConsole::TMainFormConsole(TMainShell& shell) : shell_(shell) {
    // The window owns the page; it is placed in the view's parent, and the view is passed so that
    // both share that dock.
    page_.Build(&shell.Window(), shell.View().Parent(), &shell.View());
    // The console refuses focus while the application is still starting.
    page_.OnCanFocus = [this] { return !shell_.StateWords().HasAppState(asStarting); };
    // Queries are allowed only while a graph is current.
    page_.OnCanQuery = [this] { return shell_.CurrentGraph() != nullptr; };
    page_.OnEcho = [this](const QString& text) { shell_.AddMsgLine(text, clMaroon); };
    // Keeps the GE and LSI check marks in step with the page shown, whichever way the page was
    // switched.
    page_.OnPageChanged = [this](TLSIConsolePage::TPage page) {
        Action(TCommandId::GE)->setChecked(page == TLSIConsolePage::pgGE);
        Action(TCommandId::LSI)->setChecked(page == TLSIConsolePage::pgLSI);
    };
    commands_.OnClear = [this] { page_.Clear(); };
    BindActions();
}

// Hands the logic server an empty keep-alive with interval 0, in place of the one that pumps this
// window's event loop.
TMainFormConsole::~TMainFormConsole() { lsSetKeepAlive({}, 0); }

QAction* TMainFormConsole::Action(TCommandId command) const { return shell_.Commands().QtAction(command); }

void TMainFormConsole::BindActions() {
    TMainCommands& commands = shell_.Commands();
    // Wraps a TELPControl member into a handler that tests elp_ when it is called. Commands bound
    // before BindDocuments therefore do nothing until the control exists.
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
    // The first check marks come from the page that is shown when the commands are bound.
    Action(TCommandId::GE)->setChecked(page_.Page() == TLSIConsolePage::pgGE);
    Action(TCommandId::LSI)->setChecked(page_.Page() == TLSIConsolePage::pgLSI);
}

void TMainFormConsole::AttachLogicServer(TkvCustomLSI& lsi) {
    lsi.SetConsole(&page_);
    // Goals the interface passes on as commands go to the environment commands, together with the
    // server that sent them.
    lsi.OnCommand = [this](TkvCustomLSI* sender, const QString& text) { commands_.Run(*sender, text); };
    // Captures the server by reference, so it must outlive every query the page can still send.
    page_.OnQuery = [&lsi](const QString& goal) { lsi.Query(goal, false); };
    // A program that loops without calling delay still lets the window answer, so that Reset
    // ELP can end it.
    lsSetKeepAlive([] { QCoreApplication::processEvents(); }, kKeepAliveMs);
}

void TMainFormConsole::BindDocuments(TMainFormDocuments& documents) {
    documents_ = &documents;
    TDocuments& docs = documents.Documents();
    // Sets the server the session hook gave (with no list) again, this time with this console's
    // list of application modules.
    if (docs.LogicServer()) docs.SetLogicServer(docs.LogicServer(), &appELMs_);
    elp_ = std::make_unique<TELPControl>(docs, documents);
    elp_->SetAppELMs(&appELMs_);
    elp_->OnRunChecked = [this](bool checked) { Action(TCommandId::Run)->setChecked(checked); };
    elp_->OnStopped = [this](TkvGE& graph) {
        // The stop is not reported while the state words say the window is closing or reading a
        // project.
        if (OnELPStopped && !shell_.StateWords().HasAppState(asClosing | asProjectLoading)) OnELPStopped(graph);
    };
    // When a graph's ELP starts, the control is told which graph it is.
    documents.OnELPStarted = [this](TkvGE& graph) { elp_->ELPStarted(graph); };
    documents.OnELPEnded = [this] { Action(TCommandId::Run)->setChecked(false); };
}

bool TMainFormConsole::AnyELPRunning() const {
    // Before the documents are bound there is nothing that could run.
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
