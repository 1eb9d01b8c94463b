#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TClassInfo;
class TComponent;
class TPersistent;

// A fresh component name from a class name: the class name without its leading T or t (when
// it is at least two characters long), followed by the first of 1, 2, 3, ... that gives a
// name the owner does not hold, that is not in `extraNames` and that `isTaken` (when given)
// does not claim. Names compare ignoring ASCII letter case.
QString UniqueComponentName(const QString& className, const QStringList& extraNames = {},
                            const std::function<bool(const QString&)>& isTaken = {},
                            const TComponent* owner = nullptr);

// The class `levels` steps above the object's class; the topmost class when the chain is
// shorter; nullptr for no object.
const TClassInfo* ClassAncestor(const TPersistent* object, int levels);
