/*
 * Checks the conversion between points and their "x:y" text, and the knee list of a link that
 * shows its points as text. Str2Point trims both sides of the first colon and parses each side as
 * an integer. When a side is missing or not a number it raises EConvertError with a fixed message.
 * The Values property reads and writes one knee per line.
 */
#include "graph/LinkCoords.h"
#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"

#include <gtest/gtest.h>

TEST(LinkCoords, PointTextParsesTrimmedIntegersAroundTheFirstColon) {
    const struct {
        const char* text;
        QPoint expected;
    } cases[] = {{"3:4", {3, 4}}, {" -12 : 7 ", {-12, 7}}, {"+5:0", {5, 0}}};
    for (const auto& c : cases) EXPECT_EQ(Str2Point(c.text), c.expected) << c.text;
    EXPECT_EQ(Point2Str({-1, 20}), "-1:20");
}

TEST(LinkCoords, BadPointTextRaisesItsMessage) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"34", "String to TPoint conversion error: separator \":\" not found! (Str2Point)"},
        {"", "String to TPoint conversion error: separator \":\" not found! (Str2Point)"},
        {" :4", "String to TPoint conversion error: X value not found! (Str2Point)"},
        {"3:  ", "String to TPoint conversion error: Y value not found! (Str2Point)"},
        {"x:4", "'x' is not a valid integer value"},
        {"3:4:5", "'4:5' is not a valid integer value"},
    };
    // Only the first colon separates, so "3:4:5" leaves "4:5" as the Y text and fails the integer
    // parse rather than the separator check.
    for (const auto& c : cases) {
        try {
            Str2Point(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.text;
        }
    }
}

TEST(LinkCoords, ValuesListOneLinePerKneeAndReplaceAllKnees) {
    TGELinkCoords coords;
    coords.Append({1, 2});
    coords.Append({-3, 4});
    const TPropInfo* values = TGELinkCoords::StaticClass()->FindProp("Values");
    auto* lines = static_cast<TStrings*>(GetObjectProp(&coords, values));
    EXPECT_EQ(lines->ToStringList(), (QStringList{"1:2", "-3:4"}));

    // Writing the property parses each line, so the spaced line comes back from Lines() in the
    // plain form "9:10".
    TStringList replacement(QStringList{"7:8", " 9 : 10 ", "11:12"});
    SetObjectProp(&coords, values, &replacement);
    EXPECT_EQ(coords.Lines(), (QStringList{"7:8", "9:10", "11:12"}));
}

TEST(LinkCoords, AFailedParseLeavesTheKneesAsTheyWere) {
    TGELinkCoords coords;
    coords.Append({1, 2});
    // The first line parses but is not kept: the knees stay as they were unless every line
    // converts.
    EXPECT_THROW(coords.SetLines({"5:6", "oops"}), EConvertError);
    EXPECT_EQ(coords.Lines(), QStringList{"1:2"});
}
