#pragma once

#include "kernel/Colors.h"
#include "kernel/Component.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

// The colours of menus and tool bars drawn in the flat style. A new map takes the style's
// defaults from the system colours; after that the values set on it stay when the system colours
// change: only its base Color is applied again and the disabled and unused colours are derived
// from it anew. The bars attached to a map follow every change of it.
class TkvXPColorMap : public TComponent {
    VELMORA_CLASS(TkvXPColorMap)
public:
    explicit TkvXPColorMap(TComponent* owner = nullptr);
    ~TkvXPColorMap() override;

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TColor DisabledColor() const { return disabledColor_; }
    void SetDisabledColor(TColor color) { Set(disabledColor_, color); }
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color) { Set(fontColor_, color); }
    TColor HighlightColor() const { return highlightColor_; }
    void SetHighlightColor(TColor color) { Set(highlightColor_, color); }
    TColor MenuColor() const { return menuColor_; }
    void SetMenuColor(TColor color) { Set(menuColor_, color); }
    TColor SelectedColor() const { return selectedColor_; }
    void SetSelectedColor(TColor color) { Set(selectedColor_, color); }
    TColor SelectedFontColor() const { return selectedFontColor_; }
    void SetSelectedFontColor(TColor color) { Set(selectedFontColor_, color); }
    TColor ShadowColor() const { return shadowColor_; }
    void SetShadowColor(TColor color) { Set(shadowColor_, color); }
    TColor UnusedColor() const { return unusedColor_; }
    void SetUnusedColor(TColor color) { Set(unusedColor_, color); }

    // What a change of the system colours does to the map (also run when the application's
    // palette changes).
    void SystemColorsChanged();

    // Draws the menu bar or tool bar, and the menus dropping from it, in the map's colours from
    // now on.
    void Attach(QWidget* bar);

private:
    class TPaletteWatch;

    void DeriveFromBase();
    void Set(TColor& field, TColor color);
    // Styles the attached bars anew.
    void Changed();

    TColor color_ = clBtnFace;
    TColor disabledColor_ = clGrayText;
    TColor fontColor_ = clMenuText;
    TColor highlightColor_ = clHighlight;
    TColor menuColor_ = clMenu;
    TColor selectedColor_ = clHighlight;
    TColor selectedFontColor_ = clHighlightText;
    TColor shadowColor_ = clBtnShadow;
    TColor unusedColor_ = clWindow;
    std::unique_ptr<TPaletteWatch> watch_;
    std::vector<QPointer<QWidget>> bars_;
};

// A colour between `a` and `b`: `weight` (0..100) percent of `a`, the rest of `b`.
TColor BlendColors(TColor a, TColor b, int weight);

void RegisterXPColorMapClass();
