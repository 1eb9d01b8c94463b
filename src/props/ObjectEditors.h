#pragma once

#include "props/PropEditor.h"

// An owned sub-object: shows "(" its type name ")" and expands into the properties its objects
// have in common.
class TkvClassPropEditor : public TkvPropEditor {
public:
    static constexpr const char* kClassName = "TkvClassPropEditor";
    using TkvPropEditor::TkvPropEditor;
    QString GetValue() const override;
    TkvPropAttrs GetAttributes() const override { return paSubProperties | paMultiSelect | paReadOnly; }
    void GetProperties(const TkvEditorResolver& resolver, TkvPropEditors& editors) const override;
};

// A font: also edited in the font dialog.
class TkvFontPropEditor : public TkvClassPropEditor {
public:
    static constexpr const char* kClassName = "TkvFontPropEditor";
    using TkvClassPropEditor::TkvClassPropEditor;
    TkvPropAttrs GetAttributes() const override;
    void Edit() override;
};

// A list of lines, edited in the string list dialog.
class TkvStringsPropEditor : public TkvClassPropEditor {
public:
    static constexpr const char* kClassName = "TkvStringsPropEditor";
    using TkvClassPropEditor::TkvClassPropEditor;
    TkvPropAttrs GetAttributes() const override { return paDialog | paMultiSelect | paReadOnly; }
    void Edit() override;
};

// A reference to a component, shown and chosen by name.
class TkvComponentPropEditor : public TkvPropEditor {
public:
    static constexpr const char* kClassName = "TkvComponentPropEditor";
    using TkvPropEditor::TkvPropEditor;
    QString GetValue() const override;
    void SetValue(const QString& text) override;
    TkvPropAttrs GetAttributes() const override;
    void GetValues(const std::function<void(const QString&)>& add) const override;
    void GetProperties(const TkvEditorResolver& resolver, TkvPropEditors& editors) const override;
    bool AllEqual() const override;
};
