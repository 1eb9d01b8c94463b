#pragma once

#include "app/MainForm.h"
#include "app/NotThemedModule.h"
#include "app/ReopenList.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

class TDocuments;

// The shown main window with its documents, without a session. The documents never ask whether
// to save, and keep their recovery copies in the test's temporary folder.
class ShownMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;

    // The program's unit and classes, as a run starts them.
    void StartProgram();
    // Gives the window its documents.
    void StartDocuments();
    // Shows the window at 800 x 600 and waits until it is on the screen.
    void ShowWindow();

    TDocuments& Docs();

    TTempFolder tmp;
    TdmNotThemed_ module;
    TReopenList reopen;
    T_Frm_Main main;
};
