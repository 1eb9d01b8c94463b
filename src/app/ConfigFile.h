#pragma once

#include "app/AppJobMode.h"
#include "kernel/Exceptions.h"

#include <QString>
#include <QStringList>

class TXmlDocument;

// A configuration file that cannot be read: malformed XML, no QTRX or IniData element, or a
// job mode that is not a number from 0 to 255.
VELMORA_DECLARE_EXCEPTION(EConfigFileError, Exception)

// What the configuration and session file Velmora.vif keeps, with paths as stored.
struct TAppConfig {
    TAppJobMode AppJobMode = 0;
    QString ThemeFileName;
    QString UserGuideFileName;
    QString ProjectFileName;
    // Most recent first.
    QStringList ReopenURLs;
};

// Reads the file through `document`; every value that is missing stays at its default. Raises
// EConfigFileError or EFileError; nothing is taken then.
TAppConfig ReadAppConfig(TXmlDocument& document, const QString& fileName);
// Builds the file afresh in `document` with the common frame and the product attributes, and
// saves it; raises when it cannot be written.
void WriteAppConfig(TXmlDocument& document, const QString& fileName, const TAppConfig& config);
