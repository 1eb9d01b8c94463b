/*
 * Property editors for object-valued properties: owned sub-objects, fonts, string lists and
 * component references. The class editor expands into the properties its objects share, through
 * CommonPropEditors, and the font and string editors add dialogs through PropDialogs. The
 * component editor shows and takes names, resolving them through the GetComponent,
 * GetComponentNames and GetComponentName hooks that the inspector wires to its host.
 */
#include "props/ObjectEditors.h"

#include "kernel/ClassInfo.h"
#include "kernel/Component.h"
#include "kernel/Font.h"
#include "kernel/Strings.h"
#include "props/EditorChoice.h"
#include "props/PropDialogs.h"

namespace {

// Collects the object value of each selected pair and skips null ones, so sub-properties come only
// from existing objects.
std::vector<TPersistent*> ObjectValues(const TkvPropEditor& editor) {
    std::vector<TPersistent*> objects;
    for (int i = 0; i < editor.PropCount(); ++i)
        if (TPersistent* object = editor.GetObjValue(i)) objects.push_back(object);
    return objects;
}

}  // namespace

QString TkvClassPropEditor::GetValue() const { return QStringLiteral("(%1)").arg(PropType()->Name); }

void TkvClassPropEditor::GetProperties(const TkvEditorResolver& resolver, TkvPropEditors& editors) const {
    const std::vector<TPersistent*> objects = ObjectValues(*this);
    if (objects.empty()) return;
    for (auto& editor : CommonPropEditors(objects, resolver, false)) editors.push_back(std::move(editor));
}

TkvPropAttrs TkvFontPropEditor::GetAttributes() const {
    return paSubProperties | paDialog | paMultiSelect | paReadOnly;
}

void TkvFontPropEditor::Edit() {
    // Without a font object there is nothing to edit.
    const auto* current = dynamic_cast<const TFont*>(GetObjValue());
    if (!current) return;
    QFont font = current->ToQFont();
    if (!PropDialogs().PickFont(font)) return;
    // The new value starts as a copy of the current font through Assign, then takes the dialog's
    // QFont, and that copy is stored.
    TFont chosen;
    chosen.Assign(current);
    chosen.SetQFont(font);
    SetObjValue(&chosen);
}

void TkvStringsPropEditor::Edit() {
    const auto* current = dynamic_cast<const TStrings*>(GetObjValue());
    if (!current) return;
    QStringList lines;
    for (int i = 0; i < current->Count(); ++i) lines.append(current->Get(i));
    if (!PropDialogs().EditStrings(lines)) return;
    // The edited lines are stored as a new string list; a cancelled dialog has already returned
    // and left the value untouched.
    TStringList edited;
    for (const QString& line : lines) edited.Add(line);
    SetObjValue(&edited);
}

QString TkvComponentPropEditor::GetValue() const {
    auto* component = dynamic_cast<TComponent*>(GetObjValue());
    if (!component) return {};
    QString name = component->Name();
    // The host hook may replace the component's own name in the display.
    if (GetComponentName) GetComponentName(component, name);
    return name;
}

void TkvComponentPropEditor::SetValue(const QString& text) {
    // Empty text clears the reference. Any other name must resolve through GetComponent to a
    // component of the property's class, or EPropertyError is thrown.
    if (text.isEmpty()) return SetObjValue(nullptr);
    TComponent* component = GetComponent ? GetComponent(text) : nullptr;
    if (!component || !component->InheritsFrom(PropType()->ClassType))
        throw EPropertyError(QStringLiteral("Invalid property value"));
    SetObjValue(component);
}

TkvPropAttrs TkvComponentPropEditor::GetAttributes() const {
    // Writable references get a sorted pick list of names; read-only ones are plain.
    // Sub-properties appear only when a component is set and every selected object shares it, and
    // they are volatile because they follow the referenced object.
    TkvPropAttrs attrs = Prop(0)->Writable() ? (paValueList | paMultiSelect | paSortList | paComponentRef)
                                             : (paMultiSelect | paReadOnly | paComponentRef);
    if (GetObjValue() && AllEqual()) attrs |= paSubProperties | paVolatileSubProperties;
    return attrs;
}

void TkvComponentPropEditor::GetValues(const std::function<void(const QString&)>& add) const {
    QStringList names;
    if (GetComponentNames) GetComponentNames(PropType()->ClassType, names);
    for (const QString& name : names) add(name);
}

void TkvComponentPropEditor::GetProperties(const TkvEditorResolver& resolver, TkvPropEditors& editors) const {
    const std::vector<TPersistent*> objects = ObjectValues(*this);
    if (objects.empty()) return;
    for (auto& editor : CommonPropEditors(objects, resolver, true)) editors.push_back(std::move(editor));
}

bool TkvComponentPropEditor::AllEqual() const {
    // Equal means the same component object, not the same name.
    return AllPairs([this](int a, int b) { return GetObjValue(a) == GetObjValue(b); });
}
