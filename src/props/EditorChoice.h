#pragma once

#include "props/PropEditor.h"

#include <vector>

// The built-in editor class of a property: first by its named type, then by its kind.
const TkvPropEditorClass* StandardEditorClass(const TPropInfo* prop);

// Editors of the properties every object has (same type, name equal ignoring letter case), in
// the first object's sorted order, each with one pair per object. A property is dropped when any
// object's editor class is missing or differs from the first's, when several objects are given
// and its editor lacks MultiSelect, or, `nested`, when its editor says NotNestable.
TkvPropEditors CommonPropEditors(const std::vector<TPersistent*>& objects, const TkvEditorResolver& resolver,
                                 bool nested);
