#pragma once

#include <QString>
#include <QtGlobal>

#include <utility>
#include <vector>

class TTypeInfo;

// Names of well-known values of integer types (clBtnFace for a colour, crHandPoint for a
// cursor). Stored forms write such values by name, and the inspector lists them.
using TIdentMapEntry = std::pair<QString, qint32>;
using TIdentMap = std::vector<TIdentMapEntry>;

// Registers the names of one integer type; a later registration for the same type replaces it.
void RegisterIntegerIdents(const TTypeInfo* type, TIdentMap idents);
// The registered names of a type, or nullptr.
const TIdentMap* IntegerIdentsOf(const TTypeInfo* type);
// The first name of `value`; false when the value has none.
bool IntToIdent(const TTypeInfo* type, qint32 value, QString& ident);
// The value of a name, ASCII letter case ignored; false when unknown.
bool IdentToInt(const TTypeInfo* type, const QString& ident, qint32& value);

// Registers the colour, cursor and character set names.
void RegisterKernelIntegerIdents();
