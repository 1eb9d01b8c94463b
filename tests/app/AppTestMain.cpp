#include "app/AppClasses.h"
#include "controls/GuardedQApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TGuardedQApplication app(argc, argv);
    // Every class is known before any test makes its objects, as in the program.
    RegisterAppClasses();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
