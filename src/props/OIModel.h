#pragma once

#include "kernel/Exceptions.h"
#include "props/PropEditor.h"
#include "props/PropsPageModel.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TClassInfo;
class TComponent;
class TkvOIModel;
class TkvPropsDescrs;
struct TkvPropDescrRec;

VELMORA_DECLARE_EXCEPTION(EELPropsPage, Exception)

// Which properties the inspector lists.
enum TkvOIPropKind : quint8 { pkProperties = 0x1, pkEvents = 0x2, pkReadOnly = 0x4 };
using TkvOIPropKinds = quint8;

// An inspector row: it owns the editor of its property.
class TkvOIItem : public TkvPropsPageItem {
public:
    TkvOIItem(TkvOIModel* inspector, TkvPropsPageItem* parent);
    ~TkvOIItem() override;

    TkvPropEditor* Editor() const { return editor_.get(); }
    // Takes the editor, wires it to the inspector and shows what it says.
    void AttachEditor(std::unique_ptr<TkvPropEditor> editor);
    // Re-reads name, descriptor, attributes and value from the editor.
    void Refresh();

    void Expand() override;
    void Collapse() override;
    void SetValue(const QString& text) override;
    void ButtonAction() override;
    void DblClickAction() override;

private:
    QString EditorValue() const;
    TkvOIModel* inspector_;
    std::unique_ptr<TkvPropEditor> editor_;
};

// The object inspector without its widget: the inspected objects, the choice of an editor class
// for every property, and the rows of the properties the objects have in common.
class TkvOIModel : public TkvPropsPageModel {
public:
    TkvOIModel();
    ~TkvOIModel() override;

    // Replaces the inspected objects and rebuilds; refused while a value is being stored.
    void SetObjects(const std::vector<TPersistent*>& objects);
    void Clear();
    int ObjectCount() const { return static_cast<int>(objects_.size()); }
    TPersistent* Objects(int index) const { return objects_.at(static_cast<size_t>(index)); }

    // Appends a record, or overwrites the one with the same editor class; then rebuilds.
    // `type` nullptr, `objectClass` nullptr and an empty name match anything.
    void RegisterPropEditor(const TTypeInfo* type, const TClassInfo* objectClass, const TkvPropEditorClass* editor,
                            const QString& propName = {});
    // The editor class registered for objects of the object's class (component editors).
    const TkvPropEditorClass* FindEditorForClass(const TPersistent* object) const;
    // The component editor of the inspected object: only when exactly one object is inspected and
    // an editor is registered for its class.
    const TkvPropEditorClass* ComponentEditorClass() const;
    // Runs the component editor on the inspected object itself (no property); nothing without one.
    void EditComponent();
    // The editor class of one property of one object; nullptr leaves it out.
    const TkvPropEditorClass* ResolveEditor(TPersistent* instance, const TPropInfo* prop) const;

    // Re-reads every item within one update.
    void RefreshValues();
    // RefreshValues, then OnModified.
    void Modified();
    void Rebuild();

    TkvOIPropKinds PropKinds() const { return propKinds_; }
    void SetPropKinds(TkvOIPropKinds kinds);
    bool ExpandComponentRefs() const { return expandComponentRefs_; }
    void SetExpandComponentRefs(bool value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    TkvPropsDescrs* PropsDescrs() const { return descriptors_; }
    void SetPropsDescrs(TkvPropsDescrs* descriptors);
    // Stops asking descriptors that go before the inspector, without showing the rows anew: the
    // objects inspected may be going too.
    void ReleasePropsDescrs() { descriptors_ = nullptr; }
    // The descriptor of a property of the inspected objects, or nullptr.
    TkvPropDescrRec* DescriptorOf(const QString& propName) const;
    bool Changing() const { return changing_; }
    const QStringList& ExpandedNames() const { return expandedNames_; }
    // Recorded when the user clicks a value; a rebuild makes that property current again.
    void SetLastClickedName(const QString& name) { lastClickedName_ = name; }

    std::function<TComponent*(const QString& name)> OnGetComponent;
    std::function<void(const TClassInfo* cls, QStringList& names)> OnGetComponentNames;
    std::function<void(TComponent* component, QString& name)> OnGetComponentName;
    std::function<void(TPersistent* instance, const TPropInfo* prop, bool& permitted)> OnFilterProp;
    std::function<void()> OnModified;
    std::function<void(TPersistent* instance, const TPropInfo* prop)> OnObjModified;
    std::function<void(TPersistent* instance, const TPropInfo* prop, const TkvPropEditorClass*& editor)> OnGetEditorClass;

    std::unique_ptr<TkvPropsPageItem> CreateItem(TkvPropsPageItem* parent) override;

private:
    friend class TkvOIItem;
    struct TRecord {
        const TTypeInfo* Type;
        const TClassInfo* ObjectClass;
        const TkvPropEditorClass* Editor;
        QString PropName;
    };
    void WireEditor(TkvPropEditor& editor);
    TkvEditorResolver Resolver() const;
    void RememberExpanded(const QString& caption, bool expanded);
    void CheckNotChanging() const;
    void RefreshItem(TkvPropsPageItem* item);

    std::vector<TPersistent*> objects_;
    std::vector<TRecord> records_;
    QStringList expandedNames_;
    QString lastClickedName_;
    bool changing_ = false;
    TkvOIPropKinds propKinds_ = pkProperties;
    bool expandComponentRefs_ = true;
    bool readOnly_ = false;
    TkvPropsDescrs* descriptors_ = nullptr;
};
