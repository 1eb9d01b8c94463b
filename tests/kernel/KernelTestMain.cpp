#include "KernelClasses.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    RegisterKernelClasses();
    return RUN_ALL_TESTS();
}
