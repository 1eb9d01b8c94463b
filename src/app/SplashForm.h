#pragma once

#include "controls/Form.h"

class TkvRichEdit;
class TLabel;
class TPanel;

// The splash window shown while the application starts: the product's name with the version
// label, the progress lines of start-up and a gauge under them.
class TFrm_Logo : public TForm {
    VELMORA_CLASS(TFrm_Logo)
public:
    explicit TFrm_Logo(TComponent* owner = nullptr);

    TPanel* Pnl_Picture = nullptr;
    TLabel* Lbl_Product = nullptr;
    TLabel* Lbl_Constructor = nullptr;
    // The program's version as major.minor.
    TLabel* Lbl_AppVerNo = nullptr;
    TPanel* Pnl_Strip = nullptr;
    TkvRichEdit* RchEdt_Progress = nullptr;
    // The gauge's track; its bar grows from the left with the position.
    TPanel* Gauge_c1 = nullptr;
    TPanel* Pnl_GaugeBar = nullptr;

    // Adds a progress line and answers its index.
    int AddLine(const QString& text);
    // Appends the text ("OK") to that line.
    void FinishLine(int line, const QString& text);

    int GaugeMin() const { return gaugeMin_; }
    int GaugeMax() const { return gaugeMax_; }
    int GaugePosition() const { return gaugePosition_; }
    void SetGaugeRange(int min, int max);
    // Kept within the range.
    void SetGaugePosition(int position);

private:
    void PlaceLabels();
    void UpdateGaugeBar();

    int gaugeMin_ = 0;
    int gaugeMax_ = 100;
    int gaugePosition_ = 0;
};

// A version "major.minor.release" as "major.minor".
QString MajorMinorVersion(const QString& version);

void RegisterSplashFormClass();
