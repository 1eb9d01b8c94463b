/*
 * Runs the whole program through session options on temporary folders. The options cover the
 * settings file, the event log, the command-line arguments, the clocks and the start-up and close
 * hooks. Recording hooks replace file and project opening, so the tests check which of them
 * start-up calls. Each run goes through Run, which queues a script once stage 2 has ended and
 * guards it with a watchdog. After the run, the tests read the configuration file written at close
 * and the event log with times stripped. Some tests install the real document hooks, route
 * termination signals, or run the program in a child process.
 */
#include "app/AppStateWords.h"
#include "app/MainFormDocuments.h"
#include "app/MainForm.h"
#include "app/MessageWindow.h"
#include "app/NotThemedModule.h"
#include "app/ProgramEntry.h"
#include "app/RecoveryStore.h"
#include "app/MainWindowHooks.h"
#include "app/Session.h"
#include "controls/Application.h"
#include "controls/RichEdit.h"
#include "controls/Timer.h"
#include "graph/Graph.h"
#include "graph/ImageList.h"
#include "kernel/StoredPaths.h"
#include "logic/AmziLSI.h"
#include "logic/LSEngine.h"
#include "MessageTestSupport.h"
#include "TestPaths.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "FormParts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// Runs the real program with its session on temporary folders, with no splash wait, a fixed
// message clock, and the documents' hooks recording what start-up asks of them.
class SessionTest : public ::testing::Test {
protected:
    // The file types are registered once for all runs, so that the desktop's caches are
    // refreshed only once.
    static void SetUpTestSuite() { dataHome = std::make_unique<QTemporaryDir>(); }
    // The shared data folder is removed after the last test of the suite.
    static void TearDownTestSuite() { dataHome.reset(); }

    void SetUp() override {
        // Each test gets a fresh settings folder. The trailing slash matters because file names
        // are appended to it directly.
        options.SettingsDir = settings.path() + "/";
        options.DataHome = dataHome->path();
        options.SystemDataDirs = {};
        options.SplashWaitMs = 0;
        // Signal routing is off by default; the signal tests switch it on.
        options.RouteTerminationSignals = false;
        TSessionHooks& hooks = options.Hooks;
        // The fixed message clock, 09:15:02, and the fixed log clock make pane and log lines
        // predictable.
        hooks.PrepareDocuments = [](T_Frm_Main& main) {
            main.Messages().Clock = [] { return QTime(9, 15, 2); };
            FixLogClock(*TdmNotThemed_::Instance()->kvEvntLg_Log, [] { return qint64(0); });
        };
        // These hooks only record what start-up asks for, so no real file is opened and no theme
        // is loaded.
        hooks.OpenFile = [this](T_Frm_Main&, const QString& file) { calls << "open file " + file; };
        hooks.OpenProject = [this](T_Frm_Main&, const QString& file) { calls << "open project " + file; };
        hooks.RebuildReopenMenu = [this](T_Frm_Main&) { calls << "reopen menu"; };
        hooks.LoadTheme = [this](T_Frm_Main&, const QString& file) { calls << "theme " + file; };
    }

    // Runs the program; `script` acts once stage 2 has ended and must end the run.
    void Run(const std::function<void(T_Frm_Main&)>& script = [](T_Frm_Main& main) { main.Close(); }) {
        // The per-run hook goes into a copy, so `options` stays reusable across runs in one test.
        // The script is queued rather than called, so it runs from the event loop and not from
        // inside the hook.
        TSessionOptions run = options;
        run.Hooks.FocusQueryBox = [&script](T_Frm_Main& main) {
            QTimer::singleShot(0, [&script, shown = &main] { script(*shown); });
        };
        // The watchdog terminates the application after 20 seconds if the script never ends the
        // run.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "the program did not end";
            TApplication::Instance()->Terminate();
        });
        watchdog.start(20000);
        EXPECT_EQ(RunVelmora(SessionShellHooks(run)), 0);
    }

    // The real documents on the fixed clocks, with their recovery copies in the data folder.
    void InstallDocuments() {
        qputenv("XDG_STATE_HOME", data.Path().toLocal8Bit());
        // The clock-fixing hook is kept before InstallDocumentHooks replaces PrepareDocuments. The
        // combined hook runs it first, then the documents' own preparation.
        const std::function<void(T_Frm_Main&)> fixClocks = options.Hooks.PrepareDocuments;
        InstallDocumentHooks(options.Hooks);
        options.Hooks.PrepareDocuments = [fixClocks, prepare = options.Hooks.PrepareDocuments](T_Frm_Main& main) {
            fixClocks(main);
            prepare(main);
        };
    }

    QString ConfigFile() const { return options.SettingsDir + "Velmora.vif"; }
    void WriteConfig(const QByteArray& elements) {
        // The elements are wrapped in the XML header and the QTRX root element that the
        // configuration file uses.
        WriteFileBytes(ConfigFile(), "<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?>\n<QTRX>" + elements + "</QTRX>\n");
    }
    QByteArray ConfigText() const { return ReadFileBytes(ConfigFile()); }
    QString MakeFile(const QString& name) const { return data.Write(name, QByteArray()); }
    // The event log's lines as "prefix text", without date and time.
    QStringList LogTexts() const {
        QStringList texts;
        // Each kept text starts with a space, the type letter and two spaces, for example " i
        // START SESSION".
        for (const QString& line : LogFileLines(EventLogFileName(options.SettingsDir))) texts << line.mid(15);
        return texts;
    }

    // The folder is static, so a single folder serves every test in the suite.
    static inline std::unique_ptr<QTemporaryDir> dataHome;
    QTemporaryDir settings;
    TTempFolder data;
    TSessionOptions options;
    QStringList calls;
};

TEST_F(SessionTest, AFirstRunStartsQuietlyAndLeavesItsConfigurationAtTheClose) {
    // Only switches are given, so no file is opened and the only recorded call is the reopen menu.
    options.Arguments = {"/s/d"};
    QRect bounds;
    QStringList packNames;
    int ipBoxCount = 0;
    bool engineOpen = false;
    TAppState stateAfterStart = 0;
    Run([&](T_Frm_Main& main) {
        bounds = main.BoundsRect();
        for (int i = 0; i < main.Session()->ImagesPack()->Count(); ++i)
            packNames << main.Session()->ImagesPack()->ImageAt(i)->Name();
        ipBoxCount = TdmNotThemed_::Instance()->ImgLst_IPBox_NS->Count();
        engineOpen = main.Session()->LSI()->LSEngine().IsOpen();
        stateAfterStart = main.StateWords().AppState();
        // 16 | 32 is the 48 that the configuration written at close must show.
        EXPECT_EQ(main.StateWords().AppJobMode(), 16 | 32);
        EXPECT_EQ(Part<TTimer>(main, "Tmr_G")->Interval(), 1000);
        EXPECT_EQ(main.HintHidePause(), 7000);
        EXPECT_EQ(TApplication::Instance()->HintHidePause(), 7000);
        main.Close();
    });
    // These are the default window bounds when no desktop file is read.
    EXPECT_EQ(bounds, QRect(25, 25, 823, 593));
    EXPECT_EQ(packNames, QStringList({"qstn", "blu", "dblu", "red", "dred", "ttl", "prmd", "bgl", "url", "tick"}));
    EXPECT_EQ(ipBoxCount, 11);
    EXPECT_TRUE(engineOpen);
    EXPECT_EQ(stateAfterStart, asInitialized);
    EXPECT_EQ(calls, QStringList({"reopen menu"}));
    // A first run logs the session start, the image pack load, the ini save at close and the
    // session stop, and nothing else.
    EXPECT_EQ(LogTexts(), QStringList({" i  START SESSION",
                                       " p  Loading images-pack file " + AppDirectory() + "Velmora.vip...",
                                       " p  Saving ini-file " + ConfigFile() + "...", " i  STOP SESSION"}));
    const QByteArray config = ConfigText();
    EXPECT_TRUE(config.startsWith("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?>\n<QTRX nick=\"Velmora\" "
                                  "class=\"Multi-purpose\" version=\""))
        << config.constData();
    EXPECT_TRUE(config.contains("<IniData AppJobMode=\"48\" ThemeFileName=\"\" "
                                "UserGuideFileName=\"doc/ug/_ug_main.html\"/>"));
    EXPECT_TRUE(config.contains("<session ProjectFileName=\"\"/>"));
    // The desktop entry and the MIME package are written into the shared data home.
    EXPECT_TRUE(QFile::exists(dataHome->filePath("applications/velmora.desktop")));
    EXPECT_TRUE(QFile::exists(dataHome->filePath("mime/packages/velmora.xml")));
}

TEST_F(SessionTest, TheCommandLineOpensOneExistingFileOrElseTheLastProject) {
    const QString last = AppDirectory() + "last.vpr";
    const QString graph = MakeFile("plant.vgr");
    const QString project = MakeFile("other.VPR");
    const struct {
        const char* name;
        QStringList arguments;
        TAppJobMode jobMode;
        QStringList calls;
        QString projectAtClose;
        QString reopenAtClose;
    } cases[] = {
        {"switches and a second argument", {"/d/s", graph}, 48, {"reopen menu", "open project " + last}, "last.vpr",
         ""},
        {"a missing file", {data.Path("missing.vgr")}, 0, {"reopen menu", "open project " + last}, "last.vpr",
         ""},
        {"a graph", {graph}, 0, {"reopen menu", "open file " + graph}, "", ""},
        {"a project", {project}, 0, {"reopen menu", "reopen menu", "open file " + project}, project,
         "<ReopenURLs count=\"1\">\n    <URL URL=\"last.vpr\"/>\n  </ReopenURLs>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // The configuration is rewritten for every case because each run saves its own at close.
        WriteConfig("<IniData AppJobMode=\"0\"/><session ProjectFileName=\"last.vpr\"/>");
        options.Arguments = c.arguments;
        TAppJobMode jobMode = 0;
        Run([&](T_Frm_Main& main) {
            jobMode = main.StateWords().AppJobMode();
            main.Close();
        });
        EXPECT_EQ(jobMode, c.jobMode);
        EXPECT_EQ(calls, c.calls);
        const QByteArray config = ConfigText();
        EXPECT_TRUE(config.contains("<session ProjectFileName=\"" + c.projectAtClose.toUtf8() + "\"/>"))
            << config.constData();
        if (!c.reopenAtClose.isEmpty()) {
            EXPECT_TRUE(config.contains(c.reopenAtClose.toUtf8())) << config.constData();
        }
    }
}

TEST_F(SessionTest, JobModeSixSetsDesignerAndLocalizerModesWithBothMessages) {
    WriteConfig("<IniData AppJobMode=\"6\"/>");
    TAppJobMode jobMode = 0;
    Run([&](T_Frm_Main& main) {
        jobMode = main.StateWords().AppJobMode();
        main.Close();
    });
    EXPECT_EQ(jobMode, 6);
    const QStringList log = LogTexts();
    ASSERT_GE(log.size(), 4);
    // mid(1, 3) skips START SESSION. The two mode messages follow the ini load in this order.
    EXPECT_EQ(log.mid(1, 3),
              QStringList({" p  Loading ini-file " + ConfigFile() + "...",
                           " i  GUI designer mode is on. See Object Inspector combobox for access to application "
                           "objects and adjust them.",
                           " i  Localizer mode is on. See Object Inspector combobox for access to IDE objects and "
                           "tuning them."}));
}

TEST_F(SessionTest, AnUnreadableConfigurationIsReportedAndTheDefaultsStay) {
    // Without IniData, the session element is not read either, so the last project is not opened.
    // The "/d" job mode of 16 stays and is saved.
    WriteConfig("<session ProjectFileName=\"last.vpr\"/>");
    options.Arguments = {"/d"};
    Run();
    EXPECT_EQ(calls, QStringList({"reopen menu"}));
    EXPECT_TRUE(LogTexts().contains(" e  File " + ConfigFile() + " has no IniData element"))
        << qPrintable(LogTexts().join('\n'));
    EXPECT_TRUE(ConfigText().contains("<IniData AppJobMode=\"16\""));
}

TEST_F(SessionTest, TheStartupThemeLoadsOnlyWithItsJobModeBit) {
    for (const int jobMode : {0, 1}) {
        SCOPED_TRACE(jobMode);
        calls.clear();
        WriteConfig(QString("<IniData AppJobMode=\"%1\" ThemeFileName=\"themes\\dark.vtt\"/>").arg(jobMode).toUtf8());
        Run();
        // The stored backslash path is read with forward slashes and resolved against the
        // application folder, and it loads only when the job mode is 1.
        EXPECT_EQ(calls.contains("theme " + AppDirectory() + "themes/dark.vtt"), jobMode == 1)
            << qPrintable(calls.join('|'));
    }
}

TEST_F(SessionTest, AClearlyReadDesktopKeepsItsWindowPlace) {
    // A desktop read that returns true keeps the bounds it set over the defaults.
    options.Hooks.ReadDesktop = [](T_Frm_Main& main, const QString&) {
        main.SetBounds(40, 50, 700, 500);
        return true;
    };
    QRect bounds;
    Run([&](T_Frm_Main& main) {
        bounds = main.BoundsRect();
        main.Close();
    });
    EXPECT_EQ(bounds, QRect(40, 50, 700, 500));
}

TEST_F(SessionTest, HostPredicatesReachTheMainWindowsComponents) {
    bool answered = false;
    Run([&](T_Frm_Main& main) {
        TTerm term = 0;
        // The goal succeeds only if Tmr_G resolves to a positive handle whose Interval reads 1000,
        // and an unknown name yields 0.
        answered = main.Session()->LSI()->LSEngine().ExecStr(
            term, "getOR(0, `Tmr_G`, H), H > 0, getOP(H, `Interval`, `1000`), getOR(0, `Nothing`, 0)");
        main.Close();
    });
    EXPECT_TRUE(answered);
}

TEST_F(SessionTest, ClosingWaitsForAnELPThatIgnoresFinishThenClosesAfterTheGrace) {
    qint64 now = 0;
    // The clock is under test control. Each AnyELPRunning call advances it by 600 ms, so the wait
    // unfolds without real delays.
    options.Clock = [&] { return now; };
    QList<qint64> attempts;
    QList<int> intervals;
    options.Hooks.AnyELPRunning = [&](T_Frm_Main&) {
        now += 600;
        attempts << now;
        return true;
    };
    // The timer interval seen by each finish request shows it at 1000 on the first attempt and at
    // 200 while the close waits.
    options.Hooks.FinishELPs = [&](T_Frm_Main& main) { intervals << Part<TTimer>(main, "Tmr_G")->Interval(); };
    qint64 closedAt = -1;
    int intervalAtClose = 0;
    options.Hooks.CloseProject = [&](T_Frm_Main& main) {
        closedAt = now;
        intervalAtClose = Part<TTimer>(main, "Tmr_G")->Interval();
    };
    // The first Close leaves the window up with a close pending. The run ends on its own once the
    // grace period allows the close.
    Run([](T_Frm_Main& main) {
        main.Close();
        EXPECT_TRUE(main.isVisible());
        EXPECT_TRUE(main.Session()->ClosePending());
    });
    // Asked at 600 (refused, the wait starts), 1200 (refused), 1800 (1200 ms later: closes).
    EXPECT_EQ(attempts, QList<qint64>({600, 1200, 1800}));
    EXPECT_EQ(intervals, QList<int>({1000, 200, 200}));
    EXPECT_EQ(closedAt, 1800);
    // The interval is back to 1000 by the time the project closes.
    EXPECT_EQ(intervalAtClose, 1000);
    EXPECT_TRUE(ConfigText().contains("<IniData"));
}

TEST_F(SessionTest, TerminationSignalsCloseTheWindowInOrder) {
    options.RouteTerminationSignals = true;
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // The configuration is removed first, so the check below proves this run wrote it.
        QFile::remove(ConfigFile());
        Run([signal](T_Frm_Main&) { std::raise(signal); });
        EXPECT_TRUE(ConfigText().contains("<IniData"));
        EXPECT_EQ(LogTexts().last(), " i  STOP SESSION");
    }
}

TEST_F(SessionTest, TheSaveQuestionMayKeepTheWindowOpen) {
    int asked = 0;
    options.Hooks.QuerySaveChanges = [&](T_Frm_Main&) { return ++asked > 1; };
    options.Hooks.OfferRecovery = [this](T_Frm_Main&) { calls << "offer recovery"; };
    Run([](T_Frm_Main& main) {
        main.Close();
        EXPECT_TRUE(main.isVisible()) << "the user cancelled";
        EXPECT_FALSE(main.Session()->ClosePending());
        main.Close();
    });
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(calls, QStringList({"reopen menu", "offer recovery"}));
}

TEST_F(SessionTest, TheDocumentsOpenTheProjectOfTheCommandLineAndCloseItAtTheEnd) {
    InstallDocuments();
    const QString demo = QFileInfo(FixturesDir() + "/../../examples/demo/demo.vpr").absoluteFilePath();
    options.Arguments = {demo};
    const auto restoreFolder = qScopeGuard([folder = QDir::currentPath()] { QDir::setCurrent(folder); });
    Run([&demo](T_Frm_Main& main) {
        const TDocuments& docs = main.Documents()->Documents();
        EXPECT_EQ(docs.ProjectFileName(), demo);
        EXPECT_EQ(docs.Count(), 3);
        EXPECT_EQ(main.Caption(), "Velmora - " + demo.chopped(4) + ".family");
        EXPECT_EQ(QDir::currentPath() + "/", FolderOf(demo)) << "the project's folder is the current one";
        EXPECT_EQ(main.Session()->LSI()->Query(QStringLiteral("grandparent(anna, eva)"), true), 1)
            << "the current graph's facts and its logic module are in the engine";
        main.Close();
    });
    EXPECT_TRUE(ConfigText().contains("ProjectFileName=\"" + MakeAppRelative(demo).toUtf8() + "\""));
    EXPECT_FALSE(LogTexts().join('\n').contains("not found"));
}

// A Prolog program that spins (repeat, fail) keeps pumping the events in a loop of its own, so
// the event loop never returns after the signal's shutdown: the process still ends in time.
// The run goes in a child process; it shares the settings folder through the environment.
TEST_F(SessionTest, AfterATerminationSignalsShutdownTheProcessEndsWhateverStillRuns) {
    // In the thread-safe style the death test re-runs the test binary in a child. The child finds
    // the variable already set and so uses the parent's settings folder.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* const kShared = "VELMORA_TEST_SHARED_SETTINGS";
    if (!qEnvironmentVariableIsSet(kShared)) qputenv(kShared, settings.path().toLocal8Bit());
    // The variable is unset after the test, so later tests in the same process do not share the
    // folder.
    const auto unset = qScopeGuard([kShared] { qunsetenv(kShared); });
    options.SettingsDir = qEnvironmentVariable(kShared) + "/";
    options.RouteTerminationSignals = true;
    EXPECT_EXIT(Run([](T_Frm_Main&) {
                    std::raise(SIGTERM);
                    QElapsedTimer spinning;
                    spinning.start();
                    // The loop spins for four times the exit deadline. If the process were not
                    // ended from inside it, std::_Exit(3) would report exit code 3 instead of the
                    // expected 0.
                    while (spinning.elapsed() < 4 * TAppSession::kExitDeadlineMs)
                        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                    std::_Exit(3);
                }),
                ::testing::ExitedWithCode(0), "the run went on after shutdown and is ended");
    // The parent reads the configuration and log that the child wrote in the shared folder.
    EXPECT_TRUE(ConfigText().contains("<IniData"));
    EXPECT_EQ(LogTexts().last(), " i  STOP SESSION");
}

TEST_F(SessionTest, ATerminationSignalWritesRecoveryCopiesInsteadOfAsking) {
    options.RouteTerminationSignals = true;
    QStringList seen;
    options.Hooks.QuerySaveChanges = [&](T_Frm_Main&) {
        seen << "asked";
        return true;
    };
    // Only calls with `now` set are recorded; a signal must write the copies at once instead of
    // asking the save question.
    options.Hooks.WriteRecoveryCopies = [&](T_Frm_Main&, bool now) {
        if (now) seen << "copies now";
    };
    Run([](T_Frm_Main&) { std::raise(SIGTERM); });
    EXPECT_EQ(seen, QStringList({"copies now"}));
    EXPECT_EQ(LogTexts().last(), " i  STOP SESSION");
}

TEST_F(SessionTest, ATerminationSignalWhileStartUpOffersRecoveryCopiesEndsTheRunAndKeepsThem) {
    options.RouteTerminationSignals = true;
    InstallDocuments();
    {
        // One recovery copy is written into the default store before the run, so start-up has
        // something to offer.
        TkvGE lost;
        TRecoveryStore(TRecoveryStore::DefaultFolder()).Write(lost, data.Path("lost.vgr"), false);
    }
    // The signal comes while the question waits for its answer.
    bool signalled = false;
    QTimer signaller;
    // Every 20 ms the timer checks whether a modal question is up, and it raises the signal once
    // when one is.
    signaller.callOnTimeout([&] {
        if (signalled || !QApplication::activeModalWidget()) return;
        signalled = true;
        std::raise(SIGTERM);
    });
    signaller.start(20);
    Run([](T_Frm_Main&) {});
    EXPECT_TRUE(signalled);
    EXPECT_EQ(LogTexts().last(), " i  STOP SESSION");
    // The offer was never answered, so the single recovery entry must remain.
    EXPECT_EQ(TRecoveryStore(TRecoveryStore::DefaultFolder()).Entries().size(), 1u) << "the unanswered offer keeps it";
}

TEST_F(SessionTest, AConfigurationThatCannotBeWrittenIsReported) {
    // A plain file used as the settings folder makes writing Velmora.vif fail.
    const QString blocker = MakeFile("blocker");
    options.SettingsDir = blocker + "/";
    QStringList pane;
    // The message pane is read when the project closes, after the failed save.
    options.Hooks.CloseProject = [&](T_Frm_Main& main) { pane = PaneLines(*Part<TkvRichEdit>(main, "RchEdt_Msgs")); };
    Run();
    const QString file = blocker + "/Velmora.vif";
    EXPECT_TRUE(pane.contains("09:15:02 Saving ini-file " + file + "...Errors")) << qPrintable(pane.join('\n'));
    EXPECT_TRUE(pane.contains("09:15:02 Can't write to file " + file)) << qPrintable(pane.join('\n'));
}

TEST_F(SessionTest, TheRunIsHandedOverOnceFromTheEventLoopWhenStartUpHasEnded) {
    int started = 0;
    // OnStarted is the only place that ends this run, so the script does nothing. A count of 1
    // shows it is called once.
    options.OnStarted = [&](T_Frm_Main& main) {
        ++started;
        EXPECT_EQ(main.StateWords().AppState(), asInitialized) << "stage 2 has ended";
        main.Close();
    };
    Run([](T_Frm_Main&) {});
    EXPECT_EQ(started, 1);
}

TEST_F(SessionTest, TheSplashKeepsStartUpWaitingForItsTime) {
    options.SplashWaitMs = 150;
    QElapsedTimer started;
    qint64 stageOneTook = 0;
    // Timing starts when documents are prepared and stops at the reopen-menu rebuild. The splash
    // wait must fall between the two, so at least 150 ms pass.
    options.Hooks.PrepareDocuments = [&, fix = options.Hooks.PrepareDocuments](T_Frm_Main& main) {
        fix(main);
        started.start();
    };
    options.Hooks.RebuildReopenMenu = [&](T_Frm_Main&) { stageOneTook = started.elapsed(); };
    Run();
    EXPECT_GE(stageOneTook, 150);
}

}  // namespace
