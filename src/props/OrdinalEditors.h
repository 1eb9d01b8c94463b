#pragma once

#include "props/PropEditor.h"

// Editors of ordinal properties: all objects are equal when their ordinals are.
class TkvOrdinalPropEditor : public TkvPropEditor {
public:
    static constexpr const char* kClassName = "TkvOrdinalPropEditor";
    using TkvPropEditor::TkvPropEditor;
    bool AllEqual() const override;
};

// Whole numbers: decimal, or hexadecimal after "$", within the type's range.
class TkvIntegerPropEditor : public TkvOrdinalPropEditor {
public:
    static constexpr const char* kClassName = "TkvIntegerPropEditor";
    using TkvOrdinalPropEditor::TkvOrdinalPropEditor;
    QString GetValue() const override;
    void SetValue(const QString& text) override;

protected:
    // The integer rule: a 64-bit decimal or "$" hexadecimal number within MinValue..MaxValue.
    qint64 IntegerFromText(const QString& text) const;
    // The registered name of the value, else its decimal text.
    QString IdentOrNumber() const;
    // A registered name (letter case ignored), else the integer rule.
    qint64 IdentOrInteger(const QString& text) const;
};

class TkvColorPropEditor : public TkvIntegerPropEditor {
public:
    static constexpr const char* kClassName = "TkvColorPropEditor";
    using TkvIntegerPropEditor::TkvIntegerPropEditor;
    QString GetValue() const override;
    void SetValue(const QString& text) override;
    TkvPropAttrs GetAttributes() const override;
    void GetValues(const std::function<void(const QString&)>& add) const override;
    void ListMeasureHeight(const QString& value, const QFontMetrics& metrics, int& height) const override;
    void ListMeasureWidth(const QString& value, const QFontMetrics& metrics, int& width) const override;
    void ListDrawValue(const QString& value, QPainter& painter, const QRect& rect, bool selected) const override;
    void Edit() override;
};

// Cursor numbers by their identifiers; the value list shows each cursor's picture beside its name.
class TkvCursorPropEditor : public TkvIntegerPropEditor {
public:
    static constexpr const char* kClassName = "TkvCursorPropEditor";
    // The size the system gives its cursors.
    static constexpr int kCursorSize = 32;
    using TkvIntegerPropEditor::TkvIntegerPropEditor;
    QString GetValue() const override { return IdentOrNumber(); }
    void SetValue(const QString& text) override { SetOrdValue(IdentOrInteger(text)); }
    TkvPropAttrs GetAttributes() const override;
    void GetValues(const std::function<void(const QString&)>& add) const override;
    void ListMeasureHeight(const QString& value, const QFontMetrics& metrics, int& height) const override;
    void ListMeasureWidth(const QString& value, const QFontMetrics& metrics, int& width) const override;
    void ListDrawValue(const QString& value, QPainter& painter, const QRect& rect, bool selected) const override;
};

class TkvFontCharsetPropEditor : public TkvIntegerPropEditor {
public:
    static constexpr const char* kClassName = "TkvFontCharsetPropEditor";
    using TkvIntegerPropEditor::TkvIntegerPropEditor;
    QString GetValue() const override { return IdentOrNumber(); }
    void SetValue(const QString& text) override { SetOrdValue(IdentOrInteger(text)); }
    TkvPropAttrs GetAttributes() const override { return paValueList | paMultiSelect | paSortList; }
    void GetValues(const std::function<void(const QString&)>& add) const override;
};

class TkvModalResultPropEditor : public TkvIntegerPropEditor {
public:
    static constexpr const char* kClassName = "TkvModalResultPropEditor";
    using TkvIntegerPropEditor::TkvIntegerPropEditor;
    QString GetValue() const override;
    void SetValue(const QString& text) override;
    TkvPropAttrs GetAttributes() const override { return paValueList | paMultiSelect; }
    void GetValues(const std::function<void(const QString&)>& add) const override;
};

// Listed for one object only.
class TkvTabOrderPropEditor : public TkvIntegerPropEditor {
public:
    static constexpr const char* kClassName = "TkvTabOrderPropEditor";
    using TkvIntegerPropEditor::TkvIntegerPropEditor;
    TkvPropAttrs GetAttributes() const override { return 0; }
};

// One character: itself for codes 33..127, else "#" and the decimal code.
class TkvCharPropEditor : public TkvOrdinalPropEditor {
public:
    static constexpr const char* kClassName = "TkvCharPropEditor";
    using TkvOrdinalPropEditor::TkvOrdinalPropEditor;
    QString GetValue() const override;
    void SetValue(const QString& text) override;
};

class TkvEnumPropEditor : public TkvOrdinalPropEditor {
public:
    static constexpr const char* kClassName = "TkvEnumPropEditor";
    using TkvOrdinalPropEditor::TkvOrdinalPropEditor;
    QString GetValue() const override;
    void SetValue(const QString& text) override;
    TkvPropAttrs GetAttributes() const override { return paValueList | paMultiSelect | paSortList; }
    void GetValues(const std::function<void(const QString&)>& add) const override;
};

// Pen styles; the value list draws a line in each style beside its name.
class TkvPenStylePropEditor : public TkvEnumPropEditor {
public:
    static constexpr const char* kClassName = "TkvPenStylePropEditor";
    using TkvEnumPropEditor::TkvEnumPropEditor;
    TkvPropAttrs GetAttributes() const override { return TkvEnumPropEditor::GetAttributes() | paOwnerDrawValues; }
    void ListMeasureHeight(const QString& value, const QFontMetrics& metrics, int& height) const override;
    void ListMeasureWidth(const QString& value, const QFontMetrics& metrics, int& width) const override;
    void ListDrawValue(const QString& value, QPainter& painter, const QRect& rect, bool selected) const override;
};

// Brush styles; the value list fills a square with each pattern beside its name.
class TkvBrushStylePropEditor : public TkvPenStylePropEditor {
public:
    static constexpr const char* kClassName = "TkvBrushStylePropEditor";
    using TkvPenStylePropEditor::TkvPenStylePropEditor;
    void ListDrawValue(const QString& value, QPainter& painter, const QRect& rect, bool selected) const override;
};

// "[" the names of the elements present "]"; expands into one editor per element.
class TkvSetPropEditor : public TkvOrdinalPropEditor {
public:
    static constexpr const char* kClassName = "TkvSetPropEditor";
    using TkvOrdinalPropEditor::TkvOrdinalPropEditor;
    QString GetValue() const override;
    TkvPropAttrs GetAttributes() const override { return paSubProperties | paMultiSelect | paReadOnly; }
    void GetProperties(const TkvEditorResolver& resolver, TkvPropEditors& editors) const override;
};

// A child editor; its name is "SubProp" unless it says otherwise.
class TkvNestedPropEditor : public TkvPropEditor {
public:
    static constexpr const char* kClassName = "TkvNestedPropEditor";
    using TkvPropEditor::TkvPropEditor;
    QString GetName() const override { return QStringLiteral("SubProp"); }
};

// One element of a set: "True" when present. Storing changes only that element of each object.
class TkvSetElemPropEditor : public TkvNestedPropEditor {
public:
    static constexpr const char* kClassName = "TkvSetElemPropEditor";
    TkvSetElemPropEditor(int count, int element = 0) : TkvNestedPropEditor(count), element_(element) {}
    QString GetValue() const override;
    void SetValue(const QString& text) override;
    TkvPropAttrs GetAttributes() const override { return paValueList | paMultiSelect | paSortList; }
    void GetValues(const std::function<void(const QString&)>& add) const override;
    QString GetName() const override;
    bool AllEqual() const override;

private:
    bool Present(int index) const;
    int element_;
};

class TkvShortCutPropEditor : public TkvOrdinalPropEditor {
public:
    static constexpr const char* kClassName = "TkvShortCutPropEditor";
    using TkvOrdinalPropEditor::TkvOrdinalPropEditor;
    QString GetValue() const override;
    void SetValue(const QString& text) override;
    TkvPropAttrs GetAttributes() const override { return paValueList | paMultiSelect; }
    void GetValues(const std::function<void(const QString&)>& add) const override;
};
