#pragma once

#include <QString>

// A program version as major.minor.release.build, missing parts as 0; "?" for no version.
QString FourPartVersion(const QString& version);

// Installs what the XML files write into their root's product and author attributes.
void InstallProductAttributes();
