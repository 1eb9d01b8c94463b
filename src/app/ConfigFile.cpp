/*
 * Reads and writes the application's configuration XML. ReadAppConfig loads the common frame,
 * requires an IniData child, and takes values from IniData's attributes, the session element and
 * each child of ReopenURLs. WriteAppConfig builds the same elements in a fresh signed document and
 * saves it. Both sides use the shared name constants, so what one writes the other reads back.
 */
#include "app/ConfigFile.h"

#include "kernel/XmlDocument.h"
#include "kernel/XmlFrame.h"

namespace {

const QString kIniData = QStringLiteral("IniData");
const QString kSession = QStringLiteral("session");
const QString kReopenURLs = QStringLiteral("ReopenURLs");
const QString kURL = QStringLiteral("URL");
const QString kAppJobMode = QStringLiteral("AppJobMode");
const QString kThemeFileName = QStringLiteral("ThemeFileName");
const QString kUserGuideFileName = QStringLiteral("UserGuideFileName");
const QString kProjectFileName = QStringLiteral("ProjectFileName");

// Rejects text that is not an unsigned number and any number above 255, such as "300" or "abc",
// naming the file and the offending text.
TAppJobMode JobModeOf(const TXmlNode& iniData, const QString& fileName) {
    const QString text = iniData.Attribute(kAppJobMode);
    bool ok = false;
    const uint value = text.toUInt(&ok);
    if (!ok || value > 255)
        throw EConfigFileError(
            QStringLiteral("File %1: AppJobMode must be a number from 0 to 255, not \"%2\"").arg(fileName, text));
    return static_cast<TAppJobMode>(value);
}

}  // namespace

TAppConfig ReadAppConfig(TXmlDocument& document, const QString& fileName) {
    const TXmlNode root = LoadXMLFrame<EConfigFileError>(document, fileName, QStringLiteral("File ") + fileName);
    const TXmlNode iniData = root.FirstChild(kIniData);
    if (!iniData) throw EConfigFileError(QStringLiteral("File %1 has no %2 element").arg(fileName, kIniData));

    TAppConfig config;
    // Only a present attribute is parsed, so a missing job mode keeps the default 0, while an
    // empty or malformed one raises.
    if (iniData.HasAttribute(kAppJobMode)) config.AppJobMode = JobModeOf(iniData, fileName);
    config.ThemeFileName = iniData.Attribute(kThemeFileName);
    config.UserGuideFileName = iniData.Attribute(kUserGuideFileName);
    config.ProjectFileName = root.FirstChild(kSession).Attribute(kProjectFileName);
    // Entries are read by position, whatever their elements are called; the count is not needed.
    for (const TXmlNode& entry : root.FirstChild(kReopenURLs).Children()) config.ReopenURLs << entry.Attribute(kURL);
    return config;
}

void WriteAppConfig(TXmlDocument& document, const QString& fileName, const TAppConfig& config) {
    TXmlNode root = NewSignedXMLDocument(document);
    TXmlNode iniData = root.AddChild(kIniData);
    // Written as a decimal number, which is the form JobModeOf reads back.
    iniData.SetAttribute(kAppJobMode, QString::number(config.AppJobMode));
    iniData.SetAttribute(kThemeFileName, config.ThemeFileName);
    iniData.SetAttribute(kUserGuideFileName, config.UserGuideFileName);
    root.AddChild(kSession).SetAttribute(kProjectFileName, config.ProjectFileName);
    // An empty reopen list writes no ReopenURLs element at all.
    if (!config.ReopenURLs.isEmpty()) {
        TXmlNode reopen = root.AddChild(kReopenURLs);
        reopen.SetAttribute(QStringLiteral("count"), QString::number(config.ReopenURLs.size()));
        // Each URL gets its own child carrying a URL attribute, and reading takes that attribute
        // from every child in order.
        for (const QString& url : config.ReopenURLs) reopen.AddChild(kURL).SetAttribute(kURL, url);
    }
    // Nothing reaches the file until the whole tree has been built.
    document.SaveToFile(fileName);
}
