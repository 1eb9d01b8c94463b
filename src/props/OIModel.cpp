/*
 * Backs the object inspector with rows that each own a property editor. SetObjects, the option
 * setters and RegisterPropEditor all end in Rebuild. Rebuild clears the rows, asks
 * CommonPropEditors for one editor per property the objects share, choosing classes through
 * ResolveEditor, and wraps each editor in a TkvOIItem. A row reads its name, descriptor,
 * attributes and value from its editor, and expanding asks the editor for child editors. Values
 * are stored through the editor, and editor callbacks reach the host through the hooks that
 * WireEditor installs. Expanded captions and the last clicked caption survive a rebuild.
 */
#include "props/OIModel.h"

#include "kernel/ClassInfo.h"
#include "kernel/Persistent.h"
#include "props/EditorChoice.h"
#include "props/PropsDescrs.h"

#include <QScopeGuard>

namespace {

// True when a record's type applies to a property's type: a null record type matches anything, and
// equal kinds whose names are equal ignoring case match. A class-typed record also matches
// properties typed as a descendant class, so a record for a base class covers its subclasses.
bool SameType(const TTypeInfo* recorded, const TTypeInfo* type) {
    if (!recorded) return true;
    if (recorded->Kind == type->Kind && recorded->Name.compare(type->Name, Qt::CaseInsensitive) == 0) return true;
    return recorded->Kind == TTypeKind::tkClass && type->Kind == TTypeKind::tkClass && recorded->ClassType &&
           type->ClassType && type->ClassType->InheritsFrom(recorded->ClassType);
}

// Runs `body` inside one update of the page.
template <class Body>
void WithinUpdate(TkvPropsPageModel& page, Body body) {
    // The scope guard closes the update even when body throws, as an editor's SetValue can, so
    // begin and end calls always stay paired.
    page.BeginUpdate();
    const auto end = qScopeGuard([&page] { page.EndUpdate(); });
    body();
}

}  // namespace

// ---- items

TkvOIItem::TkvOIItem(TkvOIModel* inspector, TkvPropsPageItem* parent)
    : TkvPropsPageItem(inspector, parent), inspector_(inspector) {}

TkvOIItem::~TkvOIItem() = default;

void TkvOIItem::AttachEditor(std::unique_ptr<TkvPropEditor> editor) {
    editor_ = std::move(editor);
    // Wiring comes before Refresh, so the editor's component lookups and name hooks already reach
    // the host when the row first reads its value.
    inspector_->WireEditor(*editor_);
    Refresh();
}

// An empty display value stands for selected objects that disagree on the property.
QString TkvOIItem::EditorValue() const { return editor_->AllEqual() ? editor_->GetValue() : QString(); }

void TkvOIItem::Refresh() {
    WithinUpdate(*inspector_, [this] {
        SetCaption(editor_->GetName());
        // A descriptor may rename or hide the row; without one the caption stays the editor's name
        // and visibility is not touched.
        if (const TkvPropDescrRec* descriptor = inspector_->DescriptorOf(Caption())) {
            SetDisplayName(descriptor->AlterName);
            SetVisible(descriptor->Visible);
        }
        const TkvPropAttrs attrs = editor_->GetAttributes();
        const bool readOnly = inspector_->ReadOnly();
        // A pick list wins over an ellipsis when an editor has both, and a read-only inspector
        // forces a plain cell. For example, paValueList|paDialog gives esPickList, while the same
        // attributes under ReadOnly give esSimple.
        SetEditStyle((attrs & paValueList) && !readOnly ? TkvEditStyle::esPickList
                     : (attrs & paDialog) && !readOnly  ? TkvEditStyle::esEllipsis
                                                        : TkvEditStyle::esSimple);
        // Component references expand only while ExpandComponentRefs is on, so with it off a row
        // with paSubProperties|paComponentRef is never expandable.
        const bool refCollapsed = (attrs & paComponentRef) && !inspector_->ExpandComponentRefs();
        SetExpandable((attrs & paSubProperties) && !refCollapsed ? exAlways : exNever);
        SetReadOnly((attrs & paReadOnly) || readOnly);
        SetAutoUpdate(attrs & paAutoUpdate);
        SetOwnerDrawValues(attrs & paOwnerDrawValues);
        SetDisplayValue(EditorValue());
    });
}

void TkvOIItem::Expand() {
    // Rows that are already open or cannot expand are left alone, so children are not added twice.
    if (Expanded() || !CanExpand()) return;
    WithinUpdate(*inspector_, [this] {
        SetExpanded(true);
        const bool refCollapsed = editor_->HasAttribute(paComponentRef) && !inspector_->ExpandComponentRefs();
        // A component reference held closed by the option is still marked expanded and remembered,
        // but it gets no children.
        if (!refCollapsed) {
            TkvPropEditors children;
            editor_->GetProperties(inspector_->Resolver(), children);
            // The cast relies on CreateItem, which makes each row a TkvOIItem.
            for (auto& child : children) static_cast<TkvOIItem*>(AddNew())->AttachEditor(std::move(child));
        }
        // The row is remembered by caption alone, so Rebuild can reopen a row of that name for
        // other objects.
        inspector_->RememberExpanded(Caption(), true);
    });
}

void TkvOIItem::Collapse() {
    if (!Expanded()) return;
    TkvPropsPageItem::Collapse();
    inspector_->RememberExpanded(Caption(), false);
}

void TkvOIItem::SetValue(const QString& text) {
    // Text equal to what is already shown is not stored again.
    if (text == DisplayValue()) return;
    const QString before = DisplayValue();
    {
        // changing_ makes SetObjects and Clear throw while the editor stores the value, so host
        // handlers run during the store cannot replace the objects under it. The guard resets the
        // flag even if SetValue throws.
        inspector_->changing_ = true;
        const auto done = qScopeGuard([this] { inspector_->changing_ = false; });
        editor_->SetValue(text);
    }
    const QString after = EditorValue();
    // The display and children are updated only if the stored value reads back differently; a
    // value the editor accepts but reads back unchanged leaves the row as it is.
    if (after == before) return;
    WithinUpdate(*inspector_, [&] {
        SetDisplayValue(after);
        // Volatile sub-properties follow the value, as when a component reference now points at
        // another object, so the children are rebuilt by collapsing and expanding again.
        if (Expanded() && editor_->HasAttribute(paVolatileSubProperties)) {
            Collapse();
            Expand();
        }
    });
}

void TkvOIItem::ButtonAction() {
    // A read-only inspector opens no editor dialog.
    if (!inspector_->ReadOnly()) editor_->Edit();
}

void TkvOIItem::DblClickAction() {
    if (inspector_->ReadOnly()) return;
    const TkvPropAttrs attrs = editor_->GetAttributes();
    // A double click steps through a plain value list. With values a, b, c and c shown, at is 2
    // and (2+1)%3 picks a; a shown value that is not in the list restarts at a. Editors with a
    // dialog open the dialog instead.
    if ((attrs & paValueList) && !(attrs & paDialog)) {
        const QStringList values = editor_->ValueList();
        if (values.isEmpty()) return;
        const int at = values.indexOf(DisplayValue());
        SetValue(values.at(at < 0 ? 0 : (at + 1) % values.size()));
    } else if (attrs & paDialog) {
        editor_->Edit();
    }
}

// ---- inspector

TkvOIModel::TkvOIModel() = default;

TkvOIModel::~TkvOIModel() = default;

std::unique_ptr<TkvPropsPageItem> TkvOIModel::CreateItem(TkvPropsPageItem* parent) {
    return std::make_unique<TkvOIItem>(this, parent);
}

void TkvOIModel::CheckNotChanging() const {
    if (changing_)
        throw EELPropsPage(QStringLiteral("Property inspector is changing property value. Can not change objects"));
}

void TkvOIModel::SetObjects(const std::vector<TPersistent*>& objects) {
    CheckNotChanging();
    objects_ = objects;
    Rebuild();
}

void TkvOIModel::Clear() {
    CheckNotChanging();
    objects_.clear();
    Rebuild();
}

void TkvOIModel::RegisterPropEditor(const TTypeInfo* type, const TClassInfo* objectClass,
                                    const TkvPropEditorClass* editor, const QString& propName) {
    // Records are matched by editor class alone, so registering an editor class again gives it new
    // criteria but keeps its old place in the search order.
    TRecord record{type, objectClass, editor, propName};
    auto same = std::find_if(records_.begin(), records_.end(), [editor](const TRecord& r) { return r.Editor == editor; });
    if (same != records_.end())
        *same = record;
    else
        records_.push_back(record);
    Rebuild();
}

const TkvPropEditorClass* TkvOIModel::FindEditorForClass(const TPersistent* object) const {
    // The first record in registration order wins. Records with no object class, or registered for
    // TPersistent itself, are skipped here.
    for (const TRecord& record : records_)
        if (record.ObjectClass && record.ObjectClass != ClassInfoOf<TPersistent>() &&
            object->InheritsFrom(record.ObjectClass))
            return record.Editor;
    return nullptr;
}

const TkvPropEditorClass* TkvOIModel::ComponentEditorClass() const {
    // When several objects are inspected, no component editor is offered.
    return objects_.size() == 1 ? FindEditorForClass(objects_.front()) : nullptr;
}

void TkvOIModel::EditComponent() {
    const TkvPropEditorClass* cls = ComponentEditorClass();
    if (!cls) return;
    std::unique_ptr<TkvPropEditor> editor = cls->Create(1);
    // The editor works on the first object alone, as pair 0 with no property.
    editor->SetPair(0, objects_.front(), nullptr);
    // The host hooks are copied as they are now; hooks set later do not reach this editor.
    editor->GetComponent = OnGetComponent;
    editor->GetComponentNames = OnGetComponentNames;
    // What the editor changed in the object shows in the rows and reaches the host.
    editor->Modified = [this] { Modified(); };
    editor->Edit();
}

const TkvPropEditorClass* TkvOIModel::ResolveEditor(TPersistent* instance, const TPropInfo* prop) const {
    // The host's choice overrides every filter below, including the property kinds and
    // OnFilterProp.
    if (OnGetEditorClass) {
        const TkvPropEditorClass* chosen = nullptr;
        OnGetEditorClass(instance, prop, chosen);
        if (chosen) return chosen;
    }
    const TTypeKind kind = prop->Kind();
    // Event properties (tkMethod) need pkEvents; all other properties need pkProperties and a
    // known kind.
    const bool listed = (kind == TTypeKind::tkMethod) ? (propKinds_ & pkEvents)
                                                      : (propKinds_ & pkProperties) && kind != TTypeKind::tkUnknown;
    if (!listed || !prop->Readable()) return nullptr;
    // Unwritable properties are dropped unless pkReadOnly is set, except class-typed ones. For
    // example, with the default pkProperties a read-only integer is left out but a read-only font
    // is listed.
    if (!prop->Writable() && !(propKinds_ & pkReadOnly) && kind != TTypeKind::tkClass) return nullptr;
    if (OnFilterProp) {
        bool permitted = true;
        OnFilterProp(instance, prop, permitted);
        if (!permitted) return nullptr;
    }
    // Newest records are tried first, so a later registration overrides an earlier one for the
    // same property; when nothing matches, StandardEditorClass decides.
    for (auto r = records_.rbegin(); r != records_.rend(); ++r) {
        if (!SameType(r->Type, prop->PropType)) continue;
        if (r->ObjectClass && !instance->InheritsFrom(r->ObjectClass)) continue;
        if (!r->PropName.isEmpty() && r->PropName.compare(prop->Name, Qt::CaseInsensitive) != 0) continue;
        return r->Editor;
    }
    return StandardEditorClass(prop);
}

TkvEditorResolver TkvOIModel::Resolver() const {
    return [this](TPersistent* instance, const TPropInfo* prop) { return ResolveEditor(instance, prop); };
}

void TkvOIModel::WireEditor(TkvPropEditor& editor) {
    // Each hook is checked when it is called, so hooks set after the rows exist still take effect.
    editor.Modified = [this] { Modified(); };
    editor.ObjModified = [this](TPersistent* instance, const TPropInfo* prop) {
        if (OnObjModified) OnObjModified(instance, prop);
    };
    editor.GetComponent = [this](const QString& name) { return OnGetComponent ? OnGetComponent(name) : nullptr; };
    editor.GetComponentNames = [this](const TClassInfo* cls, QStringList& names) {
        if (OnGetComponentNames) OnGetComponentNames(cls, names);
    };
    editor.GetComponentName = [this](TComponent* component, QString& name) {
        if (OnGetComponentName) OnGetComponentName(component, name);
    };
}

void TkvOIModel::RememberExpanded(const QString& caption, bool expanded) {
    // A caption is kept at most once.
    if (expanded && !expandedNames_.contains(caption)) expandedNames_.append(caption);
    if (!expanded) expandedNames_.removeAll(caption);
}

void TkvOIModel::Rebuild() {
    WithinUpdate(*this, [this] {
        // Clearing destroys the old rows together with the editors they own.
        Items().Clear();
        if (objects_.empty()) return;
        for (auto& editor : CommonPropEditors(objects_, Resolver(), false))
            static_cast<TkvOIItem*>(Items().AddNew())->AttachEditor(std::move(editor));
        // Only top-level rows are reopened from the remembered captions.
        for (int i = 0; i < Items().Count(); ++i)
            if (expandedNames_.contains(Items().Items(i)->Caption())) Items().Items(i)->Expand();
    });
    // Reselection runs after the update closes and looks only at top-level rows; a row without a
    // row number (Row() < 0) is not made current.
    if (lastClickedName_.isEmpty()) return;
    for (int i = 0; i < Items().Count(); ++i) {
        TkvPropsPageItem* item = Items().Items(i);
        if (item->Caption() == lastClickedName_) {
            if (item->Row() >= 0) SetCurrentRow(item->Row());
            return;
        }
    }
}

void TkvOIModel::RefreshItem(TkvPropsPageItem* item) {
    static_cast<TkvOIItem*>(item)->Refresh();
    // Only the children of expanded rows are refreshed.
    if (item->Expanded())
        for (int i = 0; i < item->Count(); ++i) RefreshItem(item->Items(i));
}

void TkvOIModel::RefreshValues() {
    WithinUpdate(*this, [this] {
        for (int i = 0; i < Items().Count(); ++i) RefreshItem(Items().Items(i));
    });
}

void TkvOIModel::Modified() {
    // Every row is re-read because one change can alter other properties' values; the host is told
    // afterwards.
    RefreshValues();
    if (OnModified) OnModified();
}

void TkvOIModel::SetPropKinds(TkvOIPropKinds kinds) {
    // Each option setter rebuilds only on a real change, since a rebuild recreates every editor.
    if (propKinds_ == kinds) return;
    propKinds_ = kinds;
    Rebuild();
}

void TkvOIModel::SetExpandComponentRefs(bool value) {
    if (expandComponentRefs_ == value) return;
    expandComponentRefs_ = value;
    Rebuild();
}

void TkvOIModel::SetReadOnly(bool value) {
    if (readOnly_ == value) return;
    readOnly_ = value;
    Rebuild();
}

void TkvOIModel::SetPropsDescrs(TkvPropsDescrs* descriptors) {
    // Descriptors supply names and visibility while rows are built, so a new set needs a rebuild.
    descriptors_ = descriptors;
    Rebuild();
}

// Looked up by the first object's class alone, at every level: descendants do not inherit.
TkvPropDescrRec* TkvOIModel::DescriptorOf(const QString& propName) const {
    // With no objects there is no class to look the descriptor up by.
    if (!descriptors_ || ObjectCount() == 0) return nullptr;
    return descriptors_->FindDescr(Objects(0)->ClassName(), propName);
}
