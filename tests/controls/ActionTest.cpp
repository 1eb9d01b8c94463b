/*
 * Checks that TAction passes its caption, shortcut and hint on to the QAction it wraps, and that
 * bad values throw EPropertyError and leave the old value in place. The QAction is enabled only
 * while a handler is bound and the action is enabled. An exception thrown by the handler does not
 * leave Execute.
 */
#include "controls/Action.h"
#include "kernel/Exceptions.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

TEST(ActionTest, TheQtActionCarriesTheCommandsProperties) {
    TAction action;
    action.SetCategory(QStringLiteral("File"));
    action.SetCaption(QStringLiteral("&Open..."));
    action.SetShortCut(QStringLiteral("Ctrl+O"));
    action.SetHint(QStringLiteral("Open a file"));
    EXPECT_EQ(action.Action()->text(), "&Open...");
    EXPECT_EQ(action.Action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(action.ShortCut(), "Ctrl+O");
    EXPECT_EQ(action.Action()->toolTip(), "Open a file");
    EXPECT_EQ(action.Category(), "File");
    // An empty string clears the shortcut instead of being refused as a bad one.
    action.SetShortCut(QString());
    EXPECT_TRUE(action.Action()->shortcut().isEmpty());
}

TEST(ActionTest, BadShortcutsAndUnknownImagesAreRefusedAndChangeNothing) {
    TAction action;
    action.SetShortCut(QStringLiteral("F9"));
    EXPECT_THROW(action.SetShortCut(QStringLiteral("Ctrl+Nowhere+")), EPropertyError);
    EXPECT_EQ(action.ShortCut(), "F9");
    EXPECT_THROW(action.SetImageName(QStringLiteral("no-such-image")), EPropertyError);
    EXPECT_TRUE(action.ImageName().isEmpty());
    EXPECT_TRUE(action.Action()->icon().isNull());
}

TEST(ActionTest, OnlyAnActionWithAHandlerIsUsableAndACheckMarkFlipsBeforeItRuns) {
    TAction action;
    EXPECT_FALSE(action.Action()->isEnabled());
    action.SetAutoCheck(true);
    // The handler records Checked() each time it runs, which shows that auto-check flips the mark
    // before the handler runs: Execute sees true and the later trigger of the QAction sees false.
    std::vector<bool> seen;
    action.Bind([&] { seen.push_back(action.Checked()); });
    EXPECT_TRUE(action.Action()->isEnabled());
    action.Execute();
    action.Action()->trigger();
    EXPECT_EQ(seen, std::vector<bool>({true, false}));

    action.SetEnabled(false);
    EXPECT_FALSE(action.Action()->isEnabled());
    action.Execute();
    EXPECT_EQ(seen.size(), 2u);
    action.SetEnabled(true);
    // Binding an empty handler disables the QAction again, even right after SetEnabled(true).
    action.SetOnExecute({});
    EXPECT_FALSE(action.Action()->isEnabled());
}

TEST(ActionTest, AnErrorOfTheHandlerStaysInsideTheAction) {
    TAction action;
    action.Bind([] { throw Exception(QStringLiteral("failed")); });
    EXPECT_NO_THROW(action.Execute());
}

}  // namespace
