/*
 * Registers the services classes before running tests that look them up by name.
 */
#include "services/ServicesClasses.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    RegisterServicesClasses();
    return RUN_ALL_TESTS();
}
