#include "support/DeclaredDefaults.h"

#include <gtest/gtest.h>

// Every class of the graph layer and below starts with the defaults its property table declares.
TEST(DeclaredDefaults, EveryGraphClassStartsWithItsDeclaredDefaults) {
    const QStringList mismatches = DeclaredDefaultMismatches();
    EXPECT_TRUE(mismatches.isEmpty()) << mismatches.join(QLatin1Char('\n')).toStdString();
}
