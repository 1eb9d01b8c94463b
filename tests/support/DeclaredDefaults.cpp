/*
 * Compares the declared property defaults of every creatable registered class with a fresh
 * instance, and returns one text line per mismatch.
 */
#include "support/DeclaredDefaults.h"

#include "kernel/ClassInfo.h"
#include "kernel/Component.h"
#include "kernel/Exceptions.h"
#include "kernel/RTTIPrcssr.h"

#include <memory>

QStringList DeclaredDefaultMismatches(const TClassInfo* cls) {
    std::unique_ptr<TPersistent> instance;
    try {
        instance.reset(cls->Create(nullptr));
    } catch (const Exception& error) {
        // A constructor that raises gives a single line, the class name, a colon and the message,
        // and no property is checked.
        return {QStringLiteral("%1: %2").arg(cls->Name(), error.Message())};
    }
    TkvRTTIPrcssr processor;
    auto* component = dynamic_cast<TComponent*>(instance.get());
    if (component) processor.Attach(component);
    QStringList mismatches;
    for (const TPropInfo& prop : cls->Props()) {
        // Only readable properties that declare a default are compared.
        if (!prop.HasDefault() || !prop.Readable()) continue;
        // Components are read by name through the processor; other persistents are read through
        // their property info.
        const qint64 value = component ? processor.GetOrdPropValue(prop.Name) : GetOrdProp(instance.get(), &prop);
        // Only the low 32 bits of the value are compared. A mismatch reads, for example,
        // "TkvGauge.Width: declared 100, instance 120".
        if (static_cast<qint32>(value) != prop.Default)
            mismatches << QStringLiteral("%1.%2: declared %3, instance %4")
                              .arg(cls->Name(), prop.Name)
                              .arg(prop.Default)
                              .arg(value);
    }
    return mismatches;
}

QStringList DeclaredDefaultMismatches() {
    QStringList mismatches;
    for (const QString& name : ClassRegistry::Names()) {
        const TClassInfo* cls = ClassRegistry::Get(name);
        // Classes that cannot be created are skipped.
        if (cls->CanCreate()) mismatches << DeclaredDefaultMismatches(cls);
    }
    return mismatches;
}
