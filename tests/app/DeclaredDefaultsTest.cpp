#include "app/AppClasses.h"
#include "kernel/ClassInfo.h"
#include "support/DeclaredDefaults.h"

#include <gtest/gtest.h>

// Every class of the application's windows, the controls and the services starts with the
// defaults its property table declares.
TEST(DeclaredDefaults, EveryApplicationClassStartsWithItsDeclaredDefaults) {
    RegisterAppClasses();
    // The check covers a class of every layer, so a registration left out shows here.
    for (const char* name : {"TStringList", "TForm", "TkvGENode", "TkvEventLog", "T_Frm_Main", "TFrm_Logo"})
        EXPECT_NE(ClassRegistry::Find(QString::fromLatin1(name)), nullptr) << name;
    const QStringList mismatches = DeclaredDefaultMismatches();
    EXPECT_TRUE(mismatches.isEmpty()) << mismatches.join(QLatin1Char('\n')).toStdString();
}
