/*
 * Brings up the fixture in SetUp's order: unit and library classes, then the window's documents,
 * then the shown window.
 */
#include "support/ShownMainWindow.h"

#include "app/MainFormDocuments.h"
#include "app/ProgramEntry.h"
#include "registry/LibraryClasses.h"

#include <QTest>

void ShownMainWindowTest::SetUp() {
    StartProgram();
    StartDocuments();
    ShowWindow();
}

void ShownMainWindowTest::StartProgram() {
    StartMainUnit();
    RegisterLibraryClasses();
    // The state folder lies in the test's own folder.
    qputenv("XDG_STATE_HOME", tmp.Path().toLocal8Bit());
}

void ShownMainWindowTest::StartDocuments() {
    main.SetDocuments(std::make_unique<TMainFormDocuments>(main, reopen));
    // Answering DontSave keeps closing a document from waiting on a question.
    main.Documents()->FileCommands().OnAskSave = [](const QString&) { return TSaveAnswer::DontSave; };
}

void ShownMainWindowTest::ShowWindow() {
    main.SetClientWidth(800);
    main.SetClientHeight(600);
    main.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
}

TDocuments& ShownMainWindowTest::Docs() { return main.Documents()->Documents(); }
