/*
 * Builds the frameless, screen-centred splash window in code. It has a coloured picture band with
 * the product name, the word "constructor" and the major.minor version, then a thin strip, then a
 * read-only progress text area in the middle, and a gauge track along the bottom. Labels are
 * placed once, after all of them exist. The gauge's range and position are kept in fields, and
 * every change works out the bar's width again. The class registration gives the border style and
 * position the same defaults as the constructor.
 */
#include "app/SplashForm.h"

#include "controls/ControlTypes.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "controls/RichEdit.h"
#include "kernel/ClassInfo.h"
#include "kernel/Colors.h"

#include <algorithm>

namespace {

constexpr int kPictureWidth = 420;
constexpr int kPictureHeight = 150;
constexpr int kStripHeight = 4;
constexpr int kProgressHeight = 92;
constexpr int kGaugeHeight = 4;

constexpr TColor kBackColor = 6588739;
constexpr TColor kVersionColor = 8221696;
constexpr TColor kGaugeForeColor = 10851376;
constexpr TColor kGaugeBackColor = 11464054;

// Each band starts kPictureWidth wide, and its alignment then decides which of its two sizes stays
// as given.
TPanel* AddBand(TForm* form, TControl* parent, const char* name, int height, TAlign align, TColor color) {
    auto* panel = new TPanel(form);
    panel->SetName(QString::fromLatin1(name));
    // Bevel off and ParentColor off, so the band shows the given colour flat.
    panel->SetBevelOuter(bvNone);
    panel->SetParentColor(false);
    panel->SetColor(color);
    panel->SetBounds(0, 0, kPictureWidth, height);
    panel->SetAlign(align);
    panel->SetParent(parent);
    return panel;
}

TLabel* AddLabel(TForm* form, TControl* parent, const char* name, const QString& caption, int pixels, TColor color) {
    auto* label = new TLabel(form);
    label->SetName(QString::fromLatin1(name));
    label->SetParentFont(false);
    label->Font()->SetName(QStringLiteral("Arial"));
    label->Font()->SetHeight(-pixels);
    label->Font()->SetStyle(FontStyleBit(fsBold));
    label->Font()->SetColor(color);
    label->SetCaption(caption);
    label->SetParent(parent);
    return label;
}

}  // namespace

TFrm_Logo::TFrm_Logo(TComponent* owner) : TForm(owner) {
    SetCaption(QStringLiteral("Logo"));
    SetBorderStyle(bsNone);
    SetPosition(poScreenCenter);
    SetClientWidth(kPictureWidth);
    // The client height is the sum of the bands, 150 + 4 + 92 + 4 = 250; the client-aligned
    // progress area takes the 92 left between them.
    SetClientHeight(kPictureHeight + kStripHeight + kProgressHeight + kGaugeHeight);

    Pnl_Picture = AddBand(this, this, "Pnl_Picture", kPictureHeight, alTop, kBackColor);
    Lbl_Product = AddLabel(this, Pnl_Picture, "Lbl_Product", QStringLiteral("VELMORA"), 44, clWhite);
    Lbl_Constructor = AddLabel(this, Pnl_Picture, "Lbl_Constructor", QStringLiteral("constructor"), 15, clWhite);
    Lbl_AppVerNo = AddLabel(this, Pnl_Picture, "Lbl_AppVerNo", MajorMinorVersion(QStringLiteral(VELMORA_VERSION)), 15,
                            kVersionColor);
    Pnl_Strip = AddBand(this, this, "Pnl_Strip", kStripHeight, alTop, kBackColor);
    Gauge_c1 = AddBand(this, this, "Gauge_c1", kGaugeHeight, alBottom, kGaugeBackColor);
    // The bar sits inside the track, aligned left, so its width alone shows the position.
    Pnl_GaugeBar = AddBand(this, Gauge_c1, "Pnl_GaugeBar", kGaugeHeight, alLeft, kGaugeForeColor);

    RchEdt_Progress = new TkvRichEdit(this);
    RchEdt_Progress->SetName(QStringLiteral("RchEdt_Progress"));
    RchEdt_Progress->SetReadOnly(true);
    RchEdt_Progress->SetParentColor(false);
    RchEdt_Progress->SetColor(kBackColor);
    RchEdt_Progress->SetParentFont(false);
    RchEdt_Progress->Font()->SetName(QStringLiteral("Courier New"));
    RchEdt_Progress->Font()->SetHeight(-12);
    RchEdt_Progress->Font()->SetColor(clAqua);
    RchEdt_Progress->SetAlign(alClient);
    RchEdt_Progress->SetParent(this);

    // The labels' sizes come from their captions, so they are placed only once all three exist.
    PlaceLabels();
    UpdateGaugeBar();
}

void TFrm_Logo::PlaceLabels() {
    Lbl_Product->SetBounds(24, 30, Lbl_Product->Width(), Lbl_Product->Height());
    // The version label's right edge lands at 420 - 16 = 404 and its bottom at 150 - 12 = 138; the
    // constructor label ends 8 pixels to its left, on the same top.
    const int right = kPictureWidth - 16;
    const int bottom = kPictureHeight - 12;
    Lbl_AppVerNo->SetBounds(right - Lbl_AppVerNo->Width(), bottom - Lbl_AppVerNo->Height(), Lbl_AppVerNo->Width(),
                            Lbl_AppVerNo->Height());
    Lbl_Constructor->SetBounds(Lbl_AppVerNo->Left() - 8 - Lbl_Constructor->Width(), Lbl_AppVerNo->Top(),
                               Lbl_Constructor->Width(), Lbl_Constructor->Height());
}

int TFrm_Logo::AddLine(const QString& text) { return RchEdt_Progress->AddLine(text); }

void TFrm_Logo::FinishLine(int line, const QString& text) { RchEdt_Progress->AppendToLine(line, text); }

void TFrm_Logo::SetGaugeRange(int min, int max) {
    gaugeMin_ = min;
    // A maximum below the minimum collapses the range onto the minimum, and the current position
    // is then clamped into the new range.
    gaugeMax_ = std::max(min, max);
    SetGaugePosition(gaugePosition_);
}

void TFrm_Logo::SetGaugePosition(int position) {
    // std::clamp needs the minimum no greater than the maximum, which SetGaugeRange ensures.
    gaugePosition_ = std::clamp(position, gaugeMin_, gaugeMax_);
    UpdateGaugeBar();
}

void TFrm_Logo::UpdateGaugeBar() {
    const int span = gaugeMax_ - gaugeMin_;
    // The bar is the track's width scaled by the position's share of the range: on a 420-pixel
    // track with range 0..100, position 67 gives 420 * 67 / 100 = 281 pixels after integer
    // division. An empty range draws no bar.
    const int width = span > 0 ? Gauge_c1->ClientRect().width() * (gaugePosition_ - gaugeMin_) / span : 0;
    Pnl_GaugeBar->SetWidth(width);
}

// Keeps the first two dot-separated fields, so "a.b.c" gives "a.b"; a version without a dot comes
// back whole.
QString MajorMinorVersion(const QString& version) { return version.section(QLatin1Char('.'), 0, 1); }

void RegisterSplashFormClass() {
    // The splash window is frameless and centred on the screen, unlike an ordinary form.
    RegisterClass<TFrm_Logo, TForm>(QStringLiteral("TFrm_Logo"))
        .Property(QStringLiteral("BorderStyle"), Types::FormBorderStyle(), &TFrm_Logo::BorderStyle,
                  &TFrm_Logo::SetBorderStyle)
        .Default(bsNone)
        .Property(QStringLiteral("Position"), Types::Position(), &TFrm_Logo::Position, &TFrm_Logo::SetPosition)
        .Default(poScreenCenter);
}
