/*
 * Implements the flat-style colour map. The map holds nine colours and gives every attached bar
 * one style sheet generated from them, regenerating it whenever a colour changes. TPaletteWatch is
 * an application-wide event filter owned by the map; it passes palette changes to
 * SystemColorsChanged, which derives the disabled and unused colours from Color again. BlendColors
 * mixes two colours channel by channel. The constructor seeds several colours by blending system
 * colours.
 */
#include "controls/KvXPColorMap.h"

#include "controls/BarStyles.h"

#include "kernel/ClassInfo.h"
#include "kernel/TypeInfo.h"

#include <QApplication>
#include <QEvent>

class TkvXPColorMap::TPaletteWatch : public QObject {
public:
    explicit TPaletteWatch(TkvXPColorMap* map) : map_(map) {
        // Without a QApplication no filter is installed, and the map never hears about palette
        // changes.
        if (qApp) qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning false lets the event go on to its other receivers.
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) map_->SystemColorsChanged();
        return false;
    }

private:
    // The watch is held in the map's watch_, so it is destroyed together with the map it points
    // back to.
    TkvXPColorMap* map_;
};

TColor BlendColors(TColor a, TColor b, int weight) {
    const QColor ca = ResolveColor(a);
    const QColor cb = ResolveColor(b);
    // If either colour fails to resolve, the first one is returned unchanged.
    if (!ca.isValid() || !cb.isValid()) return a;
    // Integer percentages, truncated per channel: with weight 30, x 0 and y 255, the result is
    // (0*30 + 255*70)/100 = 178.
    const auto mix = [weight](int x, int y) { return (x * weight + y * (100 - weight)) / 100; };
    return ColorFromQColor(QColor(mix(ca.red(), cb.red()), mix(ca.green(), cb.green()), mix(ca.blue(), cb.blue())));
}

TkvXPColorMap::TkvXPColorMap(TComponent* owner)
    : TComponent(owner), watch_(std::make_unique<TPaletteWatch>(this)) {
    // Highlight and selection start at 30% highlight over window, and the menu at 80% window over
    // button face.
    highlightColor_ = BlendColors(clHighlight, clWindow, 30);
    selectedColor_ = BlendColors(clHighlight, clWindow, 30);
    selectedFontColor_ = clMenuText;
    menuColor_ = BlendColors(clWindow, clBtnFace, 80);
    // Runs after the blends, with color_ still at its initial clBtnFace; no bars are attached yet,
    // so Changed is not needed.
    DeriveFromBase();
}

TkvXPColorMap::~TkvXPColorMap() = default;

void TkvXPColorMap::SetColor(TColor color) { Set(color_, color); }

void TkvXPColorMap::Set(TColor& field, TColor color) {
    // An equal value is neither stored nor sent to the bars as a new style sheet.
    if (color == field) return;
    field = color;
    Changed();
}

void TkvXPColorMap::Attach(QWidget* bar) {
    // QPointer lets Changed drop a bar once it has been destroyed; a new bar gets the current
    // sheet immediately.
    bars_.emplace_back(bar);
    bar->setStyleSheet(XPColorMapStyleSheet(*this));
}

void TkvXPColorMap::Changed() {
    // Destroyed bars are removed first; when none are left, no sheet is generated.
    std::erase_if(bars_, [](const QPointer<QWidget>& bar) { return bar.isNull(); });
    if (bars_.empty()) return;
    const QString sheet = XPColorMapStyleSheet(*this);
    for (const QPointer<QWidget>& bar : bars_) bar->setStyleSheet(sheet);
}

void TkvXPColorMap::DeriveFromBase() {
    // Both are 50/50 mixes with the base colour, and they overwrite any values set earlier through
    // their setters.
    disabledColor_ = BlendColors(color_, clGrayText, 50);
    unusedColor_ = BlendColors(color_, clWindow, 50);
}

void TkvXPColorMap::SystemColorsChanged() {
    // Derives first so that the regenerated sheet already holds the new values.
    DeriveFromBase();
    Changed();
}

void RegisterXPColorMapClass() {
    // Colours the constructor seeds by blending are registered with NoDefault; SelectedFontColor's
    // default matches the constructor's clMenuText, not its field initialiser.
    RegisterClass<TkvXPColorMap, TComponent>(QStringLiteral("TkvXPColorMap"))
        .Property(QStringLiteral("Color"), Types::Color(), &TkvXPColorMap::Color, &TkvXPColorMap::SetColor)
        .Default(clBtnFace)
        .Property(QStringLiteral("DisabledColor"), Types::Color(), &TkvXPColorMap::DisabledColor,
                  &TkvXPColorMap::SetDisabledColor)
        .NoDefault()
        .Property(QStringLiteral("FontColor"), Types::Color(), &TkvXPColorMap::FontColor, &TkvXPColorMap::SetFontColor)
        .Default(clMenuText)
        .Property(QStringLiteral("HighlightColor"), Types::Color(), &TkvXPColorMap::HighlightColor,
                  &TkvXPColorMap::SetHighlightColor)
        .NoDefault()
        .Property(QStringLiteral("MenuColor"), Types::Color(), &TkvXPColorMap::MenuColor, &TkvXPColorMap::SetMenuColor)
        .NoDefault()
        .Property(QStringLiteral("SelectedColor"), Types::Color(), &TkvXPColorMap::SelectedColor,
                  &TkvXPColorMap::SetSelectedColor)
        .NoDefault()
        .Property(QStringLiteral("SelectedFontColor"), Types::Color(), &TkvXPColorMap::SelectedFontColor,
                  &TkvXPColorMap::SetSelectedFontColor)
        .Default(clMenuText)
        .Property(QStringLiteral("ShadowColor"), Types::Color(), &TkvXPColorMap::ShadowColor,
                  &TkvXPColorMap::SetShadowColor)
        .Default(clBtnShadow)
        .Property(QStringLiteral("UnusedColor"), Types::Color(), &TkvXPColorMap::UnusedColor,
                  &TkvXPColorMap::SetUnusedColor)
        .NoDefault();
}
