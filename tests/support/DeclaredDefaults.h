#pragma once

#include <QStringList>

class TClassInfo;

// Creates the class without an owner and reads each property that declares a default from the
// new instance (through the RTTI processor for components). Answers one line per disagreement,
// "TClass.Prop: declared D, instance V", or "TClass: <error>" when the class cannot be created.
QStringList DeclaredDefaultMismatches(const TClassInfo* cls);
// The same for every registered class that has a factory.
QStringList DeclaredDefaultMismatches();
