/*
 * Describes the grid's enums, the option set over TGridOption and the draw-editor event type to
 * the runtime type system. Each accessor builds its description once in a function-local static
 * and returns that same pointer on every later call. The name lists follow the enum ordinals.
 */
#include "controls/StrGridTypes.h"

#include "kernel/TypeInfo.h"

namespace Types {

const TTypeInfo* GridOption() {
    static const TTypeInfo* t =
        MakeEnumType(QStringLiteral("TGridOption"), {"goFixedVertLine", "goFixedHorzLine", "goVertLine", "goHorzLine",
                                                      "goRangeSelect", "goEditing", "goTabs", "goRowSelect",
                                                      "goAlwaysShowEditor", "goColSizing"});
    return t;
}

const TTypeInfo* GridOptions() {
    static const TTypeInfo* t = MakeSetType(QStringLiteral("TGridOptions"), GridOption());
    return t;
}

const TTypeInfo* ComboBoxStyle() {
    static const TTypeInfo* t =
        MakeEnumType(QStringLiteral("TComboBoxStyle"), {"csDropDown", "csSimple", "csDropDownList"});
    return t;
}

const TTypeInfo* DrawEditorEvent() {
    static const TTypeInfo* t = MakeMethodType(QStringLiteral("TDrawEditorEvent"));
    return t;
}

}  // namespace Types
