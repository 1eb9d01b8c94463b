#pragma once

#include "props/PropEditor.h"

// Real numbers in general format: 7 significant digits for Single, 15 for Double, 18 for
// Extended, Comp and Currency; the user's decimal separator.
class TkvFloatPropEditor : public TkvPropEditor {
public:
    static constexpr const char* kClassName = "TkvFloatPropEditor";
    using TkvPropEditor::TkvPropEditor;
    QString GetValue() const override;
    void SetValue(const QString& text) override;
    bool AllEqual() const override;
};

class TkvStringPropEditor : public TkvPropEditor {
public:
    static constexpr const char* kClassName = "TkvStringPropEditor";
    using TkvPropEditor::TkvPropEditor;
    QString GetValue() const override { return GetStrValue(); }
    void SetValue(const QString& text) override { SetStrValue(text); }
    bool AllEqual() const override;
};

// A component's name: never listed for several objects.
class TkvComponentNamePropEditor : public TkvStringPropEditor {
public:
    static constexpr const char* kClassName = "TkvComponentNamePropEditor";
    using TkvStringPropEditor::TkvStringPropEditor;
    TkvPropAttrs GetAttributes() const override { return paNotNestable; }
};

// Applied on every keystroke, so the object shows the text as it is typed.
class TkvCaptionPropEditor : public TkvStringPropEditor {
public:
    static constexpr const char* kClassName = "TkvCaptionPropEditor";
    using TkvStringPropEditor::TkvStringPropEditor;
    TkvPropAttrs GetAttributes() const override { return paAutoUpdate | paMultiSelect; }
};

class TkvFontNamePropEditor : public TkvStringPropEditor {
public:
    static constexpr const char* kClassName = "TkvFontNamePropEditor";
    using TkvStringPropEditor::TkvStringPropEditor;
    TkvPropAttrs GetAttributes() const override { return paValueList | paMultiSelect | paSortList; }
    void GetValues(const std::function<void(const QString&)>& add) const override;
};

// The platform lists no input methods, so its value list stays empty and the name is typed.
class TkvImeNamePropEditor : public TkvStringPropEditor {
public:
    static constexpr const char* kClassName = "TkvImeNamePropEditor";
    using TkvStringPropEditor::TkvStringPropEditor;
    TkvPropAttrs GetAttributes() const override { return paValueList | paMultiSelect | paSortList; }
};

class TkvInt64PropEditor : public TkvPropEditor {
public:
    static constexpr const char* kClassName = "TkvInt64PropEditor";
    using TkvPropEditor::TkvPropEditor;
    QString GetValue() const override { return QString::number(GetInt64Value()); }
    void SetValue(const QString& text) override;
};

// Dates and times stored as days since 1899-12-30 (the fraction is the time of day); 0 shows as
// an empty text. The text follows the user's locale.
class TkvDateTimePropEditor : public TkvPropEditor {
public:
    static constexpr const char* kClassName = "TkvDateTimePropEditor";
    using TkvPropEditor::TkvPropEditor;
    QString GetValue() const override;
    void SetValue(const QString& text) override;

protected:
    enum class TPart { Date, Time, Both };
    virtual TPart Part() const { return TPart::Both; }
};

class TkvDatePropEditor : public TkvDateTimePropEditor {
public:
    static constexpr const char* kClassName = "TkvDatePropEditor";
    using TkvDateTimePropEditor::TkvDateTimePropEditor;

protected:
    TPart Part() const override { return TPart::Date; }
};

class TkvTimePropEditor : public TkvDateTimePropEditor {
public:
    static constexpr const char* kClassName = "TkvTimePropEditor";
    using TkvDateTimePropEditor::TkvDateTimePropEditor;

protected:
    TPart Part() const override { return TPart::Time; }
};

// The locale numbers and dates of editors follow; the user's by default, fixed by tests.
QLocale& PropEditorLocale();
