#pragma once

#include "kernel/Exceptions.h"
#include "kernel/PropInfo.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QFontMetrics;
class QPainter;
class TClassInfo;
class TComponent;
class TPersistent;

VELMORA_DECLARE_EXCEPTION(EkvPropEditor, Exception)

// What an editor offers the inspector (16 bits).
enum TkvPropAttr : quint16 {
    paValueList = 0x1,
    paSubProperties = 0x2,
    paDialog = 0x4,
    paMultiSelect = 0x8,
    paSortList = 0x10,
    paReadOnly = 0x20,
    paVolatileSubProperties = 0x40,
    paNotNestable = 0x80,
    paAutoUpdate = 0x100,
    paOwnerDrawValues = 0x200,
    paComponentRef = 0x400,
};
using TkvPropAttrs = quint16;

class TkvPropEditor;
using TkvPropEditors = std::vector<std::unique_ptr<TkvPropEditor>>;

// An editor class: its name and how to make an editor over a number of objects.
struct TkvPropEditorClass {
    QString Name;
    std::function<std::unique_ptr<TkvPropEditor>(int count)> Create;
};

// The editor class of C++ editor type E (one object per type).
template <class E>
const TkvPropEditorClass* PropEditorClass() {
    static const TkvPropEditorClass cls{QString::fromLatin1(E::kClassName),
                                        [](int count) -> std::unique_ptr<TkvPropEditor> { return std::make_unique<E>(count); }};
    return &cls;
}

// Chooses the editor class of one property of one object; nullptr leaves the property out.
using TkvEditorResolver = std::function<const TkvPropEditorClass*(TPersistent* instance, const TPropInfo* prop)>;

// Turns one property of one or more objects into a value text, a list of values, child editors
// or a dialog, and the user's text back into a stored value. The operations are declared in the
// order the inspector's contract fixes; stores go into every object or, on an error, into none.
class TkvPropEditor {
public:
    static constexpr const char* kClassName = "TkvPropEditor";

    // One pair (object, property) per inspected object.
    explicit TkvPropEditor(int count);
    TkvPropEditor(const TkvPropEditor&) = delete;
    TkvPropEditor& operator=(const TkvPropEditor&) = delete;
    virtual ~TkvPropEditor();

    virtual QString GetValue() const;
    virtual void SetValue(const QString& text);
    virtual TkvPropAttrs GetAttributes() const;
    virtual void GetValues(const std::function<void(const QString&)>& add) const;
    virtual void GetProperties(const TkvEditorResolver& resolver, TkvPropEditors& editors) const;
    virtual QString GetName() const;
    virtual bool AllEqual() const;
    virtual void ListMeasureHeight(const QString& value, const QFontMetrics& metrics, int& height) const;
    virtual void ListMeasureWidth(const QString& value, const QFontMetrics& metrics, int& width) const;
    virtual void ListDrawValue(const QString& value, QPainter& painter, const QRect& rect, bool selected) const;
    virtual void Edit();

    // The callbacks the inspector sets when it creates the editor.
    std::function<void()> Modified;
    std::function<void(TPersistent* instance, const TPropInfo* prop)> ObjModified;
    std::function<TComponent*(const QString& name)> GetComponent;
    std::function<void(const TClassInfo* cls, QStringList& names)> GetComponentNames;
    std::function<void(TComponent* component, QString& name)> GetComponentName;

    void SetPair(int index, TPersistent* instance, const TPropInfo* prop);
    int PropCount() const { return static_cast<int>(pairs_.size()); }
    TPersistent* Instance(int index) const { return pairs_.at(static_cast<size_t>(index)).Instance; }
    const TPropInfo* Prop(int index) const { return pairs_.at(static_cast<size_t>(index)).Prop; }
    const TTypeInfo* PropType() const { return Prop(0)->PropType; }
    bool HasAttribute(TkvPropAttr attr) const { return (GetAttributes() & attr) != 0; }
    // GetValues as a list, sorted ignoring letter case when the editor says SortList.
    QStringList ValueList() const;

    qint64 GetOrdValue(int index = 0) const;
    double GetFloatValue(int index = 0) const;
    qint64 GetInt64Value(int index = 0) const;
    QString GetStrValue(int index = 0) const;
    QVariant GetVarValue(int index = 0) const;
    TPersistent* GetObjValue(int index = 0) const;

    // Store the value into every pair, tell ObjModified of each and Modified once.
    void SetOrdValue(qint64 value);
    void SetFloatValue(double value);
    void SetInt64Value(qint64 value);
    void SetStrValue(const QString& value);
    void SetVarValue(const QVariant& value);
    void SetObjValue(TPersistent* value);

protected:
    template <class V, class Get, class Set>
    void StoreTyped(const V& value, Get get, Set set);
    // Stores with `store` into every pair; when a store fails, the pairs stored before get their
    // previous values back through `restore(index)` and the error goes on.
    void StoreAll(const std::function<void(int index)>& store, const std::function<void(int index)>& restore);
    // True when `same(0, i)` holds for every pair i.
    bool AllPairs(const std::function<bool(int first, int other)>& same) const;

private:
    struct TPair {
        TPersistent* Instance = nullptr;
        const TPropInfo* Prop = nullptr;
    };
    std::vector<TPair> pairs_;
};

// "Invalid property value", raised as an editor error.
[[noreturn]] void ThrowInvalidPropValue();
