#pragma once

#include "kernel/Component.h"
#include "kernel/Strings.h"

// A component holding a string list, so that lists of texts can sit on a form or data module
// where themes and the localizer reach them.
class TkvStringList : public TComponent {
    VELMORA_CLASS(TkvStringList)
public:
    explicit TkvStringList(TComponent* owner = nullptr);

    TStringList* Strings() { return &strings_; }
    const TStringList* Strings() const { return &strings_; }
    void SetStrings(TStrings* strings) { strings_.Assign(strings); }
    bool Sorted() const { return strings_.Sorted(); }
    void SetSorted(bool sorted) { strings_.SetSorted(sorted); }

    // Development aid: writes every key with its position, one line each ("   %-35s=%4d;").
    void WriteKeysWithPositions(const QString& fileName) const;

private:
    TStringList strings_;
};

void RegisterStringListComponentClasses();
