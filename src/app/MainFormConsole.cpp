#include "app/MainFormConsole.h"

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
#include <QMenu>
#include <QMenuBar>

TMainFormConsole::TMainFormConsole(T_Frm_Main& main) : main_(main) {
    page_.Build(&main, main.Pnl_DockRight, main.kvPntPnl_GE);
    page_.OnCanFocus = [this] { return !main_.HasAppState(asStarting); };
    page_.OnCanQuery = [this] { return main_.CurrentGraph() != nullptr; };
    page_.OnEcho = [this](const QString& text) { main_.AddMsgLine(text, clMaroon); };
    page_.OnPageChanged = [this](TLSIConsolePage::TPage page) {
        Action(QStringLiteral("Actn_GE"))->setChecked(page == TLSIConsolePage::pgGE);
        Action(QStringLiteral("Actn_LSI"))->setChecked(page == TLSIConsolePage::pgLSI);
    };
    commands_.OnClear = [this] { page_.Clear(); };
    BuildActions();
}

TMainFormConsole::~TMainFormConsole() { lsSetKeepAlive({}, 0); }

QAction* TMainFormConsole::AddAction(const QString& name, const QString& caption, const QKeySequence& shortcut,
                                     const std::function<void()>& run) {
    auto* action = new QAction(caption, &main_);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &main_, [run] { RunGuarded(run); });
    main_.addAction(action);
    actions_.push_back(action);
    return action;
}

QAction* TMainFormConsole::Action(const QString& name) const {
    for (QAction* action : actions_)
        if (action->objectName() == name) return action;
    return nullptr;
}

void TMainFormConsole::BuildActions() {
    const auto elp = [this](void (TELPControl::*work)()) {
        return [this, work] {
            if (elp_) (elp_.get()->*work)();
        };
    };
    AddAction(QStringLiteral("Actn_Run"), QStringLiteral("Run ELP"), Qt::Key_F9, elp(&TELPControl::Run))
        ->setCheckable(true);
    AddAction(QStringLiteral("Actn_LOPFinish"), QStringLiteral("Stop ELP"), Qt::CTRL | Qt::Key_F2,
              elp(&TELPControl::Stop));
    AddAction(QStringLiteral("Actn_LOPReset"), QStringLiteral("Reset ELP"), {}, elp(&TELPControl::Reset));
    AddAction(QStringLiteral("Actn_ReconsultGELMs"), QStringLiteral("Reconsult Graph ELMs"), Qt::CTRL | Qt::Key_R,
              elp(&TELPControl::ReconsultGraphELMs));
    AddAction(QStringLiteral("Actn_ReconsultAppELMs"), QStringLiteral("Reconsult VELMORA ELMs"), {},
              elp(&TELPControl::ReconsultAppELMs));
    AddAction(QStringLiteral("Actn_GE"), QStringLiteral("Graph Editor"), Qt::SHIFT | Qt::ALT | Qt::Key_F11,
              [this] { page_.ShowPage(TLSIConsolePage::pgGE); })
        ->setCheckable(true);
    AddAction(QStringLiteral("Actn_LSI"), QStringLiteral("Logic Server Interface"), Qt::SHIFT | Qt::ALT | Qt::Key_F12,
              [this] { page_.ShowPage(TLSIConsolePage::pgLSI); })
        ->setCheckable(true);
    Action(QStringLiteral("Actn_GE"))->setChecked(true);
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
    elp_->OnRunChecked = [this](bool checked) { Action(QStringLiteral("Actn_Run"))->setChecked(checked); };
    elp_->OnStopped = [this](TkvGE& graph) { RefreshInspectorOf(graph); };
    documents.OnELPStarted = [this](TkvGE& graph) { elp_->ELPStarted(graph); };
    documents.OnELPEnded = [this] { Action(QStringLiteral("Actn_Run"))->setChecked(false); };
    if (QMenuBar* bar = documents.MenuBar()) {
        menu_ = bar->addMenu(QStringLiteral("&Logic"));
        menu_->setObjectName(QStringLiteral("Mn_Logic"));
        for (QAction* action : actions_) {
            menu_->addAction(action);
            if (action->objectName() == QLatin1String("Actn_ReconsultAppELMs")) menu_->addSeparator();
        }
    }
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
    Action(QStringLiteral("Actn_Run"))->setChecked(false);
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
