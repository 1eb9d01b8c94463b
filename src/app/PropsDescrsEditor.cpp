/*
 * A dialog that edits property descriptors class by class. The list on the left picks a class, and
 * the grid shows that class's registered properties with any stored alternative name and
 * visibility. The memo shows the current row's hint. Edits to a cell or to the hint go straight
 * into the shared descriptors, and the class entry and property record are made on first change.
 * The filling_ flag keeps the grid's and memo's change signals from writing back while the form
 * fills them itself.
 */
#include "app/PropsDescrsEditor.h"

#include "app/ImportPropsDialog.h"
#include "controls/StrGrid.h"
#include "controls/StrGridEditors.h"
#include "kernel/ClassInfo.h"
#include "kernel/PropList.h"
#include "props/PropsDescrs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// Column indexes of the grid; gcName is the read-only column and gets no cell editor.
enum TGridColumn { gcName, gcAlterName, gcVisible };
const int kColumnWidths[] = {134, 167, 40};
const char* const kColumnTitles[] = {"Prop Name", "Prop Alter Name", "Visible"};

}  // namespace

TFrm_CPNEdt::TFrm_CPNEdt(TkvPropsDescrs& descriptors, QWidget* parent)
    : QDialog(parent), descriptors_(descriptors) {
    setWindowTitle(QStringLiteral("Properties Descriptors Editor"));
    resize(561, 573);
    Edt_Class = new QLineEdit(this);
    LstBx_Classes = new QListWidget(this);
    Grid = new TkvXStrGrid;
    Grid->setParent(this);
    Lbl_Count = new QLabel(this);
    Mm_Hint = new QPlainTextEdit(this);
    Btn_Add = new QPushButton(QStringLiteral("Add"), this);
    Btn_Import = new QPushButton(QStringLiteral("Import..."), this);
    Btn_Save = new QPushButton(QStringLiteral("Save"), this);
    Btn_Close = new QPushButton(QStringLiteral("Close"), this);

    // Enter belongs to the class box, which answers it with Add.
    for (QPushButton* button : {Btn_Add, Btn_Import, Btn_Save, Btn_Close}) button->setAutoDefault(false);

    // The single fixed row holds the column titles and the fixed column the property names, so
    // data rows start at 1.
    Grid->SetColCount(3);
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(1);
    Grid->SetDefaultRowHeight(18);
    // Editing is switched on by the goEditing bit of the option mask; only the alternative-name
    // and visibility columns get editors below.
    Grid->SetOptions(Grid->Options() | (1u << goEditing));
    for (int col = 0; col < 3; ++col) {
        Grid->SetColWidth(col, kColumnWidths[col]);
        if (col == gcName) continue;
        auto* editor = new TkvXCellEdit(Grid);
        editor->SetHasElipsis(false);
        Grid->Columns()->Items(col)->SetEditor(editor);
    }
    Mm_Hint->setFixedHeight(64);
    Mm_Hint->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* left = new QVBoxLayout;
    left->addWidget(Edt_Class);
    left->addWidget(LstBx_Classes);
    left->addWidget(Btn_Add);
    auto* right = new QVBoxLayout;
    right->addWidget(Lbl_Count);
    right->addWidget(Grid, 1);
    right->addWidget(Mm_Hint);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Btn_Import);
    buttons->addStretch();
    buttons->addWidget(Btn_Save);
    buttons->addWidget(Btn_Close);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addLayout(right, 5);

    // The filter lets Up and Down in the class box move the list's selection while focus stays in
    // the box.
    Edt_Class->installEventFilter(this);
    // Typing selects the first class whose name starts with the text, ignoring case: with "TAlpha"
    // and "TBeta" listed, "tb" selects "TBeta". Without a match the selection stays as it was.
    connect(Edt_Class, &QLineEdit::textEdited, this, [this](const QString& text) {
        for (int i = 0; i < LstBx_Classes->count(); ++i)
            if (LstBx_Classes->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
                LstBx_Classes->setCurrentRow(i);
                return;
            }
    });
    connect(Edt_Class, &QLineEdit::returnPressed, Btn_Add, &QPushButton::click);
    connect(LstBx_Classes, &QListWidget::currentRowChanged, this, [this] { Guarded([this] { FillGrid(); }); });
    connect(Grid, &QTableWidget::cellChanged, this, [this](int row, int col) { CellEdited(row, col); });
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int row) { RowEntered(row); });
    connect(Mm_Hint, &QPlainTextEdit::textChanged, this, [this] { HintEdited(); });
    connect(Btn_Add, &QPushButton::clicked, this, [this] { Guarded([this] { AddClass(Edt_Class->text().trimmed()); }); });
    connect(Btn_Import, &QPushButton::clicked, this, [this] { ImportIntoSelected(); });
    connect(Btn_Save, &QPushButton::clicked, this, [this] { Guarded([this] { Save(); }); });
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::close);
    FillGrid();
}

void TFrm_CPNEdt::Guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        // Without OnError the exception goes on to the caller.
        if (!OnError) throw;
        OnError(error);
    }
}

void TFrm_CPNEdt::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Checked on every show, so a SaveFileName set after construction still shows the button.
    Btn_Save->setVisible(static_cast<bool>(SaveFileName));
    // The list is filled from the descriptors only on the first show; later classes come in
    // through AddClass.
    if (LstBx_Classes->count() == 0) FillClasses();
    if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

// Escape closes the form unless a cell is being edited, where it ends the edit.
void TFrm_CPNEdt::keyPressEvent(QKeyEvent* event) {
    // Returning before QDialog's handler is what keeps the dialog open while a cell editor is
    // active.
    if (event->key() == Qt::Key_Escape && Grid->ActiveEditor()) return;
    QDialog::keyPressEvent(event);
}

bool TFrm_CPNEdt::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edt_Class && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int step = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
        if (step) {
            const int row = LstBx_Classes->currentRow() + step;
            if (row >= 0 && row < LstBx_Classes->count()) LstBx_Classes->setCurrentRow(row);
            // Arrow keys are consumed even at either end of the list, so the line edit never gets
            // them.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrm_CPNEdt::FillClasses() {
    for (int i = 0; i < descriptors_.ClassCount(); ++i) LstBx_Classes->addItem(descriptors_.ClassName(i));
}

QString TFrm_CPNEdt::SelectedClass() const {
    const QListWidgetItem* item = LstBx_Classes->currentItem();
    return item ? item->text() : QString();
}

void TFrm_CPNEdt::SelectClass(const QString& name) {
    // MatchFixedString compares the whole text without regard to case.
    const QList<QListWidgetItem*> found = LstBx_Classes->findItems(name, Qt::MatchFixedString);
    if (!found.isEmpty()) LstBx_Classes->setCurrentItem(found.first());
}

void TFrm_CPNEdt::AddClass(const QString& name) {
    const TClassInfo* cls = ClassRegistry::Get(name);
    // The registered name, not the typed text, is used for the entry and the list item.
    if (descriptors_.FindClassDescr(cls->Name()) < 0) descriptors_.AddClass(cls->Name());
    // A class with no properties other than methods still gets a descriptor entry, but no list
    // item and no selection.
    if (GetPropCount(cls, tkAnyButMethod) == 0) return;
    if (LstBx_Classes->findItems(cls->Name(), Qt::MatchFixedString).isEmpty()) LstBx_Classes->addItem(cls->Name());
    SelectClass(cls->Name());
}

// The selected class's entry, made when asked to and missing; -1 otherwise.
int TFrm_CPNEdt::SelectedEntry(bool create) {
    const QString name = SelectedClass();
    if (name.isEmpty()) return -1;
    const int entry = descriptors_.FindClassDescr(name);
    return entry < 0 && create ? descriptors_.AddClass(name) : entry;
}

void TFrm_CPNEdt::FillGrid() {
    // The scope guard clears filling_ however the method ends, including through an exception.
    filling_ = true;
    const auto done = qScopeGuard([this] { filling_ = false; });
    const TClassInfo* cls = ClassRegistry::Find(SelectedClass());
    const std::vector<const TPropInfo*> props = cls ? GetPropList(cls, tkAnyButMethod) : std::vector<const TPropInfo*>();
    // At least one data row is kept under the title row; a class with 5 properties gets 6 rows.
    Grid->SetRowCount(1 + std::max<int>(1, static_cast<int>(props.size())));
    for (int col = 0; col < 3; ++col) {
        Grid->SetCell(col, 0, QString::fromLatin1(kColumnTitles[col]));
        // Row 1 is blanked first, so a class without properties shows one empty row.
        Grid->SetCell(col, 1, QString());
    }
    const int entry = SelectedEntry(false);
    for (int i = 0; i < static_cast<int>(props.size()); ++i) {
        const QString name = props[static_cast<size_t>(i)]->Name;
        // A found record is used only when its name equals the property's name exactly; otherwise
        // both cells stay empty.
        const int record = entry < 0 ? -1 : descriptors_.FindProp(entry, name);
        const TkvPropDescrRec* descriptor =
            record >= 0 && descriptors_.Record(entry, record).Name == name ? &descriptors_.Record(entry, record) : nullptr;
        Grid->SetCell(gcName, i + 1, name);
        Grid->SetCell(gcAlterName, i + 1, descriptor ? descriptor->AlterName : QString());
        Grid->SetCell(gcVisible, i + 1, descriptor ? QString::fromLatin1(descriptor->Visible ? "1" : "0") : QString());
    }
    Lbl_Count->setText(QStringLiteral("Properties count = %1").arg(props.size()));
    Mm_Hint->clear();
}

void TFrm_CPNEdt::CellEdited(int row, int col) {
    // Ignores changes made while the form fills the grid, the title row and the read-only name
    // column.
    if (filling_ || row < 1 || col == gcName) return;
    const QString name = Grid->Cell(gcName, row);
    const int entry = SelectedEntry(true);
    if (entry < 0 || name.isEmpty()) return;
    // The edited field is written into the record at the index AddProp returns for this property.
    TkvPropDescrRec& record = descriptors_.Record(entry, descriptors_.AddProp(entry, name));
    if (col == gcAlterName)
        record.AlterName = Grid->Cell(col, row);
    else
        record.Visible = Grid->Cell(col, row) != QLatin1String("0");
}

void TFrm_CPNEdt::RowEntered(int row) {
    const int entry = SelectedEntry(false);
    const QString name = row >= 1 ? Grid->Cell(gcName, row) : QString();
    const TkvPropDescrRec* descriptor =
        entry >= 0 && !name.isEmpty() && descriptors_.FindProp(entry, name) >= 0
            ? &descriptors_.Record(entry, descriptors_.FindProp(entry, name))
            : nullptr;
    // filling_ keeps the memo's textChanged from writing this loaded hint back as an edit.
    filling_ = true;
    Mm_Hint->setPlainText(descriptor ? descriptor->Hint : QString());
    filling_ = false;
}

void TFrm_CPNEdt::HintEdited() {
    const int row = Grid->currentRow();
    // Hint changes made while RowEntered loads a hint, or with no data row current, are ignored.
    if (filling_ || row < 1) return;
    const QString name = Grid->Cell(gcName, row);
    const int entry = SelectedEntry(true);
    if (entry < 0 || name.isEmpty()) return;
    descriptors_.Record(entry, descriptors_.AddProp(entry, name)).Hint = Mm_Hint->toPlainText();
}

void TFrm_CPNEdt::ImportIntoSelected() {
    const QString target = SelectedClass();
    if (target.isEmpty()) return;
    QStringList sources;
    // Every other class entry is offered as a source; names are compared without regard to case.
    for (int i = 0; i < descriptors_.ClassCount(); ++i)
        if (descriptors_.ClassName(i).compare(target, Qt::CaseInsensitive) != 0) sources << descriptors_.ClassName(i);
    TFrm_ImportProps dialog(target, sources, this);
    if (dialog.exec() != QDialog::Accepted || dialog.Source().isEmpty()) return;
    Guarded([&] {
        descriptors_.ImportProps(dialog.Source(), target);
        FillGrid();
    });
}

void TFrm_CPNEdt::Save() {
    // Without SaveFileName nothing is written, which matches the hidden button.
    if (SaveFileName) descriptors_.SaveToFile(SaveFileName());
}
