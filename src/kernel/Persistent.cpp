/*
 * Implements the root of copyable objects. Assign hands the copy to the source's AssignTo, whose
 * default bounces back to the destination's AssignError, so a copy works only where one side
 * overrides its half.
 */
#include "kernel/Persistent.h"

#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"

void ThrowClassNotRegistered(const char* typeName) {
    throw EClassNotFound(QStringLiteral("Class %1 is used before its registration").arg(QLatin1String(typeName)));
}

const TClassInfo* TPersistent::ClassType() const { return ClassInfoOf<TPersistent>(); }

QString TPersistent::ClassName() const { return ClassType()->Name(); }

bool TPersistent::InheritsFrom(const TClassInfo* cls) const { return ClassType()->InheritsFrom(cls); }

// A null source skips the double dispatch and raises the conversion error with "nil" as the source
// class.
void TPersistent::Assign(const TPersistent* source) {
    if (source) {
        source->AssignTo(this);
        return;
    }
    AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* dest) const { dest->AssignError(this); }

void TPersistent::AssignError(const TPersistent* source) const {
    const QString from = source ? source->ClassName() : QStringLiteral("nil");
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2").arg(from, ClassName()));
}

QString TPersistent::GetNamePath() const { return ClassName(); }

void TPersistent::DefineProperties(TFiler&) {}
