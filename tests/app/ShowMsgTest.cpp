/*
 * Tests the main window's message output: each ShowMsg call writes a time-stamped, coloured line
 * to the RchEdt_Msgs pane and, unless told otherwise, a prefixed line to the data module's event
 * log. The fixture opens the log on a temporary file with a settable millisecond tick and pins the
 * pane's clock, so every stamp is predictable. LogLines closes the log and reads its file back, so
 * tests call it last. File steps (BeginFileStep then EndStep), the message-text table, the
 * published colour properties, the pane's line limit and running with either output missing are
 * covered in turn.
 */
#include "app/MainForm.h"
#include "app/MessageWindow.h"
#include "app/NotThemedModule.h"
#include "app/ProgramEntry.h"
#include "controls/RichEdit.h"
#include "kernel/Exceptions.h"
#include "kernel/RTTIPrcssr.h"
#include "MessageTestSupport.h"
#include "services/EventLog.h"
#include "services/StringListComponent.h"
#include "FormParts.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Expected colour of the process-end kind and of the OK outcome; it equals the ProcessEndMsgColor
// default 0x000080 read with red in the low byte.
const QColor kMaroon(128, 0, 0);

// The main window with the data module's event log open on a fixed clock; new lines are
// stamped 09:15:02.
class ShowMsgTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartMainUnit();
        log = module.kvEvntLg_Log;
        logFile = dir.filePath("velmora.log");
        log->SetFileName(logFile);
        // Logged times read 09:15:02 with tick as the millisecond field, so tick 0 prints as
        // 09:15:02:000 and tick 47 as 09:15:02:047.
        FixLogClock(*log, [this] { return tick; });
        log->Open();
        // The pane shows only hours, minutes and seconds, so the 500 ms here never appears in its
        // lines.
        main.Messages().Clock = [] { return QTime(9, 15, 2, 500); };
        pane = Part<TkvRichEdit>(main, "RchEdt_Msgs");
    }
    // Closes the log before reading its file, so a test calls this only after the last ShowMsg it
    // wants to see logged.
    QStringList LogLines() {
        log->Close();
        return LogFileLines(logFile);
    }

    // Declared first so it is destroyed last, after the module whose log writes into the folder
    // and the window that uses it.
    QTemporaryDir dir;
    QString logFile;
    // Read by the log's clock for every stamp; tests change it between calls to move the logged
    // milliseconds.
    qint64 tick = 0;
    TdmNotThemed_ module;
    T_Frm_Main main;
    TkvEventLog* log = nullptr;
    TkvRichEdit* pane = nullptr;
};

// ShowMsg returns the pane line it wrote. The third argument is the logged text: empty logs the
// screen text, a single space logs nothing. The fourth names an existing line to append to, so
// index 0 extends the first line and returns 0.
TEST_F(ShowMsgTest, NewLinesAreStampedAndAnIndexAppendsToThatLine) {
    EXPECT_EQ(main.ShowMsg(etInfo, "first"), 0);
    tick = 47;
    EXPECT_EQ(main.ShowMsg(etProcess, "second", "second, as logged"), 1);
    EXPECT_EQ(main.ShowMsg(etInfo, " and more", "", 0), 0);  // line 0 is the first line, not a new one
    EXPECT_EQ(main.ShowMsg(etInfo, "on screen only", " "), 2);
    // An append adds no stamp of its own: "first" plus " and more" gives "09:15:02 first and
    // more".
    EXPECT_EQ(PaneLines(*pane), QStringList({"09:15:02 first and more", "09:15:02 second", "09:15:02 on screen only"}));
    const QTextCursor caret = pane->textCursor();
    EXPECT_FALSE(caret.hasSelection());
    EXPECT_TRUE(caret.atEnd());
    // Each log line is "D", the time with milliseconds, the kind's prefix and the text; the append
    // is logged as a separate line, still with tick 47.
    EXPECT_EQ(LogLines(), QStringList({"D 09:15:02:000  i  first", "D 09:15:02:047  p  second, as logged",
                                       "D 09:15:02:047  i   and more"}));
}

// Prefixes are pb, pe, p, i, w, e and blanks for debug and other; a process end is followed by a
// separator line, so eight messages make nine log lines. Each text carries the kind's numeric
// value.
TEST_F(ShowMsgTest, EveryKindReachesTheLogWithTheModulePrefixes) {
    const TMsgTypeEnm kinds[] = {etProcessBegin, etProcessEnd, etProcess, etInfo, etWarning, etError, etDebug, etOther};
    for (const TMsgTypeEnm kind : kinds) main.ShowMsg(kind, QStringLiteral("kind %1").arg(kind));
    EXPECT_EQ(LogLines(), QStringList({"D 09:15:02:000 pb  kind 0", "D 09:15:02:000 pe  kind 1",
                                       "D 09:15:02:000     ------------------", "D 09:15:02:000  p  kind 2",
                                       "D 09:15:02:000  i  kind 3", "D 09:15:02:000  w  kind 4",
                                       "D 09:15:02:000  e  kind 5", "D 09:15:02:000     kind 6",
                                       "D 09:15:02:000     kind 7"}));
}

// The eight colours are published properties read through RTTI; values pack red in the low byte,
// so ErrorMsgColor 0x0000FF is pure red and WarningMsgColor 0xFF0000 pure blue.
TEST_F(ShowMsgTest, ColoursArePublishedWithTheirDefaults) {
    TkvRTTIPrcssr rtti;
    rtti.Attach(&main);
    const std::pair<const char*, qint64> expected[] = {
        {"ProcessBeginMsgColor", 0},  {"ProcessEndMsgColor", 0x000080}, {"ProcessMsgColor", 0},
        {"InfoMsgColor", 0},          {"WarningMsgColor", 0xFF0000},    {"ErrorMsgColor", 0x0000FF},
        {"DebugMsgColor", 0x008000},  {"OtherMsgColor", 0}};
    for (const auto& [name, color] : expected) {
        ASSERT_TRUE(rtti.PropExists(name)) << name;
        EXPECT_EQ(rtti.GetOrdPropValue(name), color) << name;
    }
}

TEST_F(ShowMsgTest, WrittenCharactersTakeTheColourOfTheirKind) {
    // Distinct colours, so that each line shows whose colour it took; debug lines keep the
    // pane's own text colour, also right after a coloured line.
    TkvRTTIPrcssr rtti;
    rtti.Attach(&main);
    const char* const names[] = {"ProcessBeginMsgColor", "ProcessEndMsgColor", "ProcessMsgColor", "InfoMsgColor",
                                 "WarningMsgColor",      "ErrorMsgColor",      "DebugMsgColor",   "OtherMsgColor"};
    const QColor plain = pane->palette().color(QPalette::Text);
    const QColor colors[] = {QColor(0, 0, 128),   kMaroon,           QColor(0, 128, 128), QColor(128, 0, 128),
                             QColor(0, 0, 255),   QColor(255, 0, 0), QColor(0, 128, 0),   QColor(128, 128, 0)};
    for (int kind = 0; kind < kMsgTypeCount; ++kind) {
        const QColor& c = colors[kind];
        // Packs the colour the way the properties store it: QColor(0, 0, 128) becomes 128 << 16 =
        // 8388608.
        const qint64 value = c.red() | c.green() << 8 | c.blue() << 16;
        ASSERT_EQ(rtti.SetPropFromText(names[kind], QString::number(value)), 0);
    }
    for (int kind = 0; kind < kMsgTypeCount; ++kind) {
        SCOPED_TRACE(names[kind]);
        const QColor expected = kind == etDebug ? plain : colors[kind];
        const int line = main.ShowMsg(static_cast<TMsgTypeEnm>(kind), "text");
        // The stamp "09:15:02 " takes nine characters, so "text" starts at offset 9 and offset 12
        // lies inside it.
        const int start = pane->LineStart(line);
        EXPECT_EQ(PaneColorAt(*pane, start), expected);       // the time stamp
        EXPECT_EQ(PaneColorAt(*pane, start + 12), expected);  // the text
    }
    // An appended text takes its own kind's colour; the rest of the line keeps its colour.
    const int line = main.ShowMsg(etError, "failed:");
    main.ShowMsg(etDebug, " detail", " ", line);
    main.ShowMsg(etProcessEnd, " end", " ", line);
    // Offsets into "09:15:02 failed: detail end": 10 falls in "failed:" (9 to 15), 18 in " detail"
    // (16 to 22) and 25 in " end" (23 to 26).
    const int start = pane->LineStart(line);
    EXPECT_EQ(pane->Line(line), "09:15:02 failed: detail end");
    EXPECT_EQ(PaneColorAt(*pane, start + 10), QColor(255, 0, 0));
    EXPECT_EQ(PaneColorAt(*pane, start + 18), QColor(255, 0, 0));  // a debug append keeps the line's colour
    // Maroon because the loop above set ProcessEndMsgColor to kMaroon.
    EXPECT_EQ(PaneColorAt(*pane, start + 25), kMaroon);
}

TEST_F(ShowMsgTest, AfterTheFirstOverflowThePaneIsEmptiedWheneverItReachesThatSize) {
    pane->SetMaxLines(3);
    QList<int> indexes;
    for (int i = 0; i < 10; ++i) {
        if (i == 7) pane->SetMaxLines(0);  // the pane could hold more now; the limit it taught stays
        indexes << main.ShowMsg(etInfo, QStringLiteral("m%1").arg(i));
    }
    EXPECT_EQ(indexes, QList<int>({0, 1, 2, 0, 1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(PaneLines(*pane), QStringList({"09:15:02 m9"}));
    EXPECT_EQ(LogLines().size(), 10);  // the log keeps everything
}

// BeginFileStep writes and logs a process line "Loading project-file PATH..." and returns its
// index; EndStep appends the outcome word to that line even after other lines, in the colour of
// the process-end, warning or error kind, and logs nothing.
TEST_F(ShowMsgTest, FileStepsEndOnTheirOwnLineOnScreenOnly) {
    struct Case {
        TStepOutcome outcome;
        QString word;
        QColor color;
    };
    const Case cases[] = {{TStepOutcome::OK, "OK", kMaroon},
                          {TStepOutcome::Warnings, "Warnings", QColor(0, 0, 255)},
                          {TStepOutcome::Errors, "Errors", QColor(255, 0, 0)}};
    const QString loading = "09:15:02 Loading project-file C:\\work\\plant.vpr...";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word.toStdString());
        const int line = main.BeginFileStep(TAppMsg::Msg_FileLoading, TAppMsg::Term_Project, "C:\\work\\plant.vpr");
        main.ShowMsg(etWarning, "a line in between");
        main.EndStep(line, c.outcome);
        EXPECT_EQ(pane->Line(line), loading + c.word);
        // The stamp keeps the process kind's default colour, which is black.
        EXPECT_EQ(PaneColorAt(*pane, pane->LineStart(line)), QColor(Qt::black));
        EXPECT_EQ(PaneColorAt(*pane, pane->LineStart(line) + loading.size()), c.color);
        // The warning written in between leaves the step's line one above the last line.
        EXPECT_EQ(pane->LineCount(), line + 2);
    }
    // Index -1 is what BeginFileStep returns without a pane; the log below shows that ending it
    // added nothing.
    main.EndStep(-1, TStepOutcome::OK);  // a step without a line has nothing to end
    const QString logged = "D 09:15:02:000  p  Loading project-file C:\\work\\plant.vpr...";
    const QString between = "D 09:15:02:000  w  a line in between";
    EXPECT_EQ(LogLines(), QStringList({logged, between, logged, between, logged, between}));
}

// AppMsg looks its texts up by name in the sorted kvStrLst_AppMsgs list, whose entries read like
// __Msg_OK=text, so a replaced entry takes effect at once, in EndStep as well.
TEST_F(ShowMsgTest, MessageTableTextsComeFromTheComponent) {
    TkvStringList* table = Part<TkvStringList>(main, "kvStrLst_AppMsgs");
    ASSERT_EQ(main.FindComponent("kvStrLst_AppMsgs"), table);
    EXPECT_TRUE(table->Sorted());
    EXPECT_EQ(table->Strings()->Count(), kAppMsgCount);
    EXPECT_EQ(main.AppMsg(TAppMsg::yMsg_STARTSESSION), "START SESSION");
    // A theme or the localizer replaces texts in the table; the program follows them.
    TStrings* lines = table->Strings();
    lines->Delete(lines->IndexOfName("__Msg_OK"));
    lines->Add("__Msg_OK=Fertig");
    EXPECT_EQ(main.AppMsg(TAppMsg::Msg_OK), "Fertig");
    const int line = main.ShowMsg(etProcess, "step");
    main.EndStep(line, TStepOutcome::OK);
    EXPECT_EQ(pane->Line(line), "09:15:02 stepFertig");
}

// Once the pane is deleted Part no longer finds it; ShowMsg and BeginFileStep then return -1 but
// still write to the log.
TEST_F(ShowMsgTest, WithoutThePaneOrTheLogTheOtherStillWorks) {
    delete Part<TkvRichEdit>(main, "RchEdt_Msgs");
    EXPECT_EQ(Part<TkvRichEdit>(main, "RchEdt_Msgs"), nullptr);
    EXPECT_EQ(main.ShowMsg(etInfo, "log only"), -1);
    EXPECT_EQ(main.BeginFileStep(TAppMsg::Msg_FileSaving, TAppMsg::Term_Graph, "a.vgr"), -1);
    EXPECT_EQ(LogLines(), QStringList({"D 09:15:02:000  i  log only", "D 09:15:02:000  p  Saving graph-file a.vgr..."}));

    // A second window gets its own pane and copies the pinned clock; deleting the module's log
    // clears module.kvEvntLg_Log, and showing a message then reaches the screen only.
    T_Frm_Main other;
    other.Messages().Clock = main.Messages().Clock;
    delete module.kvEvntLg_Log;
    EXPECT_EQ(module.kvEvntLg_Log, nullptr);
    EXPECT_EQ(other.ShowMsg(etInfo, "screen only"), 0);
    EXPECT_EQ(PaneLines(*Part<TkvRichEdit>(other, "RchEdt_Msgs")), QStringList({"09:15:02 screen only"}));
}

}  // namespace
