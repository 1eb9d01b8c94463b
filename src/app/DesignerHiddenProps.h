#pragma once

#include "kernel/Strings.h"

// The properties the inspector leaves out of the program's own controls in GUI designer mode:
// a property is hidden when its name, or the class name, "." and its name, is listed, unless that
// class-qualified name is an exception.
class TDesignerHiddenProps {
public:
    // Fills both lists; a name listed twice is an error.
    TDesignerHiddenProps();
    bool Hides(const QString& className, const QString& propName) const;

private:
    TStringList hidden_;
    TStringList exceptions_;
};
