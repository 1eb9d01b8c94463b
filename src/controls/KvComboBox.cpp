/*
 * Covers the combo box with a read-only QLineEdit when ReadOnly is set at run time, and widens the
 * drop-down list to its widest item. ApplyReadOnly creates the edit on first need as a sibling
 * under the combo's parent and gives it the combo's geometry, text and enabled state. While the
 * edit covers the box, ApplyVisible sends visibility to the edit. A ReadOnly change made while
 * designing or loading is applied in Loaded. Items are held in a TStringList whose change handler
 * rebuilds the Qt list.
 */
#include "controls/KvComboBox.h"

#include "kernel/ClassInfo.h"
#include "kernel/TypeInfo.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QLineEdit>

TkvComboBox::TkvComboBox(TComponent* owner)
    : TComboBox(owner), items_(std::make_unique<TStringList>()), readOnlyColor_(Color()) {
    // Rebuilding clears the Qt list, so the current text is restored by searching for it; if the
    // new items lack that text, the index becomes -1.
    items_->OnChange = [this](TStrings*) {
        const QString text = currentText();
        clear();
        addItems(items_->ToStringList());
        setCurrentIndex(findText(text));
    };
}

// The edit belongs to the combo's parent, not to the combo, so it is deleted here; the QPointer
// reads null if the parent has already destroyed it.
TkvComboBox::~TkvComboBox() { delete edit_.data(); }

void TkvComboBox::SetReadOnly(bool readOnly) {
    if (readOnly == readOnly_) return;
    readOnly_ = readOnly;
    // At design time the mode is only stored; it takes effect when the program runs.
    if (!HasState(csDesigning) && !HasState(csLoading)) ApplyReadOnly();
}

void TkvComboBox::Loaded() {
    TComboBox::Loaded();
    if (readOnly_ && !HasState(csDesigning)) ApplyReadOnly();
}

void TkvComboBox::CreateEdit() {
    // A sibling under the same parent, so it can take the combo's geometry exactly and cover it.
    edit_ = new QLineEdit(parentWidget());
    edit_->setReadOnly(true);
    edit_->hide();
    edit_->setFrame(hasFrame());
    edit_->setFont(font());
    edit_->setEnabled(Enabled());
    ApplyEditColor();
}

void TkvComboBox::ApplyReadOnly() {
    if (readOnly_ && !edit_) CreateEdit();
    if (!edit_) return;
    edit_->setText(currentText());
    if (readOnly_) {
        if (edit_->parentWidget() != parentWidget()) edit_->setParent(parentWidget());
        edit_->setGeometry(geometry());
        edit_->setEnabled(Enabled());
        // The edit shows only when the program wants the box visible and there is a parent to show
        // it in; the combo itself is hidden.
        edit_->setVisible(Visible() && parentWidget());
        hide();
    } else {
        // The edit is kept for later use and only hidden.
        edit_->hide();
        TComboBox::ApplyVisible();
    }
}

void TkvComboBox::ApplyVisible() {
    if (Covered()) {
        // While the box is covered, Visible steers the edit, and the combo stays hidden.
        edit_->setVisible(Visible() && parentWidget());
        return;
    }
    TComboBox::ApplyVisible();
}

void TkvComboBox::ApplyEditColor() {
    if (!edit_) return;
    QPalette palette = edit_->palette();
    const QColor color = ResolveColor(readOnlyColor_);
    // A colour that cannot be resolved leaves the Base colour as it is.
    if (color.isValid()) palette.setColor(QPalette::Base, color);
    edit_->setPalette(palette);
    edit_->update();
}

void TkvComboBox::SetReadOnlyColor(TColor color) {
    if (color == readOnlyColor_) return;
    readOnlyColor_ = color;
    ApplyEditColor();
}

void TkvComboBox::SetText(const QString& text) {
    const int index = findText(text);
    // Text that is not in the list goes into the edit field; a non-editable box is made editable
    // just for that.
    if (index >= 0)
        setCurrentIndex(index);
    else if (isEditable())
        setEditText(text);
    else {
        setEditable(true);
        setEditText(text);
        setEditable(false);
    }
    if (edit_) edit_->setText(text);
}

void TkvComboBox::SetCtl3D(bool ctl3D) {
    setFrame(ctl3D);
    if (edit_) edit_->setFrame(ctl3D);
}

void TkvComboBox::SetComboEnabled(bool enabled) {
    SetEnabled(enabled);
    if (edit_) edit_->setEnabled(enabled);
}

void TkvComboBox::SetItemIndex(int index) {
    // An index out of range, such as 3 with three items, clears the selection instead of throwing.
    if (index < 0 || index >= count()) {
        setCurrentIndex(-1);
        return;
    }
    setCurrentIndex(index);
    SetText(itemText(index));
}

int TkvComboBox::DropDownWidth() const {
    const QFontMetrics metrics(font());
    int widest = 0;
    // The widest item plus 10 pixels, but never less than the box width: items 80 and 120 pixels
    // wide in a 121-pixel box give 130.
    for (int i = 0; i < count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(itemText(i)) + 10);
    return std::max(widest, width());
}

void TkvComboBox::showPopup() {
    // This sets only a minimum width, so the list can still open wider.
    if (dropDownAutoWidth_) view()->setMinimumWidth(DropDownWidth());
    TComboBox::showPopup();
}

void RegisterKvComboBoxClass() {
    RegisterClass<TkvComboBox, TComboBox>(QStringLiteral("TkvComboBox"))
        .Property(QStringLiteral("Enabled"), Types::Boolean(), &TkvComboBox::Enabled, &TkvComboBox::SetComboEnabled)
        .Default(true)
        .Property(QStringLiteral("Visible"), Types::Boolean(), &TkvComboBox::Visible, &TkvComboBox::SetVisible)
        .Default(true)
        .Property(QStringLiteral("Ctl3D"), Types::Boolean(), &TkvComboBox::Ctl3D, &TkvComboBox::SetCtl3D)
        .Default(true)
        .Property(QStringLiteral("DropDownAutoWidth"), Types::Boolean(), &TkvComboBox::DropDownAutoWidth,
                  &TkvComboBox::SetDropDownAutoWidth)
        .Default(true)
        .Property(QStringLiteral("Items"), TStrings::StaticClass()->TypeInfo(), &TkvComboBox::Items,
                  &TkvComboBox::SetItems)
        .Property(QStringLiteral("ItemIndex"), Types::Integer(), &TkvComboBox::ItemIndex, &TkvComboBox::SetItemIndex)
        .Default(-1)
        .Property(QStringLiteral("ReadOnly"), Types::Boolean(), &TkvComboBox::ReadOnly, &TkvComboBox::SetReadOnly)
        .Default(false)
        .Property(QStringLiteral("ReadOnlyColor"), Types::Color(), &TkvComboBox::ReadOnlyColor,
                  &TkvComboBox::SetReadOnlyColor)
        .NoDefault()
        .Property(QStringLiteral("Text"), Types::String(), &TkvComboBox::Text, &TkvComboBox::SetText);
}
