#include "app/AppClasses.h"
#include "support/DeclaredDefaults.h"

#include <gtest/gtest.h>

// Every class of the application's windows, the controls and the services starts with the
// defaults its property table declares.
TEST(DeclaredDefaults, EveryApplicationClassStartsWithItsDeclaredDefaults) {
    RegisterAppClasses();
    const QStringList mismatches = DeclaredDefaultMismatches();
    EXPECT_TRUE(mismatches.isEmpty()) << mismatches.join(QLatin1Char('\n')).toStdString();
}
