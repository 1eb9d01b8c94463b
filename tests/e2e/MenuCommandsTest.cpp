/*
 * Triggers every enabled main-window command on the demo while a node is selected. It checks that
 * none of them reports an error in the console or the event log, and that the logic engine still
 * answers a query afterwards. The fixture answers any dialogs the commands open, discarding where
 * that is offered, so a save question is recorded instead of failing the test.
 */
#include "ProgramFixture.h"

#include "app/MainCommandTable.h"
#include "app/MainCommands.h"
#include "app/MainForm.h"
#include "app/MainFormDocuments.h"
#include "app/Session.h"
#include "graph/Graph.h"
#include "logic/AmziLSI.h"

#include <QAction>
#include <QRegularExpression>

namespace {

using MenuCommandsTest = ProgramFixture;

// Commands that end the run, hide the window, or hand an address to the desktop (where a browser
// would start).
const QList<TCommandId> kLeftOut{TCommandId::Exit, TCommandId::Exit_Tray, TCommandId::Tray_HideMainWin,
                                 TCommandId::HelpUG, TCommandId::HelpVisitVELMORAWebSite};

// Every command in the order of the table, except that those of the File menu come last, since
// they change the graph list.
QList<TCommandId> CommandOrder() {
    // Each group keeps table order; for example, a table of A (File), B, C (New), D gives B, D, A,
    // C.
    QList<TCommandId> graphCommands;
    QList<TCommandId> fileCommands;
    for (const TCommandSpec& spec : MainCommandTable()) {
        if (kLeftOut.contains(spec.id)) continue;
        const QLatin1String category(spec.category);
        (category == QLatin1String("File") || category == QLatin1String("New") ? fileCommands : graphCommands)
            << spec.id;
    }
    return graphCommands + fileCommands;
}

TEST_F(MenuCommandsTest, EveryEnabledCommandRunsOnTheDemoWithoutReportingAnError) {
    AnswerDialogs();
    QStringList ran;
    RunProgram({DemoProject()}, [&](T_Frm_Main& main) {
        TkvGE& family = *main.Documents()->Documents().CurrentGraph();
        const TkvGECustomObj* clara = ObjectWithCaption(family, "Clara");
        ASSERT_NE(clara, nullptr);
        // Selecting a node first lets the commands that act on the selection become enabled.
        ClickView(main, OnView(family, *clara));
        for (const TCommandId command : CommandOrder()) {
            QAction* action = main.Commands().QtAction(command);
            if (!action->isEnabled()) continue;
            action->trigger();
            // A checkable command is triggered twice, so its state is toggled back before the next
            // command runs.
            if (action->isCheckable()) action->trigger();
            ran << CommandName(command);
        }
        EXPECT_EQ(main.Session()->LSI()->Query(QStringLiteral("X = 1"), true), 1) << "the engine still answers";
        EXPECT_EQ(ConsoleErrors(main), QStringList());
    });
    // At least 60 commands must have run, so a run in which most of them were disabled fails; the
    // names are printed on failure.
    EXPECT_GE(ran.size(), 60) << ran.join(' ').toStdString();
    EXPECT_TRUE(ran.contains("Actn_CloseProject"));
    // Closing the project asked to save changes; the fixture recorded the question and answered
    // Discard.
    EXPECT_TRUE(Dialogs().contains("Save changes to project demo?")) << Dialogs().join('\n').toStdString();
    const QStringList log = EventLog();
    // With the time stamps removed, a log line that starts with "e " or "w " marks an error or a
    // warning.
    EXPECT_EQ(log.filter(QRegularExpression("^[ew] ")), QStringList()) << log.join('\n').toStdString();
    EXPECT_EQ(log.last(), "i  STOP SESSION");
}

}  // namespace
