#pragma once

#include <QString>

// What a property descriptor tells the inspector about one property of a class.
struct TkvPropDescriptor {
    QString DisplayName;
    bool Visible = true;
};

// Where the inspector asks for descriptors. Until descriptors are kept, none is ever found.
class TkvPropDescriptors {
public:
    virtual ~TkvPropDescriptors() = default;
    // False when the class has no descriptor for the property.
    virtual bool Find(const QString& className, const QString& propName, TkvPropDescriptor& descriptor) const {
        Q_UNUSED(className);
        Q_UNUSED(propName);
        Q_UNUSED(descriptor);
        return false;
    }
};
