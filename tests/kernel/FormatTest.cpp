/*
 * Checks Format, a printf-style formatter that takes its arguments as a QVariantList and raises
 * EConvertError on bad input.
 */
#include "kernel/Exceptions.h"
#include "kernel/Format.h"

#include <gtest/gtest.h>

TEST(Format, Directives) {
    struct Case {
        QString format;
        QVariantList args;
        QString expected;
    };
    // A width pads on the left, the minus flag pads on the right, %% is a literal percent, %x is
    // upper-case hex with no prefix, and %.2f turns 1.005 into 1.00.
    const Case cases[] = {
        {"Loading %sfile %s...", {"project-", "C:\\work\\plant.vpr"}, "Loading project-file C:\\work\\plant.vpr..."},
        {"Error %d", {42}, "Error 42"},
        {"   %-35s=%4d;", {"_Msg_OK", 2}, "   _Msg_OK                            =   2;"},
        {"100%%", {}, "100%"},
        {"%.2f|%g", {1.005, 0.1}, "1.00|0.1"},
        {"%x", {255}, "FF"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format(c.format, c.args), c.expected) << c.format.toStdString();
}

TEST(Format, MissingOrMismatchedArgumentsRaise) {
    for (const auto& [format, args] : std::vector<std::pair<QString, QVariantList>>{
             {"%s %s", {"one"}}, {"%d", {"abc"}}, {"%q", {1}}, {"tail %", {}}}) {
        // Too few arguments, a string for %d, an unknown directive and a trailing lone % all raise
        // EConvertError.
        EXPECT_THROW(Format(format, args), EConvertError) << format.toStdString();
    }
}
