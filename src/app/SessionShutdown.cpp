/*
 * Defines TAppSession's close query, timer tick, shutdown and configuration write. The close query
 * defers while a stage runs or ELPs run, and the timer retries the deferred close. Shutdown then
 * saves the desktop and configuration, frees the internals and arms the exit deadline.
 */
#include "app/Session.h"

#include "app/ConfigFile.h"
#include "app/ExitDeadline.h"
#include "app/MainShell.h"
#include "app/NotThemedModule.h"
#include "controls/Form.h"
#include "kernel/Format.h"
#include "kernel/StoredPaths.h"
#include "services/EventLog.h"

#include <QCoreApplication>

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
        // Grace is counted from the first refusal: with 200 ms ticks, about five retries happen
        // before the close proceeds.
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
    // asStarting still set means Stage2 never finished, so nothing is saved.
    if (!shell_.HasAppState(asStarting)) {
        if (Hooks().SaveDesktop) Guarded([this] { Hooks().SaveDesktop(window_, DesktopFileName()); });
        WriteConfig();
        if (Hooks().CloseProject) Guarded([this] { Hooks().CloseProject(window_); });
    }
    FreeInternals();
    shell_.ShowMsg(etInfo, shell_.AppMsg(TAppMsg::yMsg_STOPSESSION));
    if (TkvEventLog* log = Module().kvEvntLg_Log) Guarded([log] { log->Close(); });
    // Arms the deadline that ends the process within kExitDeadlineMs.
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
        // Entries are stored as the list holds them, most recent first.
        config.ReopenURLs = reopenList_.Entries();
        WriteAppConfig(Module().XMLDoc_G, file, config);
        shell_.EndStep(line, TStepOutcome::OK);
    } catch (const std::exception& error) {
        shell_.EndStep(line, TStepOutcome::Errors);
        const QString text = Format(shell_.AppMsg(TAppMsg::Msg_CantWriteToFile), {file});
        shell_.ShowMsg(etError, text, text + QStringLiteral(": ") + ErrorText(error));
    }
}
