/*
 * A component that wraps a TStringList, publishes Sorted and Strings, and can save each key with
 * its index to a text file.
 */
#include "services/StringListComponent.h"

#include "kernel/ClassInfo.h"

TkvStringList::TkvStringList(TComponent* owner) : TComponent(owner) {}

void TkvStringList::WriteKeysWithPositions(const QString& fileName) const {
    TStringList lines;
    for (int i = 0; i < strings_.Count(); ++i) {
        const QString key = strings_.Names(i).isEmpty() ? strings_.Get(i) : strings_.Names(i);
        // The key is the name before '=', or the whole string when there is none. Width -35 pads
        // the key on the right and width 4 pads the index on the left: "Open" at index 7 gives "
        // Open", 31 spaces, then "=   7;".
        lines.Add(QStringLiteral("   %1=%2;").arg(key, -35).arg(i, 4));
    }
    lines.SaveToFile(fileName);
}

void RegisterStringListComponentClasses() {
    RegisterClass<TkvStringList, TComponent>(QStringLiteral("TkvStringList"))
        .Property(QStringLiteral("Sorted"), Types::Boolean(), &TkvStringList::Sorted, &TkvStringList::SetSorted)
        .Default(0)
        .Property(QStringLiteral("Strings"), TStrings::StaticClass()->TypeInfo(),
                  [](const TkvStringList* o) { return o->Strings(); }, &TkvStringList::SetStrings);
}
