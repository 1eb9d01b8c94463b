#pragma once

#include "props/OIModel.h"
#include "props/PropsPage.h"

#include "kernel/ComponentRef.h"

class TkvRichHintEdit;

namespace Types {
const TTypeInfo* OIPropKind();   // enumeration pkProperties, pkEvents, pkReadOnly
const TTypeInfo* OIPropKinds();  // set of it
}  // namespace Types

// The object inspector: the grid over an inspector model, with the colours of component
// references and the swatches and lists its editors supply.
class TkvCustomOI : public TkvCustomPropsPage {
    VELMORA_CLASS(TkvCustomOI)
public:
    explicit TkvCustomOI(TComponent* owner = nullptr);

    TkvOIModel& Inspector() const { return static_cast<TkvOIModel&>(Model()); }

    TkvOIPropKinds PropKinds() const { return Inspector().PropKinds(); }
    void SetPropKinds(TkvOIPropKinds kinds) { Inspector().SetPropKinds(kinds); }
    bool ExpandComponentRefs() const { return Inspector().ExpandComponentRefs(); }
    void SetExpandComponentRefs(bool value) { Inspector().SetExpandComponentRefs(value); }
    bool ReadOnly() const { return Inspector().ReadOnly(); }
    void SetReadOnly(bool value) { Inspector().SetReadOnly(value); }
    TColor ComponentRefColor() const { return componentRefColor_; }
    void SetComponentRefColor(TColor color);
    TColor ComponentRefChildColor() const { return componentRefChildColor_; }
    void SetComponentRefChildColor(TColor color);

    // May change the colour of a name: (type of the property, its name, the colour).
    std::function<void(const TTypeInfo* type, const QString& name, TColor& color)> OnGetCaptionColor;

    TColor NameColor(const TkvPropsPageItem* item) const override;
    QColor ValueSwatch(const TkvPropsPageItem* item) const override;
    QStringList PickList(const TkvPropsPageItem* item) const override;
    void MeasureListItem(const TkvPropsPageItem* item, const QString& value, const QFontMetrics& metrics, int& width,
                         int& height) const override;
    void DrawListItem(const TkvPropsPageItem* item, const QString& value, QPainter& painter, const QRect& rect,
                      bool selected) const override;
    void ValueClicked(TkvPropsPageItem* item) override;

    // The box that shows a property's hint when the pointer rests on its name; what the user
    // types into it becomes the hint, unless the box is closed with its hide key.
    TkvRichHintEdit* RichHintEdit() const { return hintEdit_; }
    void SetRichHintEdit(TkvRichHintEdit* edit);

    void PointerOver(int row, bool values) override;
    void PointerLeft() override;

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void HintHidden(int reason);

    TComponentRef<TkvRichHintEdit> hintEdit_;
    // The row and property whose hint the box shows.
    int hintRow_ = -1;
    QString hintClass_;
    QString hintProp_;
    TColor componentRefColor_ = clMaroon;
    TColor componentRefChildColor_ = clGreen;
};

// The inspector as the main window places it.
class TkvOI : public TkvCustomOI {
    VELMORA_CLASS(TkvOI)
public:
    using TkvCustomOI::TkvCustomOI;
};

// Registers the inspector classes once; later calls do nothing.
void RegisterObjectInspectorClasses();
