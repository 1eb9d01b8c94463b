#include "graph/GraphClasses.h"

#include <QApplication>

#include <gtest/gtest.h>

// The engine finds its Prolog library in the application folder, which needs the application
// object; graph objects need the GUI module for their caption fonts and the charts whose series
// programs fill are widgets (tests run without a display). The Prolog system starts once for the whole run; each test opens and closes the
// engine, and every Init wipes what the previous test left in the user database.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    RegisterGraphClasses();
    return RUN_ALL_TESTS();
}
