#include "controls/ControlsClasses.h"
#include "controls/GuardedQApplication.h"
#include "graph/GraphClasses.h"
#include "props/ObjectInspector.h"
#include "props/ValueEditors.h"

#include <gtest/gtest.h>

void RegisterPropsTestClasses();

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TGuardedQApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    RegisterControlsClasses();
    RegisterGraphClasses();
    RegisterObjectInspectorClasses();
    RegisterPropsTestClasses();
    // Values are read and written in one fixed locale, whatever the machine's.
    PropEditorLocale() = QLocale::c();
    return RUN_ALL_TESTS();
}
