/*
 * Chooses the editor class for a property and builds the editors shared by a selection of objects.
 * StandardEditorClass tries exact named types first, then class ancestry for object properties,
 * then the type kind, which always yields a class. CommonPropEditors matches each of the first
 * object's properties in every other object and asks the resolver for each object's class. It
 * keeps only editors whose classes agree and whose attributes allow the selection.
 */
#include "props/EditorChoice.h"

#include "graph/PenModes.h"
#include "kernel/ClassInfo.h"
#include "kernel/Component.h"
#include "kernel/Font.h"
#include "kernel/PropList.h"
#include "kernel/Strings.h"
#include "kernel/TypeInfo.h"
#include "props/ObjectEditors.h"
#include "props/OrdinalEditors.h"
#include "props/ValueEditors.h"
#include "props/VariantEditors.h"

#include <utility>

namespace {

// Editors of named types, found by the type's identity.
const std::vector<std::pair<const TTypeInfo*, const TkvPropEditorClass*>>& NamedTypeEditors() {
    // Matched by pointer identity, so only a property declared with exactly one of these type
    // descriptors gets the special editor; these entries win over the class and kind rules.
    static const std::vector<std::pair<const TTypeInfo*, const TkvPropEditorClass*>> table{
        {Types::ComponentName(), PropEditorClass<TkvComponentNamePropEditor>()},
        {Types::Date(), PropEditorClass<TkvDatePropEditor>()},
        {Types::Time(), PropEditorClass<TkvTimePropEditor>()},
        {Types::DateTime(), PropEditorClass<TkvDateTimePropEditor>()},
        {Types::Caption(), PropEditorClass<TkvCaptionPropEditor>()},
        {Types::Color(), PropEditorClass<TkvColorPropEditor>()},
        {Types::Cursor(), PropEditorClass<TkvCursorPropEditor>()},
        {Types::FontCharset(), PropEditorClass<TkvFontCharsetPropEditor>()},
        {Types::FontName(), PropEditorClass<TkvFontNamePropEditor>()},
        {Types::ImeName(), PropEditorClass<TkvImeNamePropEditor>()},
        {Types::ModalResult(), PropEditorClass<TkvModalResultPropEditor>()},
        {Types::PenStyle(), PropEditorClass<TkvPenStylePropEditor>()},
        {Types::BrushStyle(), PropEditorClass<TkvBrushStylePropEditor>()},
        {Types::TabOrder(), PropEditorClass<TkvTabOrderPropEditor>()},
        {Types::ShortCut(), PropEditorClass<TkvShortCutPropEditor>()},
    };
    return table;
}

// Editors of classes and their descendants.
const std::vector<std::pair<const TClassInfo*, const TkvPropEditorClass*>>& ClassEditors() {
    // Scanned in order and the first ancestor found wins, so a class must stand before any class
    // it descends from.
    static const std::vector<std::pair<const TClassInfo*, const TkvPropEditorClass*>> table{
        {TFont::StaticClass(), PropEditorClass<TkvFontPropEditor>()},
        {ClassInfoOf<TStrings>(), PropEditorClass<TkvStringsPropEditor>()},
        {ClassInfoOf<TComponent>(), PropEditorClass<TkvComponentPropEditor>()},
    };
    return table;
}

const TkvPropEditorClass* KindEditorClass(TTypeKind kind) {
    switch (kind) {
    case TTypeKind::tkInteger: return PropEditorClass<TkvIntegerPropEditor>();
    case TTypeKind::tkChar: return PropEditorClass<TkvCharPropEditor>();
    case TTypeKind::tkEnumeration: return PropEditorClass<TkvEnumPropEditor>();
    case TTypeKind::tkFloat: return PropEditorClass<TkvFloatPropEditor>();
    case TTypeKind::tkString:
    case TTypeKind::tkLString:
    case TTypeKind::tkWString: return PropEditorClass<TkvStringPropEditor>();
    case TTypeKind::tkSet: return PropEditorClass<TkvSetPropEditor>();
    case TTypeKind::tkClass: return PropEditorClass<TkvClassPropEditor>();
    case TTypeKind::tkVariant: return PropEditorClass<TkvVariantPropEditor>();
    case TTypeKind::tkInt64: return PropEditorClass<TkvInt64PropEditor>();
    // Kinds not listed, including any unknown one, get the base editor, so this never returns
    // null.
    default: return PropEditorClass<TkvPropEditor>();
    }
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

const TPropInfo* MatchingProp(const std::vector<const TPropInfo*>& props, const TPropInfo* wanted) {
    for (const TPropInfo* prop : props)
        if (prop->PropType == wanted->PropType && SameName(prop->Name, wanted->Name)) return prop;
    return nullptr;
}

}  // namespace

const TkvPropEditorClass* StandardEditorClass(const TPropInfo* prop) {
    for (const auto& [type, editor] : NamedTypeEditors())
        if (prop->PropType == type) return editor;
    // Object properties whose type carries no class skip the ancestry check and fall to the kind
    // rule, which gives the class editor.
    if (prop->Kind() == TTypeKind::tkClass && prop->PropType->ClassType)
        for (const auto& [cls, editor] : ClassEditors())
            if (prop->PropType->ClassType->InheritsFrom(cls)) return editor;
    return KindEditorClass(prop->Kind());
}

TkvPropEditors CommonPropEditors(const std::vector<TPersistent*>& objects, const TkvEditorResolver& resolver,
                                 bool nested) {
    TkvPropEditors editors;
    if (objects.empty()) return editors;
    std::vector<std::vector<const TPropInfo*>> lists;
    for (TPersistent* object : objects) lists.push_back(GetPropList(object->ClassType(), tkAny, true));
    const int count = static_cast<int>(objects.size());
    for (const TPropInfo* first : lists.front()) {
        std::vector<const TPropInfo*> props{first};
        // The loop stops at the first object without a match. With three objects where the second
        // lacks the property, props stays at size 1, the check at i = 2 fails, and the size test
        // below drops the property.
        for (size_t i = 1; i < lists.size() && props.size() == i; ++i)
            if (const TPropInfo* match = MatchingProp(lists[i], first)) props.push_back(match);
        if (static_cast<int>(props.size()) != count) continue;
        // A null class from the resolver drops the property, as does any object whose resolver
        // answer differs from the first's.
        const TkvPropEditorClass* cls = resolver(objects.front(), first);
        bool same = cls != nullptr;
        for (int i = 1; same && i < count; ++i) same = resolver(objects[static_cast<size_t>(i)], props[static_cast<size_t>(i)]) == cls;
        if (!same) continue;
        // The editor is built and filled before its attributes are read; editors dropped by the
        // tests below are destroyed as the loop moves on.
        std::unique_ptr<TkvPropEditor> editor = cls->Create(count);
        for (int i = 0; i < count; ++i) editor->SetPair(i, objects[static_cast<size_t>(i)], props[static_cast<size_t>(i)]);
        const TkvPropAttrs attrs = editor->GetAttributes();
        if (count > 1 && !(attrs & paMultiSelect)) continue;
        if (nested && (attrs & paNotNestable)) continue;
        editors.push_back(std::move(editor));
    }
    return editors;
}
