/*
 * Supplies the property machinery with type descriptions for the enumerations and event types of
 * the controls, and checks enumerated values against them. Each accessor in Types builds its
 * TTypeInfo on its first call and keeps it in a function-local static, so every later call returns
 * the same pointer. Enumerations get their names from MakeEnumType; event types are bare method
 * kinds that carry only a name.
 */
#include "controls/ControlTypes.h"

#include "kernel/Exceptions.h"
#include "kernel/TypeInfo.h"

namespace {

// A method-kind descriptor with only its kind and name set; the caching accessor that calls it
// builds it once.
const TTypeInfo* MethodType(const char* name) {
    auto* t = new TTypeInfo;
    t->Kind = TTypeKind::tkMethod;
    t->Name = QLatin1String(name);
    return t;
}

}  // namespace

void CheckEnumValue(const TTypeInfo* type, qint64 value) {
    // Both bounds are inclusive and come from the descriptor, so the check follows whatever range
    // the enumeration type was given.
    if (value < type->MinValue || value > type->MaxValue)
        throw EPropertyError(QStringLiteral("%1 is not a value of %2").arg(value).arg(type->Name));
}

namespace Types {

// Defines a parameterless accessor whose static initialiser evaluates `expr` once, on the first
// call; C++ guarantees that initialisation runs only once even under concurrent first calls.
#define VELMORA_CONTROL_TYPE(fn, expr) \
    const TTypeInfo* fn() {            \
        static const TTypeInfo* t = expr; \
        return t;                      \
    }

VELMORA_CONTROL_TYPE(Align, MakeEnumType(QStringLiteral("TAlign"),
                                         {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}))
VELMORA_CONTROL_TYPE(FormBorderStyle,
                     MakeEnumType(QStringLiteral("TFormBorderStyle"),
                                  {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"}))
VELMORA_CONTROL_TYPE(WindowState, MakeEnumType(QStringLiteral("TWindowState"), {"wsNormal", "wsMinimized", "wsMaximized"}))
VELMORA_CONTROL_TYPE(Position, MakeEnumType(QStringLiteral("TPosition"),
                                            {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                                             "poScreenCenter", "poDesktopCenter", "poMainFormCenter",
                                             "poOwnerFormCenter"}))
VELMORA_CONTROL_TYPE(BevelCut, MakeEnumType(QStringLiteral("TBevelCut"), {"bvNone", "bvLowered", "bvRaised", "bvSpace"}))
VELMORA_CONTROL_TYPE(Alignment,
                     MakeEnumType(QStringLiteral("TAlignment"), {"taLeftJustify", "taRightJustify", "taCenter"}))
VELMORA_CONTROL_TYPE(MouseEvent, MethodType("TMouseEvent"))
VELMORA_CONTROL_TYPE(MouseMoveEvent, MethodType("TMouseMoveEvent"))
VELMORA_CONTROL_TYPE(KeyEvent, MethodType("TKeyEvent"))
VELMORA_CONTROL_TYPE(CloseQueryEvent, MethodType("TCloseQueryEvent"))
VELMORA_CONTROL_TYPE(CloseEvent, MethodType("TCloseEvent"))

#undef VELMORA_CONTROL_TYPE

}  // namespace Types
