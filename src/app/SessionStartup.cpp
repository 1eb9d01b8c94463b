/*
 * Runs the application's start-up in two stages. Stage1 shows the splash window, opens the event
 * log, reads the configuration and applies the command line, then holds the splash while its gauge
 * fills; the splash is destroyed when the stage leaves. Stage2 reads the images pack, the desktop
 * layout and the property descriptors, registers the file types and opens the last session or the
 * file named on the command line. The asStarting state that Stage1 sets lasts until Stage2 ends.
 * The work of other parts arrives through hooks, any of which may be empty.
 */
#include "app/Session.h"

#include "app/CommandLine.h"
#include "app/ConfigFile.h"
#include "app/FileTypes.h"
#include "app/ImagesPack.h"
#include "app/MainShell.h"
#include "app/NotThemedModule.h"
#include "app/SplashForm.h"
#include "controls/Form.h"
#include "graph/ImageList.h"
#include "kernel/Format.h"
#include "kernel/StoredPaths.h"
#include "services/EventLog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>

namespace {

// Resolved against the application's path; a configuration that names a user guide replaces it.
const QString kDefaultUserGuide = QStringLiteral("doc/ug/_ug_main.html");

// Calls a hook that another part of the shell may have filled.
template <class Hook, class... Args>
void Call(const Hook& hook, Args&&... args) {
    // An empty hook is skipped, so each stage goes on whether or not that part filled it.
    if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace

void TAppSession::Stage1() {
    // Stage1 returns at once while asStarting is set, and that state is only cleared at the end of
    // Stage2.
    if (shell_.HasAppState(asStarting)) return;
    stageRunning_ = true;
    shell_.IncludeAppState(asStarting);
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    QGuiApplication::setDesktopFileName(QStringLiteral("velmora"));

    splash_ = std::make_unique<TFrm_Logo>();
    // Runs on every exit, also when a step throws: the splash closes and stageRunning_ drops,
    // while asInitialized is then never set.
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

    // The splash's least showing time counts from here, so the time spent on the log and the
    // configuration is part of it.
    const qint64 t0 = Now();
    splash_->SetGaugeRange(0, 100);
    splash_->SetGaugePosition(0);
    OpenEventLog();
    splash_->FinishLine(line, shell_.AppMsg(TAppMsg::Msg_OK));
    // The gauge stands at a third after the log and at two thirds after the configuration;
    // KeepSplash moves it on from there.
    splash_->SetGaugePosition(33);

    line = splash_->AddLine(QStringLiteral("Loading application congiguration..."));
    ReadConfig();
    // Applied after the configuration, so the command line comes last.
    shell_.ApplyCommandLine(options_.Arguments);
    splash_->FinishLine(line, shell_.AppMsg(TAppMsg::Msg_OK));
    splash_->SetGaugePosition(67);

    KeepSplash(t0);
    shell_.IncludeAppState(asInitialized);
}

void TAppSession::OpenEventLog() {
    TkvEventLog* log = Module().kvEvntLg_Log;
    log->SetFileName(EventLogFileName(options_.SettingsDir));
    Guarded([log] { log->Open(); });
    shell_.ShowMsg(etInfo, shell_.AppMsg(TAppMsg::yMsg_STARTSESSION));
}

void TAppSession::ReadConfig() {
    const QString file = ConfigFileName();
    // A first run has no configuration yet: the defaults stay without a word.
    if (!QFileInfo(file).isFile()) return;
    const int line = shell_.BeginFileStep(TAppMsg::Msg_FileLoading, TAppMsg::Term_Ini, file);
    try {
        ApplyConfig(ReadAppConfig(Module().XMLDoc_G, file));
        shell_.EndStep(line, TStepOutcome::OK);
    } catch (const std::exception& error) {
        // A failure in reading or applying marks the step with Errors and shows the message;
        // start-up goes on instead of stopping.
        shell_.EndStep(line, TStepOutcome::Errors);
        shell_.ShowMsg(etError, ErrorText(error));
    }
}

void TAppSession::ApplyConfig(const TAppConfig& config) {
    shell_.SetAppJobMode(config.AppJobMode);
    ThemeFileName = ResolveAppPath(config.ThemeFileName);
    // An empty name keeps the default guide set in Stage1, while the theme name above is replaced
    // whatever the configuration holds.
    if (!config.UserGuideFileName.isEmpty()) UserGuideFileName = ResolveAppPath(config.UserGuideFileName);
    // Kept as written; OpenLastSession resolves it against the application's path.
    ProjectFileName = config.ProjectFileName;
    // Added after any entries already in the list, in the configuration's order.
    for (const QString& url : config.ReopenURLs) reopenList_.Append(url);
}

void TAppSession::KeepSplash(qint64 t0) {
    const qint64 end = t0 + options_.SplashWaitMs;
    for (qint64 now = Now(); now < end; now = Now()) {
        // The passes are spread so that the gauge fills as the wait ends.
        const qint64 steps = std::max(1, splash_->GaugeMax() - splash_->GaugePosition());
        // Each pass lasts the time left divided by the gauge steps left, at least 10 ms and never
        // past the end: with 1800 ms left and the gauge at 67 of 100, 1800 / 33 gives 54 ms; with
        // 5 ms left, the 10 ms floor is cut down to 5.
        const int pass = static_cast<int>(std::min(std::max<qint64>((end - now) / steps, 10), end - now));
        // A local event loop keeps the splash painting while it waits.
        QEventLoop wait;
        QTimer::singleShot(pass, &wait, &QEventLoop::quit);
        wait.exec();
        splash_->SetGaugePosition(splash_->GaugePosition() + 1);
    }
}

void TAppSession::Stage2() {
    stageRunning_ = true;
    const auto endOfStage = qScopeGuard([this] { stageRunning_ = false; });

    ReadImagesPack();
    Call(Hooks().RebuildReopenMenu, window_);
    bool desktopRead = false;
    // desktopRead stays false when the hook is empty, answers false or does not finish, and the
    // window then takes fixed bounds.
    if (Hooks().ReadDesktop) Guarded([&] { desktopRead = Hooks().ReadDesktop(window_, DesktopFileName()); });
    if (!desktopRead) shell_.Window().SetBounds(25, 25, 823, 593);
    if (Hooks().ReadPropertyDescriptors)
        Guarded([this] { Hooks().ReadPropertyDescriptors(window_, AppDirectory() + QStringLiteral("Velmora.vpd")); });
    Guarded([this] { RegisterFileTypes(options_.DataHome, options_.ProgramPath, options_.SystemDataDirs); });

    // Declared after endOfStage, so asStarting is cleared first on leaving, whether or not the
    // block below completes.
    const auto started = qScopeGuard([this] { shell_.ExcludeAppState(asStarting); });
    Guarded([this] {
        // The tray icon is only created here while no theme has been loaded.
        if (!shell_.HasAppState(asThemeLoaded)) Call(Hooks().CreateTrayIcon, window_);
        Call(Hooks().ReadObjectsPack, window_, AppDirectory() + QStringLiteral("Velmora.vop"));
        OpenLastSession();
        Call(Hooks().OfferRecovery, window_);
        Call(Hooks().FocusQueryBox, window_);
    });
    // Posted with the main window as context, so OnStarted runs from the event loop after Stage2
    // has returned, and not at all if the window is gone by then.
    if (options_.OnStarted) QTimer::singleShot(0, &shell_.Window(), [this] { options_.OnStarted(window_); });
}

void TAppSession::ReadImagesPack() {
    TdmNotThemed_& module = Module();
    const QString file = AppDirectory() + QStringLiteral("Velmora.vip");
    const QString kind = shell_.AppMsg(TAppMsg::Term_Images) + QStringLiteral("-pack ");
    const int line = shell_.ShowMsg(etProcess, Format(shell_.AppMsg(TAppMsg::Msg_FileLoading), {kind, file}));
    bool read = false;
    try {
        read = ReadImagesPackFile(module.XMLDoc_G, file, *imagesPack_);
        shell_.EndStep(line, TStepOutcome::OK);
    } catch (const std::exception& error) {
        // The defaults stand in for a pack that cannot be read.
        shell_.EndStep(line, TStepOutcome::Errors);
        shell_.ShowMsg(etError, ErrorText(error));
        // Cleared before the defaults are filled, so nothing of a half-read pack stays.
        imagesPack_->Clear();
    }
    // Also reached when the read ends without an error but answers false.
    if (!read) FillDefaultImagesPack(*module.ImgLst_IPBox_NS, *imagesPack_);
    // The image list is rebuilt from whichever pack resulted.
    RebuildIPBox(*module.ImgLst_IPBox_NS, *imagesPack_);
}

void TAppSession::OpenLastSession() {
    ProjectFileName = ResolveAppPath(ProjectFileName);
    const QString argument = CommandLineFile(options_.Arguments);
    // Without a file argument, the project of the last session is reopened if one is known.
    if (argument.isEmpty()) {
        if (!ProjectFileName.isEmpty()) Call(Hooks().OpenProject, window_, ProjectFileName);
        return;
    }
    const QString file = QFileInfo(argument).absoluteFilePath();
    // A project file replaces the current project, which goes onto the reopen list first; any
    // other file leaves no current project.
    if (LowerPath(QFileInfo(file).suffix()) == QLatin1String("vpr")) {
        if (!ProjectFileName.isEmpty()) {
            reopenList_.Push(ProjectFileName);
            Call(Hooks().RebuildReopenMenu, window_);
        }
        ProjectFileName = file;
    } else {
        ProjectFileName.clear();
    }
    // Both kinds of file open through the same hook.
    Call(Hooks().OpenFile, window_, file);
}

void TAppSession::LoadStartupTheme() {
    // Nothing loads without a theme name and the autoload job mode.
    if (!ThemeFileName.isEmpty() && shell_.HasAppJobMode(ajmAutoloadTheme))
        Call(Hooks().LoadTheme, window_, ThemeFileName);
}
