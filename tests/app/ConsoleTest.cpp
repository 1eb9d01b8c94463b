/*
 * Exercises the logic server console of the shown main window. It covers goals typed into the
 * query box, the environment commands the console answers itself, and the history. It also checks
 * line colours and font, the caps on line count and line length, the echo of typed goals to the
 * message window, and the actions and tabs that switch between the graph editor and the console.
 * Goals are typed as real key events into the focused combo box, so each one passes through the
 * page's own handlers to the engine and back into the page's rich edit.
 */
#include "ConsoleTestSupport.h"

#include "app/ProductInfo.h"
#include "controls/KvTabSet.h"
#include "FormParts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTabBar>
#include <QTest>
#include <QTextCursor>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// The lines that help prints after its goal has failed in the engine.
const QStringList kHelp = {"Environment commands list:", "   help", "   lsver", "   envver", "   getlangterms",
                           "   cls"};

using ConsoleTest = ConsoleFixture;

TEST_F(ConsoleTest, TheQueryBoxRunsWhatIsTypedAndAnswersTheEnvironmentCommands) {
    struct Case {
        const char* name;
        bool graphOpen;
        QString typed;
        QStringList lines;
    };
    const QStringList none;
    // The cases run in order on one fixture, and a graph once opened stays open. The case without
    // a graph must therefore come first.
    for (const Case& c : {
             Case{"no graph open: nothing runs", false, "help.", none},
             Case{"the final full stop is dropped", true, "help.", QStringList{"?- help", "no"} + kHelp},
             Case{"without a full stop the text runs unchanged", true, "help", QStringList{"?- help", "no"} + kHelp},
             Case{"command words ignore letter case", true, "hELP", QStringList{"?- hELP", "no"} + kHelp},
             Case{"a goal that succeeds", true, "X = 1", {"?- X = 1", "1=1", "yes"}},
             Case{"a failing goal that names no command", true, "fail", {"?- fail", "no"}},
             Case{"envver", true, "envver",
                  {"?- envver", "no", "Velmora " + FourPartVersion(QStringLiteral(VELMORA_VERSION))}},
             Case{"getlangterms", true, "getlangterms", {"?- getlangterms", "no", "done"}},
             Case{"cls empties the console", true, "cls", none},
             Case{"an empty query box runs nothing", true, "  ", none},
         }) {
        SCOPED_TRACE(c.name);
        if (c.graphOpen && !Docs().CurrentGraph()) NewGraph();
        Page().Clear();
        TypeQuery(c.typed);
        // A command word is first run as a goal, which fails with "no", and then the console
        // answers it itself. "cls" leaves the page empty, and blank input runs nothing.
        EXPECT_EQ(Lines(), c.lines);
        // No case may leave the page echoing.
        EXPECT_FALSE(Page().Echoing());
    }
    Page().Clear();
    TypeQuery("lsver");
    ASSERT_EQ(Lines().size(), 3);
    // lsver prints the engine's version as the third line, after the echo and the failed goal.
    EXPECT_EQ(Lines().at(2), lsi.LSEngine().GetVersion());
}

TEST_F(ConsoleTest, TheHistoryKeepsEachGoalOnceNewestFirst) {
    NewGraph();
    // "true." and "true" reach the history as the same text, since the final full stop is dropped.
    for (const char* goal : {"true.", "X = 2", "true"}) TypeQuery(goal);
    QStringList items;
    for (int i = 0; i < Page().CmbBx_LSIQuery->count(); ++i) items << Page().CmbBx_LSIQuery->itemText(i);
    // The repeated "true" is not added again and does not move ahead of "X = 2".
    EXPECT_EQ(items.mid(0, 2), QStringList({"X = 2", "true"}));
    EXPECT_EQ(items.count("true"), 1);
}

TEST_F(ConsoleTest, LinesTakeTheirColoursAndProgramOutputStartsOnAFreshLine) {
    NewGraph();
    Page().Clear();
    TypeQuery("write(hi),nl,write(there)");
    TypeQuery("write(again)");
    // Program output comes before the echo of the goal that printed it. The second run's "again"
    // starts its own line instead of joining "yes".
    EXPECT_EQ(Lines(), QStringList({"hi", "there", "?- write(hi),nl,write(there)", "yes", "again",
                                    "?- write(again)", "yes"}));
    QTextDocument* document = Page().RchEdt_LSI->document();
    const auto colorOf = [&](int line) {
        // Takes the colour of the first fragment of a line only.
        return document->findBlockByNumber(line).begin().fragment().charFormat().foreground().color();
    };
    EXPECT_EQ(colorOf(0), QColor(196, 196, 255)) << "program output is light blue";
    EXPECT_EQ(colorOf(2), QColor(Qt::green)) << "goals are lime";
    EXPECT_EQ(colorOf(3), QColor(Qt::yellow)) << "answers are yellow";
    const QFont font = Page().RchEdt_LSI->Widget()->font();
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(QFontInfo(font).fixedPitch());
    Page().ShowPage(TLSIConsolePage::pgLSI);
    QApplication::processEvents();
    const QImage shot = Page().RchEdt_LSI->viewport()->grab().toImage();
    // A pixel near the bottom-right corner, past any text, shows the black background.
    EXPECT_EQ(shot.pixelColor(shot.width() - 3, shot.height() - 3), QColor(Qt::black));
}

TEST_F(ConsoleTest, AChangeOfTheFontSizeResizesTheTextAlreadyWritten) {
    Page().WriteLine(QStringLiteral("before"), kLSILime);
    Page().WriteOutput(QStringLiteral("printed"));
    // The size is set after lines exist, so it must reach text already written, program output
    // included, as well as text written afterwards.
    Page().RchEdt_LSI->Font()->SetSize(15);
    QApplication::processEvents();
    Page().WriteLine(QStringLiteral("after"), kLSIYellow);
    QTextDocument* document = Page().RchEdt_LSI->document();
    for (int line = 0; line < document->blockCount(); ++line) {
        SCOPED_TRACE(line);
        for (auto it = document->findBlockByNumber(line).begin(); !it.atEnd(); ++it)
            EXPECT_EQ(it.fragment().charFormat().fontPointSize(), 15);
    }
}

TEST_F(ConsoleTest, TheConsoleKeepsItsNewestTenThousandLines) {
    // Writing fifty lines past the cap drops the first fifty, so "50" becomes the first line.
    for (int i = 0; i < TLSIConsolePage::kMaxLines + 50; ++i) Page().WriteLine(QString::number(i), kLSILime);
    Page().WriteOutput(QStringLiteral("tail"));
    EXPECT_EQ(Page().RchEdt_LSI->LineCount(), TLSIConsolePage::kMaxLines);
    EXPECT_EQ(Lines().first(), "50");
    // Output written without arming joins the current last line instead of starting a new one.
    EXPECT_EQ(Lines().last(), QString::number(TLSIConsolePage::kMaxLines + 49) + "tail");
}

// A line of a million characters, printed in the engine's 4096-byte pieces or written whole, shows
// its first characters and a mark: the console's text stays small, so adding to it and laying it
// out take bounded work, and the whole line is kept for copying.
TEST_F(ConsoleTest, LongLinesShowCutWithAMarkAndCopyWhole) {
    const int shown = TLSIConsolePage::kMaxShownLineLength;
    QString huge(1000000, u'x');
    // A letter every 997 characters makes a wrong cut position show up as a different string.
    for (int i = 0; i < huge.size(); i += 997) huge[i] = QChar(u'a' + i % 26);
    const QString cutShown = huge.left(shown) + TLSIConsolePage::kCutMarker;
    Page().WriteLine(QStringLiteral("before"), kLSILime);
    // Arming makes the next output begin on its own line after "before".
    Page().ArmFirstOutput();
    for (qsizetype at = 0; at < huge.size(); at += 4096) Page().WriteOutput(huge.mid(at, 4096));
    Page().WriteOutput(QStringLiteral("\nshort\n"));
    Page().WriteLine(huge, kLSIOrange);
    Page().ArmFirstOutput();
    // The shown length counts the "pre" prefix, so only shown − 3 characters of huge fit before
    // the mark. LineText still returns the whole line, with its "!!".
    Page().WriteOutput(QStringLiteral("pre") + huge.left(shown) + QStringLiteral("!!\nnext"));
    EXPECT_EQ(Lines(), QStringList({"before", cutShown, "short", cutShown,
                                    "pre" + huge.left(shown - 3) + TLSIConsolePage::kCutMarker, "next"}));
    // Five short-ish lines at most: the document holds no full copy of any long line.
    EXPECT_LT(Page().RchEdt_LSI->document()->characterCount(), 5 * (shown + 10));
    EXPECT_EQ(Page().LineText(1), huge);
    EXPECT_EQ(Page().LineText(2), "short");
    EXPECT_EQ(Page().LineText(3), huge);
    EXPECT_EQ(Page().LineText(4), "pre" + huge.left(shown) + "!!");

    // A line longer than what is kept keeps its beginning.
    Page().WriteLine(huge + huge, kLSILime);
    EXPECT_EQ(Page().LineText(6), (huge + huge).left(TLSIConsolePage::kMaxKeptLineLength));

    // Ctrl+C copies each cut line whole and of the others what is selected.
    Page().ShowPage(TLSIConsolePage::pgLSI, false);
    QTextCursor selection(Page().RchEdt_LSI->document());
    selection.setPosition(3);  // "ore" of "before" onwards
    selection.setPosition(Page().RchEdt_LSI->LineStart(2) + 3, QTextCursor::KeepAnchor);
    Page().RchEdt_LSI->setTextCursor(selection);
    QTest::keySequence(Page().RchEdt_LSI, QKeySequence::Copy);
    // The middle line is copied as the full million characters, not in its cut form.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "ore\n" + huge + "\nsho");
}

TEST_F(ConsoleTest, TypedGoalsEchoInTheMessageWindowOnlyWhileTheGraphEditorShows) {
    NewGraph();
    const int before = Part<TkvRichEdit>(main, "RchEdt_Msgs")->LineCount();
    TypeQuery("true");
    // The echo plus one more line.
    ASSERT_EQ(Part<TkvRichEdit>(main, "RchEdt_Msgs")->LineCount(), before + 2);
    EXPECT_EQ(Part<TkvRichEdit>(main, "RchEdt_Msgs")->Line(before), "?- true");
    const QTextBlock echo = Part<TkvRichEdit>(main, "RchEdt_Msgs")->document()->findBlockByNumber(before);
    // The echo is written in dark red.
    EXPECT_EQ(echo.begin().fragment().charFormat().foreground().color(), QColor(128, 0, 0));
    Page().ShowPage(TLSIConsolePage::pgLSI);
    // With the console page showing, typed goals add nothing to the message window.
    TypeQuery("true");
    EXPECT_EQ(Part<TkvRichEdit>(main, "RchEdt_Msgs")->LineCount(), before + 2);
    // A goal sent straight to the server, rather than typed, adds no line either.
    lsi.Query(QStringLiteral("true"), true);
    EXPECT_EQ(Part<TkvRichEdit>(main, "RchEdt_Msgs")->LineCount(), before + 2) << "only typed goals echo";
}

TEST_F(ConsoleTest, ActionsCarryTheirCaptionsAndShortcutsAndSwitchThePages) {
    struct Case {
        TCommandId command;
        const char* caption;
        QKeySequence shortcut;
    };
    for (const Case& c : {Case{TCommandId::Run, "&Run ELP", QKeySequence(Qt::Key_F9)},
                          Case{TCommandId::LOPFinish, "&Stop ELP", QKeySequence(Qt::CTRL | Qt::Key_F2)},
                          Case{TCommandId::LOPReset, "R&eset ELP", QKeySequence()},
                          Case{TCommandId::ReconsultGELMs, "Re&consult Graph ELMs", QKeySequence(Qt::CTRL | Qt::Key_R)},
                          Case{TCommandId::ReconsultAppELMs, "Reco&nsult VELMORA ELMs", QKeySequence()},
                          Case{TCommandId::GE, "G&raph Editor", QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_F11)},
                          Case{TCommandId::LSI, "Logic Ser&ver Interface", QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_F12)}}) {
        SCOPED_TRACE(CommandName(c.command).toStdString());
        ASSERT_NE(Action(c.command), nullptr);
        EXPECT_EQ(Action(c.command)->text(), c.caption);
        EXPECT_EQ(Action(c.command)->shortcut(), c.shortcut);
    }
    QTabBar* tabs = Page().TbSt_ToolsRight;
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "GE");
    EXPECT_EQ(tabs->tabText(1), "LSI");
    EXPECT_FALSE(Page().Pnl_LSI->Visible());
    main.activateWindow();
    // Shift+Alt+F12 is the LSI action's shortcut. It shows the console panel, hides the graph view
    // and selects the second tab.
    QTest::keyClick(&main, Qt::Key_F12, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_TRUE(Page().Pnl_LSI->Visible());
    EXPECT_FALSE(main.View().Visible());
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(Action(TCommandId::LSI)->isChecked());
    // Under the offscreen platform there may be no active window, so focus is only checked when
    // one exists.
    EXPECT_TRUE(Page().CmbBx_LSIQuery->hasFocus() || !QApplication::activeWindow());
    // Clicking the first tab reverses the switch and checks the graph editor action.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    EXPECT_FALSE(Page().Pnl_LSI->Visible());
    EXPECT_TRUE(main.View().Visible());
    EXPECT_TRUE(Action(TCommandId::GE)->isChecked());
}

TEST_F(ConsoleTest, TheAnswerBoxSitsAtTheRightEndOfTheStripAndTheQueryBoxStopsBeforeIt) {
    QApplication::processEvents();
    const int strip = Page().Pnl_LSIQuery->Widget()->width();
    ASSERT_GT(strip, 200);
    const QRect answer = Page().CmbBx_LSIAnswer->geometry();
    // The answer box is 88 wide, with one pixel left before the strip's right edge. The query box
    // runs from the left edge to 18 pixels short of it. For a strip 400 wide, the answer box spans
    // 311 to 398 and the query box ends at 292.
    EXPECT_EQ(answer.width(), 88);
    EXPECT_EQ(answer.left(), strip - 89);
    EXPECT_EQ(Page().CmbBx_LSIQuery->geometry().left(), 0);
    EXPECT_EQ(Page().CmbBx_LSIQuery->geometry().right() + 1, answer.left() - 18);
}

}  // namespace
