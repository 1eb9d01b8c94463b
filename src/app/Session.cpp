#include "app/Session.h"

#include "app/AppPaths.h"
#include "app/ConfigFile.h"
#include "app/ExitDeadline.h"
#include "app/FileTypes.h"
#include "app/MainShell.h"
#include "app/NotThemedModule.h"
#include "app/SplashForm.h"
#include "app/TerminationSignals.h"
#include "controls/Application.h"
#include "controls/Form.h"
#include "controls/Panel.h"
#include "graph/Graph.h"
#include "graph/ImageList.h"
#include "kernel/ComponentFinder.h"
#include "kernel/Format.h"
#include "kernel/RTTIPrcssr.h"
#include "kernel/StoredPaths.h"
#include "logic/AmziLSI.h"
#include "logic/LSEngine.h"
#include "props/MiniDsgnrEng.h"
#include "services/EventLog.h"

#include <QApplication>
#include <QDialog>

namespace {

// Nobody answers a dialog once a signal ends the run: each open one is cancelled, so that what
// waits on it (a start-up stage, a question) goes on and the close can follow.
void CancelDialogs() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible() && dialog->isModal())
            dialog->reject();
}

}  // namespace

TAppSession::TAppSession(TMainShell& shell, T_Frm_Main& window, TSessionOptions options)
    : shell_(shell), window_(window), options_(std::move(options)) {
    if (!options_.Clock) options_.Clock = ProgramTickCount;
    if (options_.SettingsDir.isEmpty()) options_.SettingsDir = SettingsDirectory();
    if (options_.DataHome.isEmpty()) options_.DataHome = DesktopDataHome();
    if (options_.ProgramPath.isEmpty()) options_.ProgramPath = QCoreApplication::applicationFilePath();
    if (options_.RouteTerminationSignals)
        signals_ = std::make_unique<TTerminationSignals>([this] {
            closingBySignal_ = true;
            CancelDialogs();
            if (Hooks().WriteRecoveryCopies) Guarded([this] { Hooks().WriteRecoveryCopies(window_, true); });
            shell_.Window().Close();
        });
}

TAppSession::~TAppSession() { UninstallResolvers(); }

QString TAppSession::ConfigFileName() const { return options_.SettingsDir + QStringLiteral("Velmora.vif"); }

QString TAppSession::DesktopFileName() const { return options_.SettingsDir + QStringLiteral("Velmora.dsk"); }

qint64 TAppSession::Now() const { return options_.Clock(); }

void TAppSession::Guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        shell_.ShowMsg(etError, ErrorText(error));
    }
}

TdmNotThemed_& TAppSession::Module() const {
    TdmNotThemed_* module = TdmNotThemed_::Instance();
    if (!module) throw EComponentError(QStringLiteral("The session needs the shell's data module"));
    return *module;
}

void TAppSession::BuildInternals() {
    // Controls that a read creates wait under a hidden panel of the main window until they get
    // their real parent.
    auto& controlHooks = TkvCustomRTTIPrcssr::ControlHooks();
    controlHooks.CreateHiddenParent = [this](TComponent* owner) -> TComponent* {
        auto* holder = new TPanel(owner);
        holder->SetVisible(false);
        holder->SetParent(&shell_.Window());
        return holder;
    };
    controlHooks.ParentIfControl = [](TComponent* component, TComponent* parent) {
        auto* control = dynamic_cast<TControl*>(component);
        auto* holder = dynamic_cast<TControl*>(parent);
        if (control && holder) control->SetParent(holder);
    };
    processor_ = std::make_unique<TkvRTTIPrcssr>();
    // Input to designed components is the current graph's to judge.
    designer_ = std::make_unique<TkvMiniDsgnrEng>();
    designer_->SetForm(&shell_.Window());
    designer_->OnDesignMsg = [this](TControl* control, QEvent* event) {
        TkvGE* graph = shell_.CurrentGraph();
        return graph ? graph->HandleComponentMessage(control, event) : false;
    };
    processor_->OnReader_Error.Code = [this](const QVariantList& args) {
        shell_.ShowMsg(etWarning, args.value(1).toString());
        return QVariant(true);
    };
    // Names met while a graph is read resolve inside that graph.
    StartMainFinder([](TComponent* graph, const QString& name) -> TComponent* {
        auto* ge = dynamic_cast<TkvCustomGE*>(graph);
        return ge ? ge->FindObjectByName(name) : nullptr;
    });
    imagesPack_ = std::make_unique<TkvImageList>();
    imagesPack_->SetStoreDataToStream(false);
    Guarded([this] { StartEngine(); });
}

void TAppSession::StartEngine() {
    lsi_ = std::make_unique<TkvAmziLSI>();
    if (Hooks().AttachConsole) Hooks().AttachConsole(window_, *lsi_);
    const QString library = ResolveAppPath(QStringLiteral("vllib.blm"));
    // getOR(0, Name, Obj) finds the main window's own components.
    lsi_->OnFindAppComponent = [this](const QString& name) { return shell_.Window().FindComponent(name); };
    lsi_->LSEngine().Init(library);
    lsi_->Init(library);
}

void TAppSession::FreeInternals() {
    UninstallResolvers();
    processor_.reset();
    if (Hooks().ReleaseDesigner) Guarded([this] { Hooks().ReleaseDesigner(window_); });
    designer_.reset();
    if (lsi_) Guarded([this] { lsi_->LSEngine().Close(); });
    lsi_.reset();
    imagesPack_.reset();
}

void TAppSession::UninstallResolvers() {
    if (!processor_) return;
    StopMainFinder();
    TkvCustomRTTIPrcssr::ControlHooks() = {};
}

bool TAppSession::CloseQuery() {
    QCoreApplication::processEvents();
    // A start-up stage is never torn down half-way: the close waits for the timer.
    if (stageRunning_) {
        closePending_ = true;
        return false;
    }
    if (Hooks().AnyELPRunning && Hooks().AnyELPRunning(window_)) {
        if (Hooks().FinishELPs) Hooks().FinishELPs(window_);
        if (closeWaitStart_ < 0) {
            closeWaitStart_ = Now();
            shell_.SetTimerInterval(kTimerWhileClosingMs);
        }
        if (Now() - closeWaitStart_ < kELPGraceMs) {
            closePending_ = true;
            return false;
        }
    }
    shell_.SetTimerInterval(kTimerMs);
    closeWaitStart_ = -1;
    return closingBySignal_ || !Hooks().QuerySaveChanges || Hooks().QuerySaveChanges(window_);
}

void TAppSession::TimerTick() {
    if (Hooks().RetryPendingGraphClose) Hooks().RetryPendingGraphClose(window_);
    if (Hooks().WriteRecoveryCopies) Guarded([this] { Hooks().WriteRecoveryCopies(window_, false); });
    if (!closePending_) return;
    closePending_ = false;
    shell_.Window().Close();
}

void TAppSession::Shutdown() {
    shell_.IncludeAppState(asClosing);
    shell_.EnableTimer(false);
    QCoreApplication::processEvents();
    if (!shell_.HasAppState(asStarting)) {
        if (Hooks().SaveDesktop) Guarded([this] { Hooks().SaveDesktop(window_, DesktopFileName()); });
        WriteConfig();
        if (Hooks().CloseProject) Guarded([this] { Hooks().CloseProject(window_); });
    }
    FreeInternals();
    shell_.ShowMsg(etInfo, shell_.AppMsg(TAppMsg::yMsg_STOPSESSION));
    if (TkvEventLog* log = Module().kvEvntLg_Log) Guarded([log] { log->Close(); });
    exitDeadline_ = std::make_unique<TExitDeadline>(std::chrono::milliseconds(kExitDeadlineMs), 0);
}

void TAppSession::WriteConfig() {
    const QString file = ConfigFileName();
    const int line = shell_.BeginFileStep(TAppMsg::Msg_FileSaving, TAppMsg::Term_Ini, file);
    try {
        TAppConfig config;
        config.AppJobMode = shell_.AppJobMode();
        config.ThemeFileName = MakeAppRelative(ThemeFileName);
        config.UserGuideFileName = MakeAppRelative(UserGuideFileName);
        config.ProjectFileName = MakeAppRelative(ProjectFileName);
        config.ReopenURLs = reopenList_.Entries();
        WriteAppConfig(Module().XMLDoc_G, file, config);
        shell_.EndStep(line, TStepOutcome::OK);
    } catch (const std::exception& error) {
        shell_.EndStep(line, TStepOutcome::Errors);
        const QString text = Format(shell_.AppMsg(TAppMsg::Msg_CantWriteToFile), {file});
        shell_.ShowMsg(etError, text, text + QStringLiteral(": ") + ErrorText(error));
    }
}
