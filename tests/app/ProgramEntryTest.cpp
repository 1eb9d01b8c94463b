/*
 * Runs the real program entry with TShellHooks whose callbacks append to a log, and checks the
 * order of start-up stages, that stage 2 runs once, that a close can be refused, and that shutdown
 * runs once and still ends the program when a hook throws. A queued script plays the user inside
 * the event loop. A watchdog ends a run that never closes. A separate test builds the shell
 * windows without running the loop and checks where each region docks for an 800 x 600 client
 * area.
 */
#include "app/MainForm.h"
#include "app/ProgramEntry.h"
#include "controls/Application.h"
#include "controls/Panel.h"
#include "controls/Splitter.h"
#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"
#include "FormParts.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace {

// Runs the real program entry with hooks that log their calls; `script` acts as the user once
// the event loop runs, and must end the run by closing the main window.
class ProgramEntryTest : public ::testing::Test {
protected:
    // These are the default hooks; a test replaces single members before it calls RunProgram.
    void SetUp() override {
        hooks.Stage1 = [this](T_Frm_Main&) { log << "stage1"; };
        hooks.Stage2 = [this](T_Frm_Main&) { log << "stage2"; };
        hooks.LoadStartupTheme = [this](T_Frm_Main&) { log << "theme"; };
        hooks.CloseQuery = [this](T_Frm_Main&) {
            log << "query";
            // Answers are taken from the front of the queue. An empty queue allows the close, so
            // {false, false, true} refuses twice and then allows.
            const bool allow = closeAnswers.empty() || closeAnswers.front();
            if (!closeAnswers.empty()) closeAnswers.pop_front();
            return allow;
        };
        hooks.Shutdown = [this](T_Frm_Main&) { log << "shutdown"; };
    }

    void RunProgram(const std::function<void(T_Frm_Main&)>& script) {
        // The zero-delay shot is queued before RunVelmora starts, so it fires once the event loop
        // runs. Capturing `script` by reference holds because RunVelmora blocks until the run is
        // over.
        QTimer::singleShot(0, [&] {
            auto* main = dynamic_cast<T_Frm_Main*>(TApplication::Instance()->MainForm());
            ASSERT_NE(main, nullptr);
            // A failed ASSERT leaves only this lambda, and the script is skipped. The watchdog
            // then ends the run.
            ASSERT_TRUE(QTest::qWaitForWindowActive(main));
            script(*main);
        });
        // After 20 seconds the watchdog records a failure and terminates the application, so a
        // script that never closes cannot hang the suite.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "the event loop did not end";
            TApplication::Instance()->Terminate();
        });
        watchdog.start(20000);
        // The run must return 0 and destroy the application instance before it returns.
        EXPECT_EQ(RunVelmora(hooks), 0);
        EXPECT_EQ(TApplication::Instance(), nullptr);
    }

    TShellHooks hooks;
    std::deque<bool> closeAnswers;
    QStringList log;
};

TEST_F(ProgramEntryTest, ModulesAndWindowsComeInOrderWithTheStagesAtTheirMoments) {
    QStringList atStage1;
    // The component list is captured at stage 1: the not-themed data module comes first, then the
    // main form. Pnl_Middle must already exist at that point.
    hooks.Stage1 = [&](T_Frm_Main& main) {
        log << "stage1";
        const TApplication* app = TApplication::Instance();
        for (int i = 0; i < app->ComponentCount(); ++i)
            atStage1 << app->Components(i)->ClassName() + " " + app->Components(i)->Name();
        EXPECT_NE(Part<TPanel>(main, "Pnl_Middle"), nullptr);
    };
    RunProgram([&](T_Frm_Main& main) {
        log << "loop";
        main.Close();
    });
    EXPECT_EQ(atStage1, QStringList({"TdmNotThemed_ dmNotThemed_", "T_Frm_Main _Frm_Main"}));
    // Stage 1, the theme and stage 2 all come before the event loop script. Query and shutdown
    // come only after the close.
    EXPECT_EQ(log, QStringList({"stage1", "theme", "stage2", "loop", "query", "shutdown"}));
}

TEST_F(ProgramEntryTest, StageTwoRunsOnTheFirstActivationOnly) {
    RunProgram([&](T_Frm_Main& main) {
        // Activating another form and then the main window again must not run stage 2 a second
        // time.
        TForm other;
        other.Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
        main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
        EXPECT_EQ(log.count("stage2"), 1);
        main.Close();
    });
    EXPECT_EQ(log.count("stage2"), 1);
}

TEST_F(ProgramEntryTest, RefusedCloseKeepsTheWindowAndTheLoop) {
    // Three Close calls consume the three answers. Only the last one lets the window close.
    closeAnswers = {false, false, true};
    RunProgram([&](T_Frm_Main& main) {
        main.Close();
        main.Close();
        EXPECT_TRUE(main.isVisible());
        EXPECT_FALSE(TApplication::Instance()->Terminated());
        // Waiting gives queued events a chance to close the window after all, and the window must
        // still be visible.
        QTest::qWait(10);
        EXPECT_TRUE(main.isVisible());
        main.Close();
    });
    // mid(3) skips the three start-up entries, leaving one query per Close call and a single
    // shutdown.
    EXPECT_EQ(log.mid(3), QStringList({"query", "query", "query", "shutdown"}));
}

TEST_F(ProgramEntryTest, AllowedCloseRunsShutdownOnceAndEndsTheLoopWhateverElseIsOpen) {
    RunProgram([&](T_Frm_Main& main) {
        // The second form belongs to the application and stays open, yet the allowed close still
        // terminates the run.
        auto* other = new TForm(TApplication::Instance());
        other->Show();
        main.Close();
        EXPECT_TRUE(TApplication::Instance()->Terminated());
        // This second query is logged, which makes the query count 2, but it does not run shutdown
        // again.
        EXPECT_TRUE(main.CloseQuery());  // a late close request finds the shutdown done
    });
    EXPECT_EQ(log.count("shutdown"), 1);
    EXPECT_EQ(log.count("query"), 2);
}

TEST_F(ProgramEntryTest, FailingCloseDecisionOrShutdownStillEndsTheProgram) {
    // The working hooks are copied once, so each pass starts from them and changes one hook only.
    const TShellHooks working = hooks;
    for (const bool failInQuery : {true, false}) {
        SCOPED_TRACE(failInQuery ? "close query fails" : "shutdown fails");
        log.clear();
        hooks = working;
        if (failInQuery)
            hooks.CloseQuery = [](T_Frm_Main&) -> bool { throw EComponentError("no answer"); };
        else
            hooks.Shutdown = [](T_Frm_Main&) { throw EComponentError("shutdown broke"); };
        RunProgram([&](T_Frm_Main& main) {
            QStringList errors;
            // The handler is set inside the script because the application instance exists only
            // while the run lasts. Each thrown error must reach it exactly once.
            TApplication::Instance()->OnException = [&](const std::exception& e) { errors << ErrorText(e); };
            main.Close();
            EXPECT_EQ(errors.size(), 1);
        });
        // "shutdown" is logged only when the throwing hook is CloseQuery, because the throwing
        // Shutdown logs nothing.
        EXPECT_EQ(log.count("shutdown"), failInQuery ? 1 : 0);
    }
}

TEST(MainFrameTest, RegionsDockInTheirBandsAndFollowTheWindowSize) {
    StartMainUnit();
    EXPECT_NE(ClassRegistry::Find("T_Frm_Main"), nullptr);
    EXPECT_NE(ClassRegistry::Find("TdmNotThemed_"), nullptr);
    EXPECT_NE(ClassRegistry::Find("TkvGE"), nullptr);
    TApplication app;
    // The shell windows are built without an event loop, so only the layout is under test.
    T_Frm_Main* main = CreateShellWindows(app, {});
    main->SetClientWidth(800);
    main->SetClientHeight(600);
    const auto bounds = [&](const char* name) {
        const auto* control = dynamic_cast<const TControl*>(main->FindComponent(name));
        EXPECT_NE(control, nullptr) << name;
        return control ? control->BoundsRect() : QRect();
    };
    // The menu takes 26 pixels and the toolbar 30, so the middle region starts at 56. The status
    // bar takes 19 at 581, the message panel 100 at 481, and the splitter 3 at 478. The middle
    // height is therefore 478 - 56 = 422. Across, the left dock is 180 wide, the splitter 3, and
    // the right dock takes the remaining 617.
    EXPECT_EQ(bounds("Pnl_Top_Menu"), QRect(0, 0, 800, 26));
    EXPECT_EQ(bounds("Pnl_TlBr"), QRect(0, 26, 800, 30));
    EXPECT_EQ(bounds("PgScrlr_SttsBr"), QRect(0, 581, 800, 19));
    EXPECT_EQ(bounds("Pnl_Msgs"), QRect(0, 481, 800, 100));
    EXPECT_EQ(bounds("Spltr_MsgWin_GE"), QRect(0, 478, 800, 3));
    EXPECT_EQ(bounds("Pnl_Middle"), QRect(0, 56, 800, 422));
    EXPECT_EQ(bounds("Pnl_DockLeft"), QRect(0, 0, 180, 422));
    EXPECT_EQ(bounds("Spltr_OI_GE"), QRect(180, 0, 3, 422));
    EXPECT_EQ(bounds("Pnl_DockRight"), QRect(183, 0, 617, 422));

    // With the left dock hidden, the splitter moves to x = 0 and the right dock starts at 3 with
    // width 797.
    Part<TPanel>(*main, "Pnl_DockLeft")->SetVisible(false);
    EXPECT_EQ(bounds("Pnl_DockRight"), QRect(3, 0, 797, 422));
    // After the splitter is dragged to 400, the messages start at 403 with height 581 - 403 = 178.
    Part<TSplitter>(*main, "Spltr_MsgWin_GE")->DragTo(400);
    EXPECT_EQ(bounds("Pnl_Msgs"), QRect(0, 403, 800, 178));
}

}  // namespace
