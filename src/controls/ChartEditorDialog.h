#pragma once

#include "controls/Chart.h"
#include "kernel/ComponentRef.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The "TChart Editor" dialog: the chart's series (added, deleted, renamed, given another kind or
// colour), its title, its two axes (scaled to the points or to a fixed range, with their titles
// and the date-time label format) and whether the legend shows. Every change applies to the chart
// at once; a value the chart refuses is put back in its field.
class TChartEditorDialog : public QDialog {
public:
    explicit TChartEditorDialog(TChart* chart, QWidget* parent = nullptr);

    // The series kinds offered, in the order the kind choice lists them.
    static QStringList SeriesKinds();

    // Adds a series of the kind chosen in the kind choice, named and titled after its place.
    TChartSeries* AddSeries();
    void DeleteSeries();
    // Replaces the selected series by one of kind `kind` (an index of SeriesKinds) with the same
    // name, title, colour, kind of X values and points.
    void ChangeKind(int kind);

private:
    struct TAxisFields {
        QCheckBox* automatic;
        QLineEdit* minimum;
        QLineEdit* maximum;
        QLineEdit* title;
        QLineEdit* format;
    };

    TChartSeries* Selected() const;
    void FillSeriesList(int select);
    void ShowSeries();
    void ShowChart();
    void ShowAxis(const TAxisFields& fields, const TChartAxis& axis);
    void SeriesNameEdited();
    void SeriesTitleEdited();
    void SeriesColorEdited();
    void PickSeriesColor();
    void AxisEdited(const TAxisFields& fields, TChartAxis& axis);
    TAxisFields AxisFields(const QString& name);
    // Runs an edit from a field's signal; whatever happens, the fields show the chart afterwards.
    void Apply(const std::function<void()>& edit);

    TComponentRef<TChart> chart_;
    bool showing_ = false;
    QListWidget* series_;
    QComboBox* kind_;
    QPushButton* add_;
    QPushButton* delete_;
    QLineEdit* name_;
    QLineEdit* title_;
    QLineEdit* color_;
    QPushButton* pickColor_;
    QLineEdit* chartTitle_;
    QCheckBox* legend_;
    TAxisFields bottom_;
    TAxisFields left_;
};

// Runs the dialog on `chart` until it is closed.
void EditChart(TChart* chart, QWidget* parent);
