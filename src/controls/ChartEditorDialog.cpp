/*
 * Builds a modal editor that shows a chart's series, title, legend and two axes in fields, and
 * writes each edit straight back to the chart. Every field signal goes through Apply, which runs
 * the edit and then refills the series list and chart fields from the chart. The fields therefore
 * show what the chart really holds after each edit. While fields are being filled, showing_ is
 * raised so that the signals their setters emit are not taken for user edits. Series kinds map to
 * registered class names through kKindClasses, whose order matches SeriesKinds and the kind
 * choice.
 */
#include "controls/ChartEditorDialog.h"

#include "controls/ControlEvents.h"
#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <memory>

namespace {

// Class names of the series kinds, in the order SeriesKinds lists them.
const char* const kKindClasses[] = {"TLineSeries", "TBarSeries", "TPointSeries", "TAreaSeries"};

QString NumberText(double value) { return QString::number(value, 'g', 15); }

// Surrounding spaces are ignored; any other text that does not parse throws, quoting the text as
// typed.
double NumberFromText(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid number").arg(text));
    return value;
}

// A kind outside the table throws before any lookup. The series is created owned by the chart, and
// every series constructor attaches itself, so the result is already attached.
TChartSeries* NewSeries(int kind, TChart* chart) {
    if (kind < 0 || kind >= static_cast<int>(std::size(kKindClasses)))
        throw EComponentError(QStringLiteral("Unknown kind of series (%1)").arg(kind));
    return static_cast<TChartSeries*>(ClassRegistry::Get(QLatin1String(kKindClasses[kind]))->Create(chart));
}

}  // namespace

QStringList TChartEditorDialog::SeriesKinds() {
    return {QStringLiteral("Line"), QStringLiteral("Bar"), QStringLiteral("Point"), QStringLiteral("Area")};
}

TChartEditorDialog::TChartEditorDialog(TChart* chart, QWidget* parent)
    : QDialog(parent), chart_(chart), series_(new QListWidget(this)), kind_(new QComboBox(this)),
      add_(new QPushButton(QStringLiteral("&Add"), this)), delete_(new QPushButton(QStringLiteral("&Delete"), this)),
      name_(new QLineEdit(this)), title_(new QLineEdit(this)), color_(new QLineEdit(this)),
      pickColor_(new QPushButton(QStringLiteral("..."), this)), chartTitle_(new QLineEdit(this)),
      legend_(new QCheckBox(QStringLiteral("Show legend"), this)) {
    // Every child is parented to the dialog, so Qt deletes them with it; the object names let a
    // field be found with findChild.
    setWindowTitle(QStringLiteral("TChart Editor"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    series_->setObjectName(QStringLiteral("Series"));
    kind_->setObjectName(QStringLiteral("Kind"));
    add_->setObjectName(QStringLiteral("Add"));
    delete_->setObjectName(QStringLiteral("Delete"));
    name_->setObjectName(QStringLiteral("Name"));
    title_->setObjectName(QStringLiteral("SeriesTitle"));
    color_->setObjectName(QStringLiteral("SeriesColor"));
    chartTitle_->setObjectName(QStringLiteral("ChartTitle"));
    legend_->setObjectName(QStringLiteral("Legend"));
    kind_->addItems(SeriesKinds());
    bottom_ = AxisFields(QStringLiteral("Bottom"));
    left_ = AxisFields(QStringLiteral("Left"));

    auto* seriesButtons = new QHBoxLayout;
    seriesButtons->addWidget(kind_);
    seriesButtons->addWidget(add_);
    seriesButtons->addWidget(delete_);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(color_);
    colorRow->addWidget(pickColor_);
    auto* seriesFields = new QFormLayout;
    seriesFields->addRow(QStringLiteral("Name"), name_);
    seriesFields->addRow(QStringLiteral("Title"), title_);
    seriesFields->addRow(QStringLiteral("Colour"), colorRow);
    auto* seriesBox = new QGroupBox(QStringLiteral("Series"), this);
    auto* seriesLayout = new QVBoxLayout(seriesBox);
    seriesLayout->addWidget(series_);
    seriesLayout->addLayout(seriesButtons);
    seriesLayout->addLayout(seriesFields);

    auto* chartFields = new QFormLayout;
    chartFields->addRow(QStringLiteral("Title"), chartTitle_);
    chartFields->addRow(legend_);
    auto* axes = new QHBoxLayout;
    for (const auto& [fields, caption] : {std::pair{&bottom_, "Bottom axis"}, std::pair{&left_, "Left axis"}}) {
        auto* box = new QGroupBox(QLatin1String(caption), this);
        auto* form = new QFormLayout(box);
        form->addRow(fields->automatic);
        form->addRow(QStringLiteral("Minimum"), fields->minimum);
        form->addRow(QStringLiteral("Maximum"), fields->maximum);
        form->addRow(QStringLiteral("Title"), fields->title);
        form->addRow(QStringLiteral("Date-time labels"), fields->format);
        axes->addWidget(box);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(seriesBox);
    layout->addLayout(chartFields);
    layout->addLayout(axes);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A row change only refreshes the fields, so it uses RunGuarded rather than Apply, whose
    // refill would rebuild the list from inside its own change signal.
    connect(series_, &QListWidget::currentRowChanged, this, [this] { RunGuarded([this] { ShowSeries(); }); });
    connect(add_, &QPushButton::clicked, this, [this] { Apply([this] { AddSeries(); }); });
    connect(delete_, &QPushButton::clicked, this, [this] { Apply([this] { DeleteSeries(); }); });
    // activated fires only on a user choice, not on setCurrentIndex from ShowSeries. With no
    // series selected, the choice just sets the kind the next Add creates.
    connect(kind_, &QComboBox::activated, this, [this](int kind) {
        if (Selected()) Apply([this, kind] { ChangeKind(kind); });
    });
    connect(name_, &QLineEdit::editingFinished, this, [this] { Apply([this] { SeriesNameEdited(); }); });
    connect(title_, &QLineEdit::editingFinished, this, [this] { Apply([this] { SeriesTitleEdited(); }); });
    connect(color_, &QLineEdit::editingFinished, this, [this] { Apply([this] { SeriesColorEdited(); }); });
    connect(pickColor_, &QPushButton::clicked, this, [this] { Apply([this] { PickSeriesColor(); }); });
    connect(chartTitle_, &QLineEdit::editingFinished, this, [this] {
        Apply([this] { chart_->SetTitle(chartTitle_->text()); });
    });
    // setChecked in ShowChart also emits toggled, so the showing_ check keeps a refill from
    // writing back to the chart.
    connect(legend_, &QCheckBox::toggled, this, [this](bool on) {
        if (!showing_) Apply([this, on] { chart_->SetLegendVisible(on); });
    });
    // Any field of an axis rewrites all five settings of that axis, which axis being chosen by the
    // field set the signal came from.
    for (TAxisFields* fields : {&bottom_, &left_}) {
        const auto edited = [this, fields] {
            if (!showing_) Apply([this, fields] { AxisEdited(*fields, fields == &bottom_ ? *chart_->BottomAxis() : *chart_->LeftAxis()); });
        };
        connect(fields->automatic, &QCheckBox::toggled, this, edited);
        for (QLineEdit* edit : {fields->minimum, fields->maximum, fields->title, fields->format})
            connect(edit, &QLineEdit::editingFinished, this, edited);
    }
    FillSeriesList(0);
    ShowChart();
}

TChartEditorDialog::TAxisFields TChartEditorDialog::AxisFields(const QString& name) {
    TAxisFields fields{new QCheckBox(QStringLiteral("Automatic"), this), new QLineEdit(this), new QLineEdit(this),
                       new QLineEdit(this), new QLineEdit(this)};
    fields.automatic->setObjectName(name + QStringLiteral("Automatic"));
    fields.minimum->setObjectName(name + QStringLiteral("Minimum"));
    fields.maximum->setObjectName(name + QStringLiteral("Maximum"));
    fields.title->setObjectName(name + QStringLiteral("Title"));
    fields.format->setObjectName(name + QStringLiteral("Format"));
    return fields;
}

// The scope guard runs when the inner lambda ends, also when edit throws, so a refused value is
// replaced by what the chart still holds. The current row is kept across the refill, and both the
// edit and the refill are skipped while chart_ tests false.
void TChartEditorDialog::Apply(const std::function<void()>& edit) {
    RunGuarded([&] {
        const auto shown = qScopeGuard([this] {
            if (!chart_) return;
            FillSeriesList(series_->currentRow());
            ShowChart();
        });
        if (chart_) edit();
    });
}

// currentRow is -1 with no selection; the row is also checked against the chart's count, so a list
// out of step with the chart never indexes past its series.
TChartSeries* TChartEditorDialog::Selected() const {
    const int row = series_->currentRow();
    return chart_ && row >= 0 && row < chart_->SeriesCount() ? chart_->Series(row) : nullptr;
}

// Each row reads "name (kind)". For a class not in kKindClasses the search yields the table size,
// and QList::value past the end gives an empty kind. The selection is clamped to the last row:
// select 3 with two series picks row 1, and with no series it becomes -1.
void TChartEditorDialog::FillSeriesList(int select) {
    const QScopedValueRollback<bool> showing(showing_, true);
    series_->clear();
    for (int i = 0; i < chart_->SeriesCount(); ++i) {
        const TChartSeries* series = chart_->Series(i);
        const QString kind = SeriesKinds().value(static_cast<int>(
            std::find_if(std::begin(kKindClasses), std::end(kKindClasses),
                         [&](const char* cls) { return series->ClassName() == QLatin1String(cls); }) -
            std::begin(kKindClasses)));
        series_->addItem(QStringLiteral("%1 (%2)").arg(series->Name(), kind));
    }
    series_->setCurrentRow(std::min(select, series_->count() - 1));
    // setCurrentRow emits nothing when the row is already the one asked for, e.g. -1 on an empty
    // list, so the fields are refreshed here.
    ShowSeries();
}

void TChartEditorDialog::ShowSeries() {
    const QScopedValueRollback<bool> showing(showing_, true);
    const TChartSeries* series = Selected();
    // These work only on a selected series; the kind choice stays enabled because Add uses it too.
    for (QWidget* field : std::initializer_list<QWidget*>{name_, title_, color_, pickColor_, delete_})
        field->setEnabled(series);
    name_->setText(series ? series->Name() : QString());
    title_->setText(series ? series->Title() : QString());
    color_->setText(series ? ColorToText(series->SeriesColor()) : QString());
    // Without a selection the kind choice keeps the last choice, for Add.
    if (series)
        for (int kind = 0; kind < static_cast<int>(std::size(kKindClasses)); ++kind)
            if (series->ClassName() == QLatin1String(kKindClasses[kind])) kind_->setCurrentIndex(kind);
}

void TChartEditorDialog::ShowAxis(const TAxisFields& fields, const TChartAxis& axis) {
    fields.automatic->setChecked(axis.Automatic());
    fields.minimum->setText(NumberText(axis.Minimum()));
    fields.maximum->setText(NumberText(axis.Maximum()));
    fields.minimum->setEnabled(!axis.Automatic());
    fields.maximum->setEnabled(!axis.Automatic());
    fields.title->setText(axis.Title());
    fields.format->setText(axis.DateTimeFormat());
}

void TChartEditorDialog::ShowChart() {
    const QScopedValueRollback<bool> showing(showing_, true);
    chartTitle_->setText(chart_->Title());
    legend_->setChecked(chart_->LegendVisible());
    ShowAxis(bottom_, *chart_->BottomAxis());
    ShowAxis(left_, *chart_->LeftAxis());
}

// Numbering starts at the chart's series count and steps past any name FindComponent already finds
// on the chart.
TChartSeries* TChartEditorDialog::AddSeries() {
    TChartSeries* series = NewSeries(kind_->currentIndex(), chart_);
    int number = chart_->SeriesCount();
    while (chart_->FindComponent(QStringLiteral("Series%1").arg(number))) ++number;
    series->SetName(QStringLiteral("Series%1").arg(number));
    series->SetTitle(series->Name());
    series_->setCurrentRow(-1);
    FillSeriesList(chart_->SeriesCount() - 1);
    return series;
}

// The series' destructor detaches it from the chart, and deleting null does nothing. The row above
// is selected next: deleting row 2 selects row 1, and row 0 stays at 0.
void TChartEditorDialog::DeleteSeries() {
    const int row = series_->currentRow();
    delete Selected();
    FillSeriesList(std::max(0, row - 1));
}

void TChartEditorDialog::ChangeKind(int kind) {
    TChartSeries* old = Selected();
    // Choosing the kind the series already has changes nothing.
    if (!old || old->ClassName() == QLatin1String(kKindClasses[kind])) return;
    // From here the old series is deleted whatever happens, also if creating or filling the new
    // one throws.
    std::unique_ptr<TChartSeries> replaced(old);
    const QString name = old->Name();
    // The old series gives up its name first, so the two never hold the same name while both
    // exist.
    old->SetName(QString());
    TChartSeries* series = NewSeries(kind, chart_);
    series->SetName(name);
    series->SetTitle(old->Title());
    series->SetSeriesColor(old->SeriesColor());
    series->SetXValuesDateTime(old->XValuesDateTime());
    // Points are copied in their stored form after XValuesDateTime is set, so the new series
    // converts date-time X values the same way.
    for (int i = 0; i < old->PointCount(); ++i) series->AddXY(old->XValue(i), old->YValue(i));
    replaced.reset();
    FillSeriesList(chart_->SeriesCount() - 1);
}

void TChartEditorDialog::SeriesNameEdited() {
    if (TChartSeries* series = Selected(); series && !showing_) series->SetName(name_->text().trimmed());
}

void TChartEditorDialog::SeriesTitleEdited() {
    if (TChartSeries* series = Selected(); series && !showing_) series->SetTitle(title_->text());
}

void TChartEditorDialog::SeriesColorEdited() {
    // SetSeriesColor throws for a colour that cannot be drawn; Apply then shows the stored colour
    // again.
    if (TChartSeries* series = Selected(); series && !showing_) series->SetSeriesColor(ColorFromText(color_->text()));
}

void TChartEditorDialog::PickSeriesColor() {
    TChartSeries* series = Selected();
    if (!series) return;
    // A cancelled colour dialog returns an invalid colour, which leaves the series as it was.
    const QColor chosen = QColorDialog::getColor(ResolveColor(series->SeriesColor()), this);
    if (chosen.isValid()) series->SetSeriesColor(ColorFromQColor(chosen));
}

// Settings are written in this order, so a bad number stops midway. A checked Automatic with "abc"
// as minimum keeps the new Automatic, throws, and leaves maximum, title and format untouched,
// after which Apply refills every field from the axis.
void TChartEditorDialog::AxisEdited(const TAxisFields& fields, TChartAxis& axis) {
    axis.SetAutomatic(fields.automatic->isChecked());
    axis.SetMinimum(NumberFromText(fields.minimum->text()));
    axis.SetMaximum(NumberFromText(fields.maximum->text()));
    axis.SetTitle(fields.title->text());
    axis.SetDateTimeFormat(fields.format->text());
}

void EditChart(TChart* chart, QWidget* parent) {
    // The dialog lives on the stack and exec blocks until it closes, so it is gone when this
    // returns.
    TChartEditorDialog dialog(chart, parent);
    dialog.exec();
}
