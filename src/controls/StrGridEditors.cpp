/*
 * Cell editor components that put their own control over a grid cell. TCellEditor tracks the grid
 * it is attached to, counting one attachment per column that holds it. It reads the edited cell's
 * text and writes the control's text back through the grid's SetEditText. TMetaCellEditor creates
 * the control when the component has loaded or when NeedControl finds it missing. It parents the
 * control to the grid's viewport, or to the owner's widget until attached, and installs
 * TInplaceKeys on it. The three concrete editors wrap a line edit with an optional ellipsis
 * button, a combo box and an up-down edit. Each starts an edit from a typed character, the cell's
 * text or its DefaultText.
 */
#include "controls/StrGridEditors.h"

#include "controls/Control.h"
#include "controls/ControlEvents.h"
#include "controls/StrGrid.h"
#include "controls/StrGridInplace.h"
#include "kernel/ClassInfo.h"
#include "kernel/TypeInfo.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace {

// Keys and focus of a cell editor's control: Enter gives the focus back to the grid, Escape
// hides the control without taking its text, Tab stays in the control while the grid keeps Tab
// for itself; losing the focus ends the edit and hides the control.
class TInplaceKeys : public QObject {
public:
    TInplaceKeys(TCellEditor* editor, QObject* parent) : QObject(parent), editor_(editor) {}

    // Key presses are either consumed here or passed on. Every other event also reaches the base
    // filter.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) return KeyPressed(static_cast<QKeyEvent*>(event));
        // A focus loss caused by a popup opening keeps the edit going.
        if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            const QWidget* control = editor_->Control();
            // The edit ends only if the control is still visible and the new focus lies outside
            // it. A hidden control, as after Escape, ends nothing. EndEdit writes the cell first;
            // Hide then tells the grid.
            if (control && control->isVisible() && !control->isAncestorOf(QApplication::focusWidget()))
                RunGuarded([this] {
                    editor_->EndEdit();
                    editor_->Hide();
                });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool KeyPressed(const QKeyEvent* key) {
        TkvXStrGrid* grid = editor_->Grid();
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter only moves the focus to the grid. The resulting focus loss is what writes the
            // text and hides the control.
            if (grid) grid->setFocus(Qt::OtherFocusReason);
            return true;
        case Qt::Key_Escape:
            // CancelEdit hides the control before the grid takes the focus. The following focus
            // loss then finds the control invisible and leaves the cell's text unchanged.
            RunGuarded([this] { editor_->CancelEdit(); });
            return true;
        case Qt::Key_Tab:
        // Tab is swallowed only when the grid has goTabs. Otherwise it passes on, and the focus
        // leaving ends the edit.
        case Qt::Key_Backtab: return grid && grid->HasOption(goTabs);
        default: return false;
        }
    }

    TCellEditor* editor_;
};

const TTypeInfo* SmallInt() {
    // A 16-bit signed integer type, used to publish Min and Max.
    static const TTypeInfo* t = MakeOrdType(TTypeKind::tkInteger, QStringLiteral("Smallint"), TOrdType::otSWord,
                                            -32768, 32767);
    return t;
}

}  // namespace

TCellEditor::TCellEditor(TComponent* owner) : TComponent(owner) {}

TCellEditor::~TCellEditor() {
    // An editor destroyed while showing tells the grid that it is hidden.
    if (grid_ && grid_->ActiveEditor() == this) grid_->EditorHidden();
}

void TCellEditor::Attach(TkvXStrGrid* grid) {
    // Attaching to the same grid again only counts up. A different grid throws with both names and
    // leaves grid_ and the count unchanged.
    if (grid_ && grid_ != grid)
        throw ECellEditorError(QStringLiteral("%1 is allready assigned to %2").arg(Name(), grid_->Name()));
    grid_ = grid;
    ++attachCount_;
}

void TCellEditor::Detach() {
    // Extra Detach calls at zero are ignored. grid_ is cleared only when the last column lets go.
    if (attachCount_ == 0) return;
    if (--attachCount_ == 0) grid_ = nullptr;
}

void TCellEditor::SetFocusToControl() {
    if (QWidget* control = Control()) control->setFocus(Qt::OtherFocusReason);
}

void TCellEditor::EndEdit() {
    // Nothing is written without both a control and a grid.
    if (Control() && grid_) SetCellText(ControlText());
}

void TCellEditor::SetCellText(const QString& text) {
    // An EditCol below 0 means no cell is being edited, and the text is dropped.
    if (!grid_ || grid_->EditCol() < 0) return;
    grid_->SetEditText(grid_->EditCol(), grid_->EditRow(), text);
}

void TCellEditor::SetBounds(const QRect& rect) {
    QWidget* control = Control();
    if (!control) return;
    // Shows and raises the control above the viewport's other children, then gives it the focus so
    // typing goes to it.
    control->setGeometry(rect);
    control->show();
    control->raise();
    SetFocusToControl();
}

void TCellEditor::Hide() {
    if (QWidget* control = Control()) control->hide();
    if (grid_ && grid_->ActiveEditor() == this) grid_->EditorHidden();
}

void TCellEditor::CancelEdit() {
    // The grid is taken before Hide, which calls into it, and then gets the focus back.
    TkvXStrGrid* grid = grid_;
    Hide();
    if (grid) grid->setFocus(Qt::OtherFocusReason);
}

void TCellEditor::Loaded() {
    TComponent::Loaded();
    // The control is made once the component's stored properties have been read.
    CreateControlNow();
}

QString TCellEditor::CellText() const {
    if (!grid_ || grid_->EditCol() < 0) return {};
    // Empty when there is no grid or no edited cell.
    return grid_->Cell(grid_->EditCol(), grid_->EditRow());
}

QChar TCellEditor::TakeImmediateChar() {
    if (!grid_) return {};
    const QChar c = grid_->ImmediateChar();
    // The character is used only once; a later BeginEdit starts from the cell's text.
    grid_->ClearImmediateChar();
    return c;
}

void TCellEditor::NeedControl() {
    // If the control already exists, CreateControlNow returns at once.
    if (!Control() || !grid_) CreateControlNow();
}

// The control forgets the editor first, so that losing the focus as it goes ends no edit.
TMetaCellEditor::~TMetaCellEditor() {
    QWidget* control = control_;
    control_ = nullptr;
    // The TInplaceKeys filter is a child of the control and goes with it.
    delete control;
}

void TMetaCellEditor::Attach(TkvXStrGrid* grid) {
    TCellEditor::Attach(grid);
    // An existing control moves onto the grid's viewport, except while designing.
    if (control_ && !HasState(csDesigning)) control_->setParent(grid->viewport());
}

// The control sits on the grid once the editor is attached, otherwise on the editor's owner
// until it is.
void TMetaCellEditor::CreateControlNow() {
    // No control is made while designing or without an owner, and an existing control is kept.
    if (control_ || HasState(csDesigning) || !Owner()) return;
    QWidget* parent = Grid() ? Grid()->viewport() : nullptr;
    // Falls back to the owner's widget when there is no grid; the parent stays null if the owner
    // is not a control.
    if (!parent)
        if (auto* owner = dynamic_cast<TControl*>(Owner())) parent = owner->Widget();
    QWidget* control = nullptr;
    try {
        // Any std::exception from the subclass's factory and a null result both end in the same
        // ECellEditorError.
        control = CreateControl(parent);
    } catch (const std::exception&) {
        throw ECellEditorError(QStringLiteral("Cell Editor not of type TCellEditor"));
    }
    if (!control) throw ECellEditorError(QStringLiteral("Cell Editor not of type TCellEditor"));
    // The control starts hidden; SetBounds shows it over the cell.
    control->hide();
    control->installEventFilter(new TInplaceKeys(this, control));
    control_ = control;
    // This runs after control_ is set, so the subclasses' Edit(), Combo() and UpDownEdit() see the
    // new control.
    ControlCreated();
}

// TkvXCellEdit

TEditInplace* TkvXCellEdit::Edit() const { return static_cast<TEditInplace*>(Control()); }

QWidget* TkvXCellEdit::CreateControl(QWidget* parent) { return new TEditInplace(parent); }

void TkvXCellEdit::ControlCreated() {
    TEditInplace* edit = Edit();
    // Applies properties that were set before the control existed.
    edit->Button()->setText(elipsisCaption_);
    edit->SetButtonVisible(hasElipsis_);
    // A button click raises OnElipsisClick with this editor as the sender.
    QObject::connect(edit->Button(), &QToolButton::clicked, edit,
                     [this] { RunGuarded([this] { OnElipsisClick({SenderArg(this)}); }); });
}

void TkvXCellEdit::SetHasElipsis(bool has) {
    hasElipsis_ = has;
    // The value is kept for a control made later as well.
    if (TEditInplace* edit = Edit()) edit->SetButtonVisible(has);
}

void TkvXCellEdit::SetElipsisCaption(const QString& caption) {
    elipsisCaption_ = caption;
    if (TEditInplace* edit = Edit()) edit->Button()->setText(caption);
}

// Dereferences the control without a check; EndEdit calls this only when Control() is non-null.
QString TkvXCellEdit::ControlText() const { return Edit()->text(); }

// A typed character starts the text with the caret after it; otherwise the cell's text (or the
// default) is selected whole.
void TkvXCellEdit::BeginEdit() {
    NeedControl();
    TEditInplace* edit = Edit();
    if (!edit) return;
    const QChar typed = TakeImmediateChar();
    // A typed 'a' gives the text "a" with the caret at 1, so further keys append to it.
    if (!typed.isNull()) {
        edit->setText(QString(typed));
        edit->setCursorPosition(1);
        return;
    }
    const QString text = CellText();
    edit->setText(text.isEmpty() ? defaultText_ : text);
    edit->selectAll();
}

// TkvXCellCombo

TkvXCellCombo::TkvXCellCombo(TComponent* owner) : TMetaCellEditor(owner), items_(std::make_unique<TStringList>()) {
    // Each change to Items refills an existing combo.
    items_->OnChange = [this](TStrings*) { FillCombo(); };
}

TComboInplace* TkvXCellCombo::Combo() const { return static_cast<TComboInplace*>(Control()); }

QWidget* TkvXCellCombo::CreateControl(QWidget* parent) { return new TComboInplace(parent); }

void TkvXCellCombo::ControlCreated() {
    // Only csDropDownList makes the combo non-editable.
    Combo()->setEditable(style_ != csDropDownList);
    FillCombo();
}

void TkvXCellCombo::SetStyle(TComboBoxStyle style) {
    CheckEnumValue(Types::ComboBoxStyle(), style);
    style_ = style;
    if (TComboInplace* combo = Combo()) combo->setEditable(style != csDropDownList);
}

void TkvXCellCombo::FillCombo() {
    TComboInplace* combo = Combo();
    if (!combo) return;
    combo->clear();
    combo->addItems(items_->ToStringList());
}

QString TkvXCellCombo::ControlText() const { return Combo()->currentText(); }

// A typed character moves the list to the first item starting with it; otherwise the cell's
// text is typed in, or picked from the list where only the list counts.
void TkvXCellCombo::BeginEdit() {
    NeedControl();
    TComboInplace* combo = Combo();
    if (!combo) return;
    // Refills the combo on each edit, then clears a placeholder left from an earlier edit.
    FillCombo();
    combo->setPlaceholderText(QString());
    const QChar typed = TakeImmediateChar();
    if (!typed.isNull()) {
        // The character is upper-cased before it is posted.
        const QString key = QString(typed).toUpper();
        // The key press is posted, so the combo handles it only after BeginEdit returns, through
        // its own key handling.
        QCoreApplication::postEvent(combo, new QKeyEvent(QEvent::KeyPress, key.at(0).unicode(), Qt::NoModifier, key));
        return;
    }
    const QString text = CellText();
    // In a list-only combo, text not found gives index -1 and an empty current text, which leads
    // to the default below.
    if (style_ == csDropDownList)
        combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
    else
        combo->setEditText(text);
    // A non-empty current text is kept as it is; otherwise the default is applied.
    if (!combo->currentText().isEmpty()) return;
    // An editable combo shows the default as its text. A list-only combo selects the default if it
    // is in the list, or else shows it only as a placeholder.
    if (combo->isEditable())
        combo->setEditText(defaultText_);
    else if (const int index = combo->findText(defaultText_, Qt::MatchExactly); index >= 0)
        combo->setCurrentIndex(index);
    else
        combo->setPlaceholderText(defaultText_);
}

// TkvXCellUpDown

TUpDownInplace* TkvXCellUpDown::UpDownEdit() const { return static_cast<TUpDownInplace*>(Control()); }

QWidget* TkvXCellUpDown::CreateControl(QWidget* parent) { return new TUpDownInplace(parent); }

void TkvXCellUpDown::ControlCreated() {
    TUpDownInplace* edit = UpDownEdit();
    edit->SetMin(min_);
    edit->SetMax(max_);
    edit->SetIncrement(increment_);
}

void TkvXCellUpDown::SetMin(int min) {
    min_ = min;
    if (TUpDownInplace* edit = UpDownEdit()) edit->SetMin(min);
}

void TkvXCellUpDown::SetMax(int max) {
    max_ = max;
    if (TUpDownInplace* edit = UpDownEdit()) edit->SetMax(max);
}

void TkvXCellUpDown::SetIncrement(int increment) {
    increment_ = increment;
    if (TUpDownInplace* edit = UpDownEdit()) edit->SetIncrement(increment);
}

QString TkvXCellUpDown::ControlText() const { return UpDownEdit()->text(); }

void TkvXCellUpDown::BeginEdit() {
    NeedControl();
    TUpDownInplace* edit = UpDownEdit();
    if (!edit) return;
    const QChar typed = TakeImmediateChar();
    if (!typed.isNull()) {
        edit->setText(QString(typed));
        edit->setCursorPosition(1);
    } else {
        const QString text = CellText();
        edit->setText(text.isEmpty() ? defaultText_ : text);
        edit->selectAll();
    }
    // Brings the up-down position in line with the value of the text just set.
    edit->SetPosition(edit->Value());
}

// Shrinks the cell rectangle by 1 pixel at the left, top and bottom. A 50x18 rectangle at (10,20)
// becomes 49x16 at (11,21).
void TkvXCellUpDown::SetBounds(const QRect& rect) { TMetaCellEditor::SetBounds(rect.adjusted(1, 1, 0, -1)); }

void RegisterStrGridEditorClasses() {
    // AllowEndEditEvent is published as a method property that uses one member as both getter and
    // setter.
    RegisterClass<TCellEditor, TComponent>(QStringLiteral("TCellEditor"))
        .Property(QStringLiteral("AllowEndEditEvent"), Types::Method(), &TCellEditor::AllowEndEditEvent,
                  &TCellEditor::AllowEndEditEvent);
    RegisterClass<TMetaCellEditor, TCellEditor>(QStringLiteral("TMetaCellEditor"));
    // hasElipsis is published with the default 0, that is false.
    RegisterClass<TkvXCellEdit, TMetaCellEditor>(QStringLiteral("TkvXCellEdit"))
        .Property(QStringLiteral("DefaultText"), Types::String(), &TkvXCellEdit::DefaultText,
                  &TkvXCellEdit::SetDefaultText)
        .Property(QStringLiteral("hasElipsis"), Types::Boolean(), &TkvXCellEdit::HasElipsis,
                  &TkvXCellEdit::SetHasElipsis)
        .Default(0)
        .Property(QStringLiteral("OnElipsisClick"), Types::Method(), &TkvXCellEdit::OnElipsisClick,
                  &TkvXCellEdit::OnElipsisClick)
        .Property(QStringLiteral("ElipsisCaption"), Types::String(), &TkvXCellEdit::ElipsisCaption,
                  &TkvXCellEdit::SetElipsisCaption);
    RegisterClass<TkvXCellCombo, TMetaCellEditor>(QStringLiteral("TkvXCellCombo"))
        .Property(QStringLiteral("DefaultText"), Types::String(), &TkvXCellCombo::DefaultText,
                  &TkvXCellCombo::SetDefaultText)
        .Property(QStringLiteral("Style"), Types::ComboBoxStyle(), &TkvXCellCombo::Style, &TkvXCellCombo::SetStyle)
        .Default(csDropDown)
        .Property(QStringLiteral("Items"), TStrings::StaticClass()->TypeInfo(), &TkvXCellCombo::Items,
                  &TkvXCellCombo::SetItems);
    // Min and Max are published with the Smallint type and the defaults 0 and 10; Increment uses a
    // plain Integer with the default 1.
    RegisterClass<TkvXCellUpDown, TMetaCellEditor>(QStringLiteral("TkvXCellUpDown"))
        .Property(QStringLiteral("DefaultText"), Types::String(), &TkvXCellUpDown::DefaultText,
                  &TkvXCellUpDown::SetDefaultText)
        .Property(QStringLiteral("Min"), SmallInt(), &TkvXCellUpDown::Min, &TkvXCellUpDown::SetMin)
        .Default(0)
        .Property(QStringLiteral("Max"), SmallInt(), &TkvXCellUpDown::Max, &TkvXCellUpDown::SetMax)
        .Default(10)
        .Property(QStringLiteral("Increment"), Types::Integer(), &TkvXCellUpDown::Increment,
                  &TkvXCellUpDown::SetIncrement)
        .Default(1);
}
