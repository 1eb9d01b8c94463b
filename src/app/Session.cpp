/*
 * Runs the main window's session from start to end. Stage 1, behind a splash, builds the internal
 * objects, opens the event log and reads the configuration. Stage 2 reads the images pack and the
 * desktop, then reopens the last session's files. Hooks from the options let other parts of the
 * shell join each step, and an empty hook is skipped. stageRunning_ and closePending_ link
 * start-up to CloseQuery: a close asked for during a stage, or while ELPs run, is refused and
 * retried from TimerTick. Shutdown saves, frees the internals and arms the exit deadline.
 */
#include "app/Session.h"

#include "app/AppPaths.h"
#include "app/AppStateWords.h"
#include "app/CommandLine.h"
#include "app/ConfigFile.h"
#include "app/ExitDeadline.h"
#include "app/FileTypes.h"
#include "app/ImagesPack.h"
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
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>

namespace {

// Nobody answers a dialog once a signal ends the run: each open one is cancelled, so that what
// waits on it (a start-up stage, a question) goes on and the close can follow.
void CancelDialogs() {
    // Only visible modal dialogs are rejected, so each blocked exec() returns as cancelled; other
    // windows stay open.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible() && dialog->isModal())
            dialog->reject();
}

// Relative to the application folder; Stage1 resolves it, and ApplyConfig replaces it only when
// the configuration names a guide.
const QString kDefaultUserGuide = QStringLiteral("doc/ug/_ug_main.html");

// Calls a hook that another part of the shell may have filled.
template <class Hook, class... Args>
void Call(const Hook& hook, Args&&... args) {
    // An empty std::function is skipped, so a slot that nothing has filled leaves its step out
    // without error.
    if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace

TAppSession::TAppSession(TMainShell& shell, T_Frm_Main& window, TSessionOptions options)
    : shell_(shell), window_(window), options_(std::move(options)) {
    // Each empty option gets the program's default here, so the rest of the session reads options_
    // without checks.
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

// Covers a session destroyed without Shutdown; after FreeInternals, processor_ is null, so this
// second call does nothing.
TAppSession::~TAppSession() { UninstallResolvers(); }

// Plain concatenation: SettingsDir must end with a separator, as the screenshot tool's value does.
QString TAppSession::ConfigFileName() const { return options_.SettingsDir + QStringLiteral("Velmora.vif"); }

QString TAppSession::DesktopFileName() const { return options_.SettingsDir + QStringLiteral("Velmora.dsk"); }

qint64 TAppSession::Now() const { return options_.Clock(); }

void TAppSession::Guarded(const std::function<void()>& step) {
    // Only std::exception is caught: its text is shown as an error and the caller continues with
    // its next step.
    try {
        step();
    } catch (const std::exception& error) {
        shell_.ShowMsg(etError, ErrorText(error));
    }
}

TdmNotThemed_& TAppSession::Module() const {
    TdmNotThemed_* module = TdmNotThemed_::Instance();
    // Throws rather than returning null, so a step that needs the module fails inside Guarded or
    // the caller's own catch.
    if (!module) throw EComponentError(QStringLiteral("The session needs the shell's data module"));
    return *module;
}

void TAppSession::BuildInternals() {
    // Controls that a read creates wait under a hidden panel of the main window until they get
    // their real parent.
    auto& controlHooks = TkvCustomRTTIPrcssr::ControlHooks();
    // Each call makes a new hidden panel, owned by `owner` and placed on the main window.
    controlHooks.CreateHiddenParent = [this](TComponent* owner) -> TComponent* {
        auto* holder = new TPanel(owner);
        holder->SetVisible(false);
        holder->SetParent(&shell_.Window());
        return holder;
    };
    controlHooks.ParentIfControl = [](TComponent* component, TComponent* parent) {
        auto* control = dynamic_cast<TControl*>(component);
        auto* holder = dynamic_cast<TControl*>(parent);
        // Nothing happens unless both the component and the holder are controls.
        if (control && holder) control->SetParent(holder);
    };
    processor_ = std::make_unique<TkvRTTIPrcssr>();
    // Input to designed components is the current graph's to judge.
    designer_ = std::make_unique<TkvMiniDsgnrEng>();
    designer_->SetForm(&shell_.Window());
    designer_->OnDesignMsg = [this](TControl* control, QEvent* event) {
        TkvGE* graph = shell_.CurrentGraph();
        // Without a current graph, the event counts as not handled.
        return graph ? graph->HandleComponentMessage(control, event) : false;
    };
    processor_->OnReader_Error.Code = [this](const QVariantList& args) {
        // A reader error becomes a warning built from the second argument, and the reader gets
        // true back.
        shell_.ShowMsg(etWarning, args.value(1).toString());
        return QVariant(true);
    };
    // Names met while a graph is read resolve inside that graph.
    StartMainFinder([](TComponent* graph, const QString& name) -> TComponent* {
        // Only TkvCustomGE graphs resolve names; for anything else the lookup gives nullptr.
        auto* ge = dynamic_cast<TkvCustomGE*>(graph);
        return ge ? ge->FindObjectByName(name) : nullptr;
    });
    imagesPack_ = std::make_unique<TkvImageList>();
    imagesPack_->SetStoreDataToStream(false);
    // Runs last and guarded: if the logic server fails, stage 1 still goes on, and lsi_ may exist
    // without being initialised.
    Guarded([this] { StartEngine(); });
}

void TAppSession::StartEngine() {
    lsi_ = std::make_unique<TkvAmziLSI>();
    if (Hooks().AttachConsole) Hooks().AttachConsole(window_, *lsi_);
    const QString library = ResolveAppPath(QStringLiteral("vllib.blm"));
    // getOR(0, Name, Obj) finds the main window's own components.
    lsi_->OnFindAppComponent = [this](const QString& name) { return shell_.Window().FindComponent(name); };
    // The engine is initialised before the interface, both with the same resolved library path.
    lsi_->LSEngine().Init(library);
    lsi_->Init(library);
}

void TAppSession::FreeInternals() {
    // Resolvers go first, while processor_ still exists to gate UninstallResolvers. The graphs let
    // go of the designer before it is freed, and the engine closes before lsi_ is destroyed.
    UninstallResolvers();
    processor_.reset();
    if (Hooks().ReleaseDesigner) Guarded([this] { Hooks().ReleaseDesigner(window_); });
    designer_.reset();
    if (lsi_) Guarded([this] { lsi_->LSEngine().Close(); });
    lsi_.reset();
    imagesPack_.reset();
}

void TAppSession::UninstallResolvers() {
    // processor_ is the marker for what BuildInternals installed; a null processor_ means there is
    // nothing to remove.
    if (!processor_) return;
    StopMainFinder();
    TkvCustomRTTIPrcssr::ControlHooks() = {};
}

void TAppSession::Stage1() {
    // asStarting makes a second call return at once; Stage2 clears it when it ends.
    if (shell_.StateWords().HasAppState(asStarting)) return;
    stageRunning_ = true;
    shell_.StateWords().IncludeAppState(asStarting);
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    QGuiApplication::setDesktopFileName(QStringLiteral("velmora"));

    splash_ = std::make_unique<TFrm_Logo>();
    // Runs on any exit, including an exception, so the splash closes and CloseQuery stops
    // deferring.
    const auto endOfStage = qScopeGuard([this] {
        splash_.reset();
        stageRunning_ = false;
    });
    splash_->Show();

    BuildInternals();
    Call(Hooks().PrepareDocuments, window_);

    int line = splash_->AddLine(QStringLiteral("Initialization of internal variables..."));
    shell_.SetTimerInterval(kTimerMs);
    Call(Hooks().PrepareMotivationWindow, window_);
    Call(Hooks().PrepareLocalizer, window_);
    UserGuideFileName = ResolveAppPath(kDefaultUserGuide);

    const qint64 t0 = Now();
    // The gauge moves 0, 33, 67 across the stages; KeepSplash fills the rest.
    splash_->SetGaugeRange(0, 100);
    splash_->SetGaugePosition(0);
    OpenEventLog();
    splash_->FinishLine(line, shell_.AppMsg(TAppMsg::Msg_OK));
    splash_->SetGaugePosition(33);

    line = splash_->AddLine(QStringLiteral("Loading application congiguration..."));
    ReadConfig();
    // Runs after ReadConfig, so the command line acts on the state that the configuration set.
    shell_.StateWords().ApplyCommandLine(options_.Arguments);
    splash_->FinishLine(line, shell_.AppMsg(TAppMsg::Msg_OK));
    splash_->SetGaugePosition(67);

    // t0 was taken after the internals were built, so the splash wait counts from there.
    KeepSplash(t0);
    shell_.StateWords().IncludeAppState(asInitialized);
}

void TAppSession::OpenEventLog() {
    TkvEventLog* log = Module().kvEvntLg_Log;
    log->SetFileName(EventLogFileName(options_.SettingsDir));
    // If the log fails to open, the error is shown and the start message is still sent.
    Guarded([log] { log->Open(); });
    shell_.ShowMsg(etInfo, shell_.AppMsg(TAppMsg::yMsg_STARTSESSION));
}

void TAppSession::ReadConfig() {
    const QString file = ConfigFileName();
    // A first run has no configuration yet: the defaults stay without a word.
    if (!QFileInfo(file).isFile()) return;
    // The returned line lets EndStep mark this same step OK or Errors.
    const int line = shell_.BeginFileStep(TAppMsg::Msg_FileLoading, TAppMsg::Term_Ini, file);
    try {
        ApplyConfig(ReadAppConfig(Module().XMLDoc_G, file));
        shell_.EndStep(line, TStepOutcome::OK);
    } catch (const std::exception& error) {
        shell_.EndStep(line, TStepOutcome::Errors);
        shell_.ShowMsg(etError, ErrorText(error));
    }
}

void TAppSession::ApplyConfig(const TAppConfig& config) {
    shell_.StateWords().SetAppJobMode(config.AppJobMode);
    // The theme path is always resolved, even when empty. The project name stays as stored until
    // OpenLastSession resolves it. Append skips duplicates, open graphs and entries beyond
    // kCapacity.
    ThemeFileName = ResolveAppPath(config.ThemeFileName);
    if (!config.UserGuideFileName.isEmpty()) UserGuideFileName = ResolveAppPath(config.UserGuideFileName);
    ProjectFileName = config.ProjectFileName;
    for (const QString& url : config.ReopenURLs) reopenList_.Append(url);
}

void TAppSession::KeepSplash(qint64 t0) {
    // Example: SplashWaitMs 5000, gauge at 67 of 100, so steps is 33 and each pass waits about
    // 5000/33 = 151 ms, one gauge point per pass. Once the gauge reaches 100, steps is 1 and a
    // pass waits out the rest. A wait of 0 skips the loop.
    const qint64 end = t0 + options_.SplashWaitMs;
    for (qint64 now = Now(); now < end; now = Now()) {
        // The passes are spread so that the gauge fills as the wait ends.
        const qint64 steps = std::max(1, splash_->GaugeMax() - splash_->GaugePosition());
        // The 10 ms floor limits how often the loop turns; the cap at end - now stops the last
        // pass from overshooting.
        const int pass = static_cast<int>(std::min(std::max<qint64>((end - now) / steps, 10), end - now));
        // A local event loop keeps events processed while the splash waits.
        QEventLoop wait;
        QTimer::singleShot(pass, &wait, &QEventLoop::quit);
        wait.exec();
        splash_->SetGaugePosition(splash_->GaugePosition() + 1);
    }
}

void TAppSession::Stage2() {
    // No asStarting check here, unlike Stage1, so each call repeats the whole stage.
    stageRunning_ = true;
    const auto endOfStage = qScopeGuard([this] { stageRunning_ = false; });

    ReadImagesPack();
    Call(Hooks().RebuildReopenMenu, window_);
    bool desktopRead = false;
    if (Hooks().ReadDesktop) Guarded([&] { desktopRead = Hooks().ReadDesktop(window_, DesktopFileName()); });
    // Default bounds apply when there is no desktop hook or the desktop read fails.
    if (!desktopRead) shell_.Window().SetBounds(25, 25, 823, 593);
    if (Hooks().ReadPropertyDescriptors)
        Guarded([this] { Hooks().ReadPropertyDescriptors(window_, AppDirectory() + QStringLiteral("Velmora.vpd")); });
    Guarded([this] { RegisterFileTypes(options_.DataHome, options_.ProgramPath, options_.SystemDataDirs); });

    // Clears asStarting even on an exception. Until then, Shutdown skips saving the desktop and
    // configuration and closing the project.
    const auto started = qScopeGuard([this] { shell_.StateWords().ExcludeAppState(asStarting); });
    // One guard for the whole group: an error in one step skips the steps after it.
    Guarded([this] {
        if (!shell_.StateWords().HasAppState(asThemeLoaded)) Call(Hooks().CreateTrayIcon, window_);
        Call(Hooks().ReadObjectsPack, window_, AppDirectory() + QStringLiteral("Velmora.vop"));
        OpenLastSession();
        Call(Hooks().OfferRecovery, window_);
        Call(Hooks().FocusQueryBox, window_);
    });
    // Deferred to the event loop, so OnStarted runs after Stage2 has returned; the window is the
    // timer's context.
    if (options_.OnStarted) QTimer::singleShot(0, &shell_.Window(), [this] { options_.OnStarted(window_); });
}

void TAppSession::ReadImagesPack() {
    TdmNotThemed_& module = Module();
    const QString file = AppDirectory() + QStringLiteral("Velmora.vip");
    const QString kind = shell_.AppMsg(TAppMsg::Term_Images) + QStringLiteral("-pack ");
    const int line = shell_.ShowMsg(etProcess, Format(shell_.AppMsg(TAppMsg::Msg_FileLoading), {kind, file}));
    bool read = false;
    try {
        // read is false when the file gives nothing without throwing; on an exception the pack is
        // cleared first. Either way the defaults are filled, and the box is always rebuilt.
        read = ReadImagesPackFile(module.XMLDoc_G, file, *imagesPack_);
        shell_.EndStep(line, TStepOutcome::OK);
    } catch (const std::exception& error) {
        // The defaults stand in for a pack that cannot be read.
        shell_.EndStep(line, TStepOutcome::Errors);
        shell_.ShowMsg(etError, ErrorText(error));
        imagesPack_->Clear();
    }
    if (!read) FillDefaultImagesPack(*module.ImgLst_IPBox_NS, *imagesPack_);
    RebuildIPBox(*module.ImgLst_IPBox_NS, *imagesPack_);
}

void TAppSession::OpenLastSession() {
    ProjectFileName = ResolveAppPath(ProjectFileName);
    // With no argument, the configured project opens. With "x.vpr" (any letter case), the old
    // project is pushed onto the Reopen list and x.vpr becomes the project. Any other file clears
    // the project.
    const QString argument = CommandLineFile(options_.Arguments);
    if (argument.isEmpty()) {
        if (!ProjectFileName.isEmpty()) Call(Hooks().OpenProject, window_, ProjectFileName);
        return;
    }
    const QString file = QFileInfo(argument).absoluteFilePath();
    if (LowerPath(QFileInfo(file).suffix()) == QLatin1String("vpr")) {
        if (!ProjectFileName.isEmpty()) {
            reopenList_.Push(ProjectFileName);
            Call(Hooks().RebuildReopenMenu, window_);
        }
        ProjectFileName = file;
    } else {
        ProjectFileName.clear();
    }
    Call(Hooks().OpenFile, window_, file);
}

void TAppSession::LoadStartupTheme() {
    if (!ThemeFileName.isEmpty() && shell_.StateWords().HasAppJobMode(ajmAutoloadTheme))
        Call(Hooks().LoadTheme, window_, ThemeFileName);
}

bool TAppSession::CloseQuery() {
    // Events are processed first, so a flag set by a pending event is seen below.
    QCoreApplication::processEvents();
    // A start-up stage is never torn down half-way: the close waits for the timer.
    if (stageRunning_) {
        closePending_ = true;
        return false;
    }
    if (Hooks().AnyELPRunning && Hooks().AnyELPRunning(window_)) {
        if (Hooks().FinishELPs) Hooks().FinishELPs(window_);
        // Trace: the first refused close records the time and speeds the timer to 200 ms; ticks
        // retry the close. After 1000 ms it goes on even if ELPs still run.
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
    // A close by signal, or one with no question hook, is allowed without asking.
    return closingBySignal_ || !Hooks().QuerySaveChanges || Hooks().QuerySaveChanges(window_);
}

void TAppSession::TimerTick() {
    if (Hooks().RetryPendingGraphClose) Hooks().RetryPendingGraphClose(window_);
    if (Hooks().WriteRecoveryCopies) Guarded([this] { Hooks().WriteRecoveryCopies(window_, false); });
    // The hooks run on every tick; only a refused close sets closePending_, and the flag is
    // cleared before the retry.
    if (!closePending_) return;
    closePending_ = false;
    shell_.Window().Close();
}

void TAppSession::Shutdown() {
    shell_.StateWords().IncludeAppState(asClosing);
    shell_.EnableTimer(false);
    QCoreApplication::processEvents();
    // A shutdown before Stage2 has finished skips saving and closing the project and only frees
    // the internals.
    if (!shell_.StateWords().HasAppState(asStarting)) {
        if (Hooks().SaveDesktop) Guarded([this] { Hooks().SaveDesktop(window_, DesktopFileName()); });
        WriteConfig();
        if (Hooks().CloseProject) Guarded([this] { Hooks().CloseProject(window_); });
    }
    FreeInternals();
    shell_.ShowMsg(etInfo, shell_.AppMsg(TAppMsg::yMsg_STOPSESSION));
    if (TkvEventLog* log = Module().kvEvntLg_Log) Guarded([log] { log->Close(); });
    // Armed last, after the log is closed; only the session's end, as when the event loop returns,
    // comes before it.
    exitDeadline_ = std::make_unique<TExitDeadline>(std::chrono::milliseconds(kExitDeadlineMs), 0);
}

void TAppSession::WriteConfig() {
    const QString file = ConfigFileName();
    const int line = shell_.BeginFileStep(TAppMsg::Msg_FileSaving, TAppMsg::Term_Ini, file);
    try {
        TAppConfig config;
        config.AppJobMode = shell_.StateWords().AppJobMode();
        // Paths are stored relative to the application folder where possible; ApplyConfig and
        // OpenLastSession resolve them again on the next run.
        config.ThemeFileName = MakeAppRelative(ThemeFileName);
        config.UserGuideFileName = MakeAppRelative(UserGuideFileName);
        config.ProjectFileName = MakeAppRelative(ProjectFileName);
        config.ReopenURLs = reopenList_.Entries();
        WriteAppConfig(Module().XMLDoc_G, file, config);
        shell_.EndStep(line, TStepOutcome::OK);
    } catch (const std::exception& error) {
        shell_.EndStep(line, TStepOutcome::Errors);
        const QString text = Format(shell_.AppMsg(TAppMsg::Msg_CantWriteToFile), {file});
        // The short text is the shown message; the second text adds the exception's detail.
        shell_.ShowMsg(etError, text, text + QStringLiteral(": ") + ErrorText(error));
    }
}
