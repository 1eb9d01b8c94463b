/*
 * The "Column properties" dialog for a grid's columns. The constructor builds the fields and lists
 * the designer's cell editors behind an empty first choice meaning no editor. Load fills the
 * column list, and ShowColumn copies the selected column into the fields while showing_ is set.
 * Each field's handler runs through RunGuarded and writes straight into the column that Column()
 * picks from the list's current row, so every change applies at once; Close only accepts the
 * dialog.
 */
#include "controls/StrGridColumnsDialog.h"

#include "controls/ControlEvents.h"
#include "controls/StrGrid.h"
#include "controls/StrGridEditors.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>

#include <cmath>

namespace {

// The alignment choices in the order they are listed.
constexpr TAlignment kAlignments[] = {taLeftJustify, taCenter, taRightJustify};

int AlignmentChoiceOf(TAlignment alignment) {
    // Gives the alignment's position in kAlignments. An alignment not among the three gives 3,
    // which is past the last combo entry.
    return static_cast<int>(std::find(std::begin(kAlignments), std::end(kAlignments), alignment) - std::begin(kAlignments));
}

}  // namespace

TDlgProps::TDlgProps(const std::vector<TComponent*>& designerComponents, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)), caption_(new QLineEdit(this)), widthLabel_(new QLabel(this)),
      width_(new QSlider(Qt::Horizontal, this)), editor_(new QComboBox(this)) {
    setWindowTitle(QStringLiteral("Column properties"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    list_->setObjectName(QStringLiteral("Columns"));
    caption_->setObjectName(QStringLiteral("Caption"));
    width_->setObjectName(QStringLiteral("Width"));
    widthLabel_->setObjectName(QStringLiteral("WidthLabel"));
    editor_->setObjectName(QStringLiteral("Editor"));
    // The header flag decides whether a choice goes to SetHeaderAlignment or to SetAlignment.
    alignment_ = AlignmentChoice(QStringLiteral("Alignment"), false);
    headerAlignment_ = AlignmentChoice(QStringLiteral("HeaderAlignment"), true);
    color_ = ColorRow(QStringLiteral("Color"));
    headerColor_ = ColorRow(QStringLiteral("HeaderColor"));
    font_ = FontRow(QStringLiteral("Font"));
    headerFont_ = FontRow(QStringLiteral("HeaderFont"));

    // Entry 0 is the empty choice. The editor at editors_[i] sits at combo index i + 1, in the
    // order the designer lists its components.
    editor_->addItem(QString());
    for (TComponent* component : designerComponents)
        if (auto* editor = dynamic_cast<TCellEditor*>(component)) {
            editor_->addItem(editor->Name());
            editors_.emplace_back(editor);
        }

    auto* header = new QFormLayout;
    header->addRow(QStringLiteral("Caption"), caption_);
    header->addRow(QStringLiteral("Alignment"), headerAlignment_);
    auto* headerColorRow = new QHBoxLayout;
    headerColorRow->addWidget(headerColor_.edit);
    headerColorRow->addWidget(headerColor_.pick);
    header->addRow(QStringLiteral("Color"), headerColorRow);
    header->addRow(headerFont_.choose, headerFont_.sample);

    auto* cells = new QFormLayout;
    auto* widthRow = new QHBoxLayout;
    widthRow->addWidget(width_);
    widthRow->addWidget(widthLabel_);
    cells->addRow(QStringLiteral("Width"), widthRow);
    cells->addRow(QStringLiteral("Alignment"), alignment_);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(color_.edit);
    colorRow->addWidget(color_.pick);
    cells->addRow(QStringLiteral("Color"), colorRow);
    cells->addRow(font_.choose, font_.sample);
    cells->addRow(QStringLiteral("Editor"), editor_);

    auto* fields = new QVBoxLayout;
    fields->addWidget(new QLabel(QStringLiteral("Header"), this));
    fields->addLayout(header);
    fields->addWidget(new QLabel(QStringLiteral("Cells"), this));
    fields->addLayout(cells);
    fields->addStretch();
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("Close"));
    close->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    fields->addWidget(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(fields);
    // A fixed-size constraint makes the dialog take its layout's size, so the user cannot resize
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Changing the selected column only refills the fields. The caption, alignment and editor
    // fields write only on user actions, since setText and setCurrentIndex emit neither
    // editingFinished nor activated.
    connect(list_, &QListWidget::currentRowChanged, this, [this] { RunGuarded([this] { ShowColumn(); }); });
    connect(caption_, &QLineEdit::editingFinished, this, [this] { RunGuarded([this] { CaptionEdited(); }); });
    // valueChanged also fires when ShowColumn sets the value or a new range clamps it. WidthMoved
    // ignores it while showing_ is set.
    connect(width_, &QSlider::valueChanged, this, [this](int width) { RunGuarded([this, width] { WidthMoved(width); }); });
    // Combo activated fires only on the user's choice, so showing a column never reassigns its
    // editor.
    connect(editor_, &QComboBox::activated, this, [this](int choice) { RunGuarded([this, choice] { EditorChosen(choice); }); });
}

QComboBox* TDlgProps::AlignmentChoice(const QString& name, bool header) {
    auto* choice = new QComboBox(this);
    choice->setObjectName(name);
    choice->addItems({QStringLiteral("taLeftJustify"), QStringLiteral("taCenter"), QStringLiteral("taRightJustify")});
    connect(choice, &QComboBox::activated, this, [this, header](int index) {
        RunGuarded([this, header, index] {
            // The activated index 0..2 matches both the addItems order and kAlignments.
            if (TXStringColumnItem* column = Column())
                header ? column->SetHeaderAlignment(kAlignments[index]) : column->SetAlignment(kAlignments[index]);
        });
    });
    return choice;
}

TDlgProps::TColorRow TDlgProps::ColorRow(const QString& name) {
    // A row holds only two widget pointers, so the lambdas below copy it by value.
    const TColorRow row{new QLineEdit(this), new QPushButton(QStringLiteral("..."), this)};
    row.edit->setObjectName(name);
    row.pick->setObjectName(name + QStringLiteral("Pick"));
    row.pick->setAutoDefault(false);
    // The name decides the target: "HeaderColor" drives the header colour, and "Color" drives the
    // cell colour.
    const bool header = name.startsWith(QLatin1String("Header"));
    connect(row.edit, &QLineEdit::editingFinished, this, [this, row, header] {
        RunGuarded([this, row, header] { ColorEdited(row, header); });
    });
    connect(row.pick, &QPushButton::clicked, this, [this, row, header] {
        RunGuarded([this, row, header] { PickColor(row, header); });
    });
    return row;
}

TDlgProps::TFontRow TDlgProps::FontRow(const QString& name) {
    const TFontRow row{new QPushButton(QStringLiteral("Font..."), this), new QLabel(QStringLiteral("Font sample"), this)};
    row.choose->setObjectName(name);
    row.choose->setAutoDefault(false);
    row.sample->setObjectName(name + QStringLiteral("Sample"));
    const bool header = name.startsWith(QLatin1String("Header"));
    connect(row.choose, &QPushButton::clicked, this, [this, row, header] {
        RunGuarded([this, row, header] { ChooseFont(row, header); });
    });
    return row;
}

void TDlgProps::Load(TXStringColumns* columns) {
    columns_ = columns;
    list_->clear();
    for (int i = 0; i < columns->Count(); ++i) list_->addItem(ListLine(i));
    // With no columns the current row is -1, so Column() returns null and ShowColumn leaves the
    // fields untouched.
    list_->setCurrentRow(columns->Count() > 0 ? 0 : -1);
    // Shows the first column even when no currentRowChanged fires for it.
    ShowColumn();
}

void TDlgProps::Edit(TXStringColumns* columns) {
    Load(columns);
    // Runs modally; every change has already been applied when it returns.
    exec();
}

QString TDlgProps::ListLine(int index) const {
    // For example, index 2 with caption "Name" gives "2: Name".
    return QStringLiteral("%1: %2").arg(index).arg(columns_->Items(index)->Caption());
}

TXStringColumnItem* TDlgProps::Column() const {
    const int row = list_->currentRow();
    // Null before Load or while no row is selected.
    return columns_ && row >= 0 && row < columns_->Count() ? columns_->Items(row) : nullptr;
}

void TDlgProps::ShowColumn() {
    const TXStringColumnItem* column = Column();
    if (!column) return;
    // Filling the fields must not write them back into the column.
    showing_ = true;
    const auto done = qScopeGuard([this] { showing_ = false; });
    caption_->setText(column->Caption());
    // The range is set before the value so that the old range cannot clamp the new width.
    SetWidthRange(column->Width());
    width_->setValue(column->Width());
    widthLabel_->setText(QString::number(column->Width()));
    alignment_->setCurrentIndex(AlignmentChoiceOf(column->Alignment()));
    headerAlignment_->setCurrentIndex(AlignmentChoiceOf(column->HeaderAlignment()));
    color_.edit->setText(ColorToText(column->Color()));
    headerColor_.edit->setText(ColorToText(column->HeaderColor()));
    font_.sample->setFont(column->Font()->ToQFont());
    headerFont_.sample->setFont(column->HeaderFont()->ToQFont());
    int choice = 0;
    // Matched by identity. An editor not among the designer's components leaves choice 0, the
    // empty one.
    for (size_t i = 0; i < editors_.size(); ++i)
        if (column->Editor() && editors_[i] == column->Editor()) choice = static_cast<int>(i) + 1;
    editor_->setCurrentIndex(choice);
}

void TDlgProps::SetWidthRange(int width) {
    // The slider runs from -1 to about 2% plus 100 above the width. Width 64 gives lround(65.28) +
    // 100 = 165. Re-basing the range on each move lets the slider keep growing.
    width_->setRange(-1, static_cast<int>(std::lround(width * 1.02)) + 100);
}

void TDlgProps::CaptionEdited() {
    TXStringColumnItem* column = Column();
    if (!column) return;
    column->SetCaption(caption_->text());
    // The list line is rebuilt so it shows the new caption.
    list_->item(column->Index())->setText(ListLine(column->Index()));
}

void TDlgProps::WidthMoved(int width) {
    TXStringColumnItem* column = Column();
    if (showing_ || !column) return;
    // The slider's -1 is written as 0. The label then shows the width the column reports back from
    // the grid.
    column->SetWidth(std::max(width, 0));
    SetWidthRange(width);
    widthLabel_->setText(QString::number(column->Width()));
}

void TDlgProps::ColorEdited(const TColorRow& row, bool header) {
    TXStringColumnItem* column = Column();
    if (!column) return;
    // The edit shows the column's colour afterwards, also when the text could not be read.
    const auto restore = qScopeGuard([&] { row.edit->setText(ColorToText(header ? column->HeaderColor() : column->Color())); });
    const TColor color = ColorFromText(row.edit->text());
    header ? column->SetHeaderColor(color) : column->SetColor(color);
}

void TDlgProps::PickColor(const TColorRow& row, bool header) {
    TXStringColumnItem* column = Column();
    if (!column) return;
    const TColor current = header ? column->HeaderColor() : column->Color();
    const QColor chosen = QColorDialog::getColor(ResolveColor(current), this);
    // A cancelled picker gives an invalid colour, and an unchanged colour changes nothing.
    if (!chosen.isValid() || chosen == ResolveColor(current)) return;
    const TColor color = ColorFromQColor(chosen);
    header ? column->SetHeaderColor(color) : column->SetColor(color);
    // The edit is updated only after the setter has succeeded.
    row.edit->setText(ColorToText(color));
}

void TDlgProps::ChooseFont(const TFontRow& row, bool header) {
    TXStringColumnItem* column = Column();
    if (!column) return;
    TFont* font = header ? column->HeaderFont() : column->Font();
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font->ToQFont(), this);
    // A cancelled font dialog leaves the font as it was.
    if (!ok) return;
    // The column item's font OnChange handler then reaches the grid's InvalidateColumn.
    font->SetQFont(chosen);
    row.sample->setFont(font->ToQFont());
}

// A choice the column cannot take (an editor another grid holds) leaves it without an editor.
void TDlgProps::EditorChosen(int choice) {
    TXStringColumnItem* column = Column();
    if (!column) return;
    // Runs unless dismissed, that is for the empty choice or when SetEditor throws because Attach
    // refuses the editor. The column is cleared and the combo is reset to the blank entry.
    auto clear = qScopeGuard([&] {
        column->SetEditor(nullptr);
        editor_->setCurrentIndex(0);
    });
    // Combo index `choice` maps to editors_[choice - 1].
    TCellEditor* editor = choice > 0 ? editors_[static_cast<size_t>(choice - 1)].Get() : nullptr;
    column->SetEditor(editor);
    // Only a non-null editor assigned without an exception is kept.
    if (editor) clear.dismiss();
}

void EditStringColumns(TXStringColumns* columns, const std::vector<TComponent*>& designerComponents, QWidget* parent) {
    // The dialog lives on the stack until Edit returns from its modal run.
    TDlgProps dialog(designerComponents, parent);
    dialog.Edit(columns);
}
