#include <QCoreApplication>

#include <gtest/gtest.h>

// The engine finds its Prolog library in the application folder, which needs the application
// object. The Prolog system starts once for the whole run; each test opens and closes the
// engine, and every Init wipes what the previous test left in the user database.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
