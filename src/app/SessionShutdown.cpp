#include "app/Session.h"

#include "app/ConfigFile.h"
#include "app/ExitDeadline.h"
#include "app/MainForm.h"
#include "app/NotThemedModule.h"
#include "controls/Application.h"
#include "controls/Timer.h"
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
    if (Hooks().AnyELPRunning && Hooks().AnyELPRunning(main_)) {
        if (Hooks().FinishELPs) Hooks().FinishELPs(main_);
        if (closeWaitStart_ < 0) {
            closeWaitStart_ = Now();
            main_.Tmr_G->SetInterval(kTimerWhileClosingMs);
        }
        if (Now() - closeWaitStart_ < kELPGraceMs) {
            closePending_ = true;
            return false;
        }
    }
    main_.Tmr_G->SetInterval(kTimerMs);
    closeWaitStart_ = -1;
    return closingBySignal_ || !Hooks().QuerySaveChanges || Hooks().QuerySaveChanges(main_);
}

void TAppSession::TimerTick() {
    if (Hooks().RetryPendingGraphClose) Hooks().RetryPendingGraphClose(main_);
    if (Hooks().WriteRecoveryCopies) Guarded([this] { Hooks().WriteRecoveryCopies(main_, false); });
    if (!closePending_) return;
    closePending_ = false;
    main_.Close();
}

void TAppSession::Shutdown() {
    main_.IncludeAppState(asClosing);
    main_.Tmr_G->SetEnabled(false);
    QCoreApplication::processEvents();
    if (!main_.HasAppState(asStarting)) {
        if (Hooks().SaveDesktop) Guarded([this] { Hooks().SaveDesktop(main_, DesktopFileName()); });
        WriteConfig();
        if (Hooks().CloseProject) Guarded([this] { Hooks().CloseProject(main_); });
    }
    FreeInternals();
    main_.ShowMsg(etInfo, main_.AppMsg(TAppMsg::yMsg_STOPSESSION));
    if (TkvEventLog* log = Module().kvEvntLg_Log) Guarded([log] { log->Close(); });
    exitDeadline_ = std::make_unique<TExitDeadline>(std::chrono::milliseconds(kExitDeadlineMs), 0);
}

void TAppSession::WriteConfig() {
    const QString file = ConfigFileName();
    const int line = main_.BeginFileStep(TAppMsg::Msg_FileSaving, TAppMsg::Term_Ini, file);
    try {
        TAppConfig config;
        config.AppJobMode = main_.AppJobMode();
        config.ThemeFileName = MakeAppRelative(ThemeFileName);
        config.UserGuideFileName = MakeAppRelative(UserGuideFileName);
        config.ProjectFileName = MakeAppRelative(ProjectFileName);
        config.ReopenURLs = reopenList_.Entries();
        WriteAppConfig(Module().XMLDoc_G, file, config);
        main_.EndStep(line, TStepOutcome::OK);
    } catch (const std::exception& error) {
        main_.EndStep(line, TStepOutcome::Errors);
        const QString text = Format(main_.AppMsg(TAppMsg::Msg_CantWriteToFile), {file});
        main_.ShowMsg(etError, text, text + QStringLiteral(": ") + ErrorText(error));
    }
}
