#pragma once

#include <QString>
#include <QStringView>

// Property, class and enumeration names compare ignoring ASCII letter case only.
bool AsciiSameText(QStringView a, QStringView b);
bool AsciiSameText(QStringView a, QLatin1StringView b);
// A hash under which texts that AsciiSameText calls the same fall together.
size_t AsciiFoldedHash(QStringView text);

// The property-list order: characters compared with bit 0x20 cleared on both sides; a name that
// is a prefix of the other sorts first. Answers <0, 0, >0.
int AsciiFoldedCompare(const QString& a, const QString& b);

// Lower-cases ASCII letters only; used for case-insensitive keys.
QString AsciiLower(const QString& text);
