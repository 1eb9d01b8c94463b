/*
 * Drives the main form's state words and checks what each change leaves: the job-mode bits, the
 * lines written to the message pane, and the values passed to the mode and state change callbacks.
 * The fixture fixes the message clock so every pane line starts with a known time. It also records
 * each value the two callbacks see, so a case can compare the exact sequence.
 */
#include "app/AppStateWords.h"
#include "app/MainForm.h"
#include "app/MessageWindow.h"
#include "app/ProgramEntry.h"
#include "controls/RichEdit.h"
#include "MessageTestSupport.h"
#include "FormParts.h"

#include <gtest/gtest.h>

namespace {

const QString kDesignerOn =
    "GUI designer mode is on. See Object Inspector combobox for access to application objects and adjust them.";
const QString kLocalizerOn =
    "Localizer mode is on. See Object Inspector combobox for access to IDE objects and tuning them.";

class AppModesTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartMainUnit();
        // The fixed time gives each expected pane line its "09:15:02 " prefix.
        main.Messages().Clock = [] { return QTime(9, 15, 2); };
        main.StateWords().OnAppJobModeChanged = [this] { modeChanges << main.StateWords().AppJobMode(); };
        main.StateWords().OnAppStateChanged = [this] { stateChanges << main.StateWords().AppState(); };
    }
    T_Frm_Main main;
    QList<int> modeChanges;
    QList<int> stateChanges;
};

TEST_F(AppModesTest, DesignerAndLocalizerModesExcludeEachOtherUnlessSetTogether) {
    // For example, in the first case 4|1 = 5 is set, then setting 2 clears 4, keeps 1 and adds 2,
    // leaving 3 with only the designer message.
    const struct {
        const char* name;
        TAppJobMode before;
        TAppJobMode value;
        TAppJobMode after;
        QStringList messages;
    } cases[] = {
        {"designer clears localizer", 4 | 1, 2, 2 | 1, {kDesignerOn}},
        {"localizer clears designer", 2 | 16, 4, 4 | 16, {kLocalizerOn}},
        {"both at once leave both set", 0, 6, 6, {kDesignerOn, kLocalizerOn}},
        {"other bits are or-ed in quietly", 2, 1 | 32, 2 | 1 | 32, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the whole byte keeps bits from the previous case out.
        main.StateWords().ClearAppJobMode(0xFF);
        main.StateWords().SetAppJobMode(c.before);
        // The pane and the recorded changes are cleared after the setup call, so only the change
        // under test is compared.
        Part<TkvRichEdit>(main, "RchEdt_Msgs")->Clear();
        modeChanges.clear();
        main.StateWords().SetAppJobMode(c.value);
        EXPECT_EQ(main.StateWords().AppJobMode(), c.after);
        QStringList expected;
        for (const QString& message : c.messages) expected << "09:15:02 " + message;
        EXPECT_EQ(PaneLines(*Part<TkvRichEdit>(main, "RchEdt_Msgs")), expected);
        // A single callback per set, carrying the final mode even when another bit was cleared
        // along the way.
        EXPECT_EQ(modeChanges, QList<int>({c.after}));
    }
    // The last case left 2|1|32 = 35; clearing 2|32 leaves 1.
    main.StateWords().ClearAppJobMode(2 | 32);
    EXPECT_EQ(main.StateWords().AppJobMode(), 1);
}

TEST_F(AppModesTest, WithoutObjectImagesOnlyObjectPicturesAreRefused) {
    EXPECT_TRUE(main.StateWords().ApproveImageLoad(0));
    // After "/s" on the command line, image kind 0 is refused while kind 1 still loads.
    main.StateWords().ApplyCommandLine({"/s"});
    EXPECT_FALSE(main.StateWords().ApproveImageLoad(0));
    EXPECT_TRUE(main.StateWords().ApproveImageLoad(1));
}

TEST_F(AppModesTest, StateBitsAreSetAndClearedEachTellingTheStatusBar) {
    main.StateWords().IncludeAppState(asStarting | asSizing);
    EXPECT_TRUE(main.StateWords().HasAppState(asSizing));
    main.StateWords().ExcludeAppState(asSizing);
    EXPECT_FALSE(main.StateWords().HasAppState(asSizing));
    EXPECT_TRUE(main.StateWords().HasAppState(asStarting));
    main.StateWords().SetAppStateWord(asProjectUnnamed | asProjectModified);
    // Each change reports the whole word: including both bits gives 0x0102, excluding asSizing
    // leaves 0x0002, and setting the word outright gives 0x0018.
    EXPECT_EQ(stateChanges, QList<int>({0x0102, 0x0002, 0x0018}));
}

}  // namespace
