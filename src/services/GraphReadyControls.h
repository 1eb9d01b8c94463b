#pragma once

#include "controls/Chart.h"
#include "controls/Panel.h"
#include "controls/RichEdit.h"
#include "controls/Splitter.h"
#include "controls/StrGrid.h"

// Controls prepared for placing on graphs: the usual classes with the sizes and looks that suit a
// graph window, set by their constructors.

class TPanel_ : public TPanel {
    VELMORA_CLASS(TPanel_)
public:
    explicit TPanel_(TComponent* owner = nullptr);
};

// A chart with a light plot area and small fonts. With AaRandomVals its series show sample values
// until a program feeds them, so that a chart placed on a graph has a shape at once.
class TChart_ : public TChart {
    VELMORA_CLASS(TChart_)
public:
    explicit TChart_(TComponent* owner = nullptr);

    bool AaRandomVals() const { return aaRandomVals_; }
    // Clears every series that no chart function computes, then (when true) fills each with its
    // own number of sample values.
    void SetAaRandomVals(bool randomVals);

protected:
    void SeriesAttached(TChartSeries* series) override;
    void AppearanceChanged() override;

private:
    static void FillSeries(TChartSeries* series, bool randomVals);

    bool aaRandomVals_ = false;
};

class TRichEdit_ : public TkvRichEdit {
    VELMORA_CLASS(TRichEdit_)
public:
    explicit TRichEdit_(TComponent* owner = nullptr);
};

class TSplitter_ : public TSplitter {
    VELMORA_CLASS(TSplitter_)
public:
    explicit TSplitter_(TComponent* owner = nullptr);
};

class TXStrGrid_ : public TkvXStrGrid {
    VELMORA_CLASS(TXStrGrid_)
public:
    explicit TXStrGrid_(TComponent* owner = nullptr);
};

void RegisterGraphReadyClasses();
