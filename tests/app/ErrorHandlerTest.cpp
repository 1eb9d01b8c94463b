/*
 * Checks four things: that an error escaping a slot is shown and logged without ending the
 * program, that the main window handles errors from its creation and releases the handler when
 * deleted, how command-line switches set job-mode bits, and where the event log file lives. The
 * first test runs the whole program through RunVelmora, with hooks at start-up, after the window
 * shows and at shutdown. The message clock and the log clock are fixed so that pane lines and log
 * file lines can be compared as plain text.
 */
#include "app/AppJobMode.h"
#include "app/AppStateWords.h"
#include "app/MainForm.h"
#include "app/MessageWindow.h"
#include "app/NotThemedModule.h"
#include "app/ProgramEntry.h"
#include "controls/Application.h"
#include "controls/RichEdit.h"
#include "kernel/Exceptions.h"
#include "MessageTestSupport.h"
#include "services/EventLog.h"
#include "FormParts.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// One run of the program whose start-up opens the event log on a fixed clock and whose
// shutdown closes it, with a session line at each end, as the shell's start-up does. While it
// runs, a slot fails with an error nobody catches.
TEST(ErrorHandlerTest, AFailingSlotLeavesTheProgramRunningAndTheErrorInTheLog) {
    struct Case {
        QStringList arguments;
        QString errorLine;  // what the message window shows for the error
    };
    // Without /d the pane shows only the time for the error, and with /s/d it shows the text as
    // well; the log file holds the text in both cases.
    const Case cases[] = {{{}, "09:15:02 "}, {{"/s/d"}, "09:15:02 Division by zero"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QTemporaryDir dir;
        const QString logFile = dir.filePath("velmora.log");
        // The expected log times are 09:15:02 plus the tick minus 1000, the tick at Open. So 1047
        // logs as 09:15:02:047, 5000 as 09:15:06:000 and 39118 as 09:15:40:118.
        qint64 tick = 1000;
        QStringList paneLines;
        QColor errorColor;

        TShellHooks hooks;
        hooks.Stage1 = [&](T_Frm_Main& main) {
            TkvEventLog* log = TdmNotThemed_::Instance()->kvEvntLg_Log;
            log->SetFileName(logFile);
            FixLogClock(*log, [&] { return tick; });
            main.Messages().Clock = [] { return QTime(9, 15, 2); };
            main.StateWords().ApplyCommandLine(c.arguments);
            log->Open();
            tick = 1047;
            main.ShowMsg(etInfo, main.AppMsg(TAppMsg::yMsg_STARTSESSION));
        };
        hooks.Shutdown = [&](T_Frm_Main& main) {
            tick = 39118;
            main.ShowMsg(etInfo, main.AppMsg(TAppMsg::yMsg_STOPSESSION));
            TdmNotThemed_::Instance()->kvEvntLg_Log->Close();
        };
        // Start-up processes pending events while it writes its messages; the script waits
        // for the first activation.
        hooks.Stage2 = [&](T_Frm_Main& shown) {
            QTimer::singleShot(0, [&, main = &shown] {
                tick = 5000;
                bool after = false;
                // The throwing slot is queued before the flag slot, which fires 1 ms later. By the
                // time the wait ends, the exception has been thrown and handled inside the event
                // loop.
                QTimer::singleShot(0, [] { throw EComponentError("Division by zero"); });
                QTimer::singleShot(1, [&] { after = true; });
                EXPECT_TRUE(QTest::qWaitFor([&] { return after; }));
                EXPECT_FALSE(TApplication::Instance()->Terminated());
                EXPECT_TRUE(main->isVisible());
                paneLines = PaneLines(*Part<TkvRichEdit>(*main, "RchEdt_Msgs"));
                // Index 1 is the error's pane line, which follows the start-session line at index
                // 0.
                errorColor = PaneColorAt(*Part<TkvRichEdit>(*main, "RchEdt_Msgs"), Part<TkvRichEdit>(*main, "RchEdt_Msgs")->LineStart(1));
                // Closing the window ends the run so that RunVelmora can return.
                main->Close();
            });
        };
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // Ends the program if it hangs; the isActive check below shows the watchdog never fired.
        QObject::connect(&watchdog, &QTimer::timeout, [] { TApplication::Instance()->Terminate(); });
        watchdog.start(20000);
        EXPECT_EQ(RunVelmora(hooks), 0);
        EXPECT_TRUE(watchdog.isActive());

        EXPECT_EQ(paneLines, QStringList({"09:15:02 START SESSION", c.errorLine}));
        EXPECT_EQ(errorColor, QColor(Qt::red));
        EXPECT_EQ(LogFileLines(logFile), QStringList({"D 09:15:02:047  i  START SESSION",
                                                      "D 09:15:06:000  e  Division by zero",
                                                      "D 09:15:40:118  i  STOP SESSION"}));
    }
}

TEST(ErrorHandlerTest, TheMainWindowHandlesErrorsFromItsCreationOnAndLetsGoWhenItGoes) {
    StartMainUnit();
    TApplication app;
    TShellHooks hooks;
    hooks.Stage1 = [&](T_Frm_Main& main) {
        main.Messages().Clock = [] { return QTime(9, 15, 2); };
        // /d lets the pane show the error's text, as the expected line checks.
        main.StateWords().ApplyCommandLine({"/d"});
        throw EComponentError("stage failed");
    };
    T_Frm_Main* main = CreateShellWindows(app, hooks);
    EXPECT_EQ(Part<TkvRichEdit>(*main, "RchEdt_Msgs")->Line(0), "09:15:02 stage failed");
    delete main;
    // Deleting the window must leave the application with no exception handler.
    EXPECT_FALSE(static_cast<bool>(app.OnException));
}

TEST(AppJobModeTest, OnlyTheFirstArgumentCarriesSwitches) {
    const TAppJobMode other = AppJobModeBit(ajmAutoloadTheme) | AppJobModeBit(ajmLocalizer);
    const TAppJobMode images = AppJobModeBit(ajmNoObjectImages);
    const TAppJobMode errors = AppJobModeBit(ajmShowExceptions);
    struct Case {
        QStringList arguments;
        TAppJobMode expected;
    };
    // "x/d/s" shows that switches are found anywhere inside the first argument, and "plant.vpr",
    // "/d" shows that later arguments are ignored.
    const Case cases[] = {
        {{}, other},
        {{"/s"}, other | images},
        {{"/d"}, other | errors},
        {{"x/d/s"}, other | images | errors},
        {{"/s/d", "plant.vpr"}, other | images | errors},
        {{"plant.vpr", "/d"}, other},
        {{"/S"}, other},  // switches are matched as written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // Switch bits already set are cleared when their switch is absent; other bits stay.
        EXPECT_EQ(ApplyCommandLineSwitches(other | images | errors, c.arguments), c.expected);
        // Starting with the switch bits set or clear gives the same result.
        EXPECT_EQ(ApplyCommandLineSwitches(other, c.arguments), c.expected);
    }
}

TEST(EventLogFileTest, IsTheProgramNameWithLogInTheApplicationFolder) {
    // The expected name is the test program's name, app_tests, followed by .log.
    EXPECT_EQ(EventLogFileName(QCoreApplication::applicationDirPath()),
              QDir(QCoreApplication::applicationDirPath()).filePath("app_tests.log"));
}

}  // namespace
