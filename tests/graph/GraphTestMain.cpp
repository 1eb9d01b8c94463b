#include "controls/ControlsClasses.h"
#include "graph/GraphClasses.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Caption fonts need the GUI module and components placed on graphs the widgets; tests run
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    RegisterGraphClasses();
    RegisterControlsClasses();
    return RUN_ALL_TESTS();
}
