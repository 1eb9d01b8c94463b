#pragma once

#include "app/FileTypes.h"
#include "app/ReopenList.h"
#include "app/SessionHooks.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct TAppConfig;
class TFrm_Logo;
class TdmNotThemed_;
class TExitDeadline;
class TTerminationSignals;
class TkvAmziLSI;
class TkvImageList;
class TkvMiniDsgnrEng;
class TMainShell;
class TkvRTTIPrcssr;

// How a run is started; tests replace the folders, the clock and the splash's wait.
struct TSessionOptions {
    // The command line without the program.
    QStringList Arguments;
    // Where Velmora.vif, Velmora.dsk and the event log live; empty: SettingsDirectory().
    QString SettingsDir;
    // Where the file types are registered; empty: DesktopDataHome().
    QString DataHome;
    // Where an installed package's registration of the file types is looked for.
    QStringList SystemDataDirs = ::SystemDataDirs();
    // The program registered as the handler of the file types; empty: this program.
    QString ProgramPath;
    // The splash stays at least this long after start-up began.
    int SplashWaitMs = 5000;
    // Milliseconds since some fixed moment; empty: the program's millisecond counter.
    std::function<qint64()> Clock;
    // Whether SIGTERM and SIGINT close the main window.
    bool RouteTerminationSignals = true;
    // Runs from the event loop once start-up has ended, when the window is the user's.
    std::function<void(T_Frm_Main&)> OnStarted;
    TSessionHooks Hooks;
};

// The main window's session: the internal objects that live for the whole run, the session data,
// and the steps of start-up (stage 1 at the window's creation, stage 2 at its first activation),
// of the close query and of shutdown.
class TAppSession {
public:
    // Closing waits this long for running ELPs to finish.
    static constexpr qint64 kELPGraceMs = 1000;
    static constexpr int kTimerMs = 1000;
    static constexpr int kTimerWhileClosingMs = 200;
    // The process ends at the latest this long after shutdown has run.
    static constexpr int kExitDeadlineMs = 5000;

    // The session asks `shell` and hands `window`, the same main window, to the hooks.
    TAppSession(TMainShell& shell, T_Frm_Main& window, TSessionOptions options);
    ~TAppSession();
    TAppSession(const TAppSession&) = delete;
    TAppSession& operator=(const TAppSession&) = delete;

    void Stage1();
    void Stage2();
    // Whether the main window may close now; a refused close is retried by the timer.
    bool CloseQuery();
    // Ends the run in order; once it has run, the process ends within kExitDeadlineMs unless the
    // session goes first, as it does when the event loop returns.
    void Shutdown();
    // Loads the theme of the configuration file when the job mode asks for it.
    void LoadStartupTheme();
    // A tick of the main window's timer: retries the pending closes.
    void TimerTick();

    // ---- internal objects (nullptr before stage 1 and after shutdown)
    TkvRTTIPrcssr* PropProcessor() const { return processor_.get(); }
    // The designer of the components of graphs in design mode.
    TkvMiniDsgnrEng* MiniDesigner() const { return designer_.get(); }
    // The images pack offered to every graph.
    TkvImageList* ImagesPack() const { return imagesPack_.get(); }
    TkvAmziLSI* LSI() const { return lsi_.get(); }
    TReopenList& ReopenList() { return reopenList_; }

    // ---- session data; paths are resolved
    QString ProjectFileName;
    QString ThemeFileName;
    QString UserGuideFileName;

    QString ConfigFileName() const;
    QString DesktopFileName() const;
    bool ClosePending() const { return closePending_; }

private:
    const TSessionHooks& Hooks() const { return options_.Hooks; }
    // The shell's data module; raises when there is none.
    TdmNotThemed_& Module() const;
    qint64 Now() const;
    // Runs a step; its error becomes an error message and the sequence goes on.
    void Guarded(const std::function<void()>& step);
    void BuildInternals();
    void StartEngine();
    void OpenEventLog();
    void ReadConfig();
    void ApplyConfig(const TAppConfig& config);
    void WriteConfig();
    void KeepSplash(qint64 t0);
    void ReadImagesPack();
    void RegisterTheFileTypes();
    void OpenLastSession();
    void FreeInternals();
    // Lets go of what start-up installed outside the session (the name resolver, the hidden
    // parent of streamed controls).
    void UninstallResolvers();

    TMainShell& shell_;
    T_Frm_Main& window_;
    TSessionOptions options_;
    std::unique_ptr<TFrm_Logo> splash_;
    std::unique_ptr<TkvRTTIPrcssr> processor_;
    std::unique_ptr<TkvMiniDsgnrEng> designer_;
    std::unique_ptr<TkvImageList> imagesPack_;
    std::unique_ptr<TkvAmziLSI> lsi_;
    std::unique_ptr<TTerminationSignals> signals_;
    std::unique_ptr<TExitDeadline> exitDeadline_;
    TReopenList reopenList_;
    bool stageRunning_ = false;
    bool closePending_ = false;
    // A termination signal asked for the close: nothing is asked then.
    bool closingBySignal_ = false;
    qint64 closeWaitStart_ = -1;
};
