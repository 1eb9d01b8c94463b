#pragma once

#include "props/PropEditor.h"

// A variant value: typed text keeps the current value's type when it converts there and back
// unchanged, else becomes a string. Expands into its type.
class TkvVariantPropEditor : public TkvPropEditor {
public:
    static constexpr const char* kClassName = "TkvVariantPropEditor";
    using TkvPropEditor::TkvPropEditor;
    QString GetValue() const override;
    void SetValue(const QString& text) override;
    TkvPropAttrs GetAttributes() const override { return paSubProperties | paMultiSelect; }
    void GetProperties(const TkvEditorResolver& resolver, TkvPropEditors& editors) const override;
};

// The type of a variant, by name; choosing another converts the value.
class TkvVariantTypePropEditor : public TkvPropEditor {
public:
    static constexpr const char* kClassName = "TkvVariantTypePropEditor";
    using TkvPropEditor::TkvPropEditor;
    QString GetValue() const override;
    void SetValue(const QString& text) override;
    TkvPropAttrs GetAttributes() const override { return paValueList | paMultiSelect | paSortList; }
    void GetValues(const std::function<void(const QString&)>& add) const override;
    QString GetName() const override { return QStringLiteral("Type"); }
    bool AllEqual() const override;
};

// The variant type code of a value: 0 Unassigned, 1 Null, 2 Smallint, 3 int, 4 Single,
// 5 Double, 7 Date, 11 bool, 17 Byte, 256 str; -1 for values of no such type.
int VariantTypeCode(const QVariant& value);
