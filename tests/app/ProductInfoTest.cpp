/*
 * Checks the four-part version text and the root attributes that the product and author writers
 * put on a new XML document once start-up has run.
 */
#include "app/ProductInfo.h"
#include "app/ProgramEntry.h"
#include "kernel/XmlDocument.h"
#include "kernel/XmlFrame.h"

#include <gtest/gtest.h>

namespace {

// Missing parts are padded with ".0" up to four, four parts stay as they are, and an empty version
// gives "?".
TEST(ProductInfoTest, VersionHasFourParts) {
    const struct {
        const char* given;
        const char* expected;
    } cases[] = {{"0.1.0", "0.1.0.0"}, {"2", "2.0.0.0"}, {"1.2.3.4", "1.2.3.4"}, {"", "?"}};
    for (const auto& c : cases) EXPECT_EQ(FourPartVersion(c.given), c.expected) << c.given;
}

TEST(ProductInfoTest, StartUpInstallsTheRootAttributesOfTheXmlFiles) {
    // Start-up runs first, since the attribute writers depend on what it installs.
    StartMainUnit();
    TXmlDocument document;
    NewXMLDocument(document);
    TXmlNode root = document.DocumentElement();
    // Both writers add to the same root element. PhoneNo must exist even though its value is
    // empty.
    WriteProductAttributes(root);
    WriteAuthorAttributes(root);
    EXPECT_EQ(root.Attribute("nick"), "Velmora");
    EXPECT_EQ(root.Attribute("class"), "Multi-purpose");
    EXPECT_EQ(root.Attribute("version"), FourPartVersion(VELMORA_VERSION));
    EXPECT_FALSE(root.Attribute("author").isEmpty());
    EXPECT_TRUE(root.HasAttribute("PhoneNo"));
    EXPECT_TRUE(root.Attribute("PhoneNo").isEmpty());
}

}  // namespace
