#include "kernel/ClassInfo.h"
#include "support/DeclaredDefaults.h"

#include <gtest/gtest.h>

// Every class of the services and the layers below starts with the defaults its table declares.
TEST(DeclaredDefaults, EveryServicesClassStartsWithItsDeclaredDefaults) {
    for (const char* name : {"TChart_", "TXStrGrid_", "TkvTrendBuf", "TkvGauge", "TkvBtn", "TLineSeries"})
        EXPECT_NE(ClassRegistry::Find(QString::fromLatin1(name)), nullptr) << name;
    const QStringList mismatches = DeclaredDefaultMismatches();
    EXPECT_TRUE(mismatches.isEmpty()) << mismatches.join(QLatin1Char('\n')).toStdString();
}
