/*
 * Implements the base property editor over a fixed list of (object, property) pairs, read and
 * written through the kernel's typed property getters and setters. Every Set*Value first records
 * each pair's current value. StoreAll then writes the new value pair by pair; if a write throws,
 * the pairs already written are restored in reverse order and the exception goes on. Only after
 * every write succeeds are ObjModified called once per pair and Modified called once. The default
 * virtuals describe an editor that shows "(Unknown)", offers nothing to pick, expand or edit, and
 * allows multi-selection.
 */
#include "props/PropEditor.h"

#include "kernel/ClassInfo.h"
#include "kernel/Component.h"
#include "kernel/Persistent.h"

#include <QScopeGuard>

#include <algorithm>

// A negative count gives an editor with no pairs; each pair starts with a null object and property
// until SetPair fills it.
TkvPropEditor::TkvPropEditor(int count) : pairs_(static_cast<size_t>(std::max(count, 0))) {}

TkvPropEditor::~TkvPropEditor() = default;

QString TkvPropEditor::GetValue() const { return QStringLiteral("(Unknown)"); }

void TkvPropEditor::SetValue(const QString&) {}

TkvPropAttrs TkvPropEditor::GetAttributes() const { return paMultiSelect; }

void TkvPropEditor::GetValues(const std::function<void(const QString&)>&) const {}

void TkvPropEditor::GetProperties(const TkvEditorResolver&, TkvPropEditors&) const {}

// Reads pair 0, so an editor with no pairs throws std::out_of_range from pairs_.at here.
QString TkvPropEditor::GetName() const { return Prop(0)->Name; }

// The base cannot compare values: it answers true only for exactly one pair, and false for none or
// several.
bool TkvPropEditor::AllEqual() const { return PropCount() == 1; }

void TkvPropEditor::ListMeasureHeight(const QString&, const QFontMetrics&, int&) const {}

void TkvPropEditor::ListMeasureWidth(const QString&, const QFontMetrics&, int&) const {}

void TkvPropEditor::ListDrawValue(const QString&, QPainter&, const QRect&, bool) const {}

void TkvPropEditor::Edit() {}

void TkvPropEditor::SetPair(int index, TPersistent* instance, const TPropInfo* prop) {
    // Throws std::out_of_range when index is not below the count given to the constructor.
    pairs_.at(static_cast<size_t>(index)) = {instance, prop};
}

QStringList TkvPropEditor::ValueList() const {
    QStringList values;
    GetValues([&values](const QString& value) { values.append(value); });
    // Sorting follows the attribute the editor reports; e.g. values "b", "A", "c" come out as "A",
    // "b", "c".
    if (HasAttribute(paSortList)) values.sort(Qt::CaseInsensitive);
    return values;
}

qint64 TkvPropEditor::GetOrdValue(int index) const { return GetOrdProp(Instance(index), Prop(index)); }
double TkvPropEditor::GetFloatValue(int index) const { return GetFloatProp(Instance(index), Prop(index)); }
qint64 TkvPropEditor::GetInt64Value(int index) const { return GetInt64Prop(Instance(index), Prop(index)); }
QString TkvPropEditor::GetStrValue(int index) const { return GetStrProp(Instance(index), Prop(index)); }
QVariant TkvPropEditor::GetVarValue(int index) const { return GetVariantProp(Instance(index), Prop(index)); }
TPersistent* TkvPropEditor::GetObjValue(int index) const { return GetObjectProp(Instance(index), Prop(index)); }

template <class V, class Get, class Set>
void TkvPropEditor::StoreTyped(const V& value, Get get, Set set) {
    // Every pair's value is captured before the first write, so a failure on pair 2 of 3 can put
    // pairs 0 and 1 back to what they held.
    std::vector<V> old;
    for (int i = 0; i < PropCount(); ++i) old.push_back(get(Instance(i), Prop(i)));
    StoreAll([&](int i) { set(Instance(i), Prop(i), value); },
             [&](int i) { set(Instance(i), Prop(i), old[static_cast<size_t>(i)]); });
}

void TkvPropEditor::SetOrdValue(qint64 value) { StoreTyped(value, GetOrdProp, SetOrdProp); }
void TkvPropEditor::SetFloatValue(double value) { StoreTyped(value, GetFloatProp, SetFloatProp); }
void TkvPropEditor::SetInt64Value(qint64 value) { StoreTyped(value, GetInt64Prop, SetInt64Prop); }
void TkvPropEditor::SetStrValue(const QString& value) { StoreTyped(value, GetStrProp, SetStrProp); }
void TkvPropEditor::SetVarValue(const QVariant& value) { StoreTyped(value, GetVariantProp, SetVariantProp); }

void TkvPropEditor::SetObjValue(TPersistent* value) {
    // A component reference is put back by pointer; an owned sub-object copies what it is given,
    // so its previous state is kept as a copy of its own.
    std::vector<std::unique_ptr<TPersistent>> copies;
    std::vector<TPersistent*> old;
    for (int i = 0; i < PropCount(); ++i) {
        TPersistent* current = GetObjValue(i);
        // Only non-component objects whose class can be created are copied; for the rest,
        // including null, the old pointer itself is what gets restored.
        if (current && !dynamic_cast<TComponent*>(current) && current->ClassType()->CanCreate()) {
            copies.emplace_back(current->ClassType()->Create(nullptr));
            // The copy is taken before any store, while `current` still holds the state that a
            // store into the sub-object would overwrite.
            copies.back()->Assign(current);
            old.push_back(copies.back().get());
        } else {
            old.push_back(current);
        }
    }
    StoreAll([&](int i) { SetObjectProp(Instance(i), Prop(i), value); },
             [&](int i) { SetObjectProp(Instance(i), Prop(i), old[static_cast<size_t>(i)]); });
}

void TkvPropEditor::StoreAll(const std::function<void(int)>& store, const std::function<void(int)>& restore) {
    int stored = 0;
    // Runs only when a store throws: it restores pairs stored-1 down to 0, handing any error from
    // restore to ReportError so that every pair still gets its attempt, and then the original
    // exception continues.
    auto rollback = qScopeGuard([&] {
        for (int i = stored - 1; i >= 0; --i) {
            try {
                restore(i);
            } catch (const std::exception& error) {
                ReportError(error);
            }
        }
    });
    // `stored` counts finished stores, so the guard restores exactly the pairs written; a throw on
    // pair 0 restores none.
    for (; stored < PropCount(); ++stored) store(stored);
    // Dismissed only after every store succeeded, so the notifications below follow only a
    // complete store.
    rollback.dismiss();
    for (int i = 0; i < PropCount(); ++i)
        if (ObjModified) ObjModified(Instance(i), Prop(i));
    if (Modified) Modified();
}

// Compares every pair with pair 0 only; with zero or one pair it answers true.
bool TkvPropEditor::AllPairs(const std::function<bool(int, int)>& same) const {
    for (int i = 1; i < PropCount(); ++i)
        if (!same(0, i)) return false;
    return true;
}

void ThrowInvalidPropValue() { throw EkvPropEditor(QStringLiteral("Invalid property value")); }
