#pragma once

#include "controls/ComboBox.h"
#include "kernel/Strings.h"

#include <QLineEdit>
#include <QPointer>

#include <memory>


// A combo box that can be made read-only at run time: a read-only edit box with the same text
// then covers it, while Visible keeps answering what the program set. With DropDownAutoWidth
// its list opens as wide as its widest item.
class TkvComboBox : public TComboBox {
    VELMORA_CLASS(TkvComboBox)
public:
    explicit TkvComboBox(TComponent* owner = nullptr);
    ~TkvComboBox() override;

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    TColor ReadOnlyColor() const { return readOnlyColor_; }
    void SetReadOnlyColor(TColor color);
    bool DropDownAutoWidth() const { return dropDownAutoWidth_; }
    void SetDropDownAutoWidth(bool autoWidth) { dropDownAutoWidth_ = autoWidth; }
    QString Text() const { return currentText(); }
    void SetText(const QString& text);
    bool Ctl3D() const { return hasFrame(); }
    void SetCtl3D(bool ctl3D);
    void SetComboEnabled(bool enabled);
    TStringList* Items() const { return items_.get(); }
    void SetItems(TStrings* items) { items_->Assign(items); }
    int ItemIndex() const { return currentIndex(); }
    // An index in range also sets Text to that item.
    void SetItemIndex(int index);

    // The covering edit box; nullptr until read-only mode was first switched on at run time.
    QLineEdit* ReadOnlyEdit() const { return edit_; }
    // The width the drop-down list takes with DropDownAutoWidth.
    int DropDownWidth() const;

    void showPopup() override;
    void Loaded() override;

protected:
    void ApplyVisible() override;

private:
    void CreateEdit();
    void ApplyReadOnly();
    void ApplyEditColor();
    bool Covered() const { return readOnly_ && edit_; }

    std::unique_ptr<TStringList> items_;
    bool readOnly_ = false;
    TColor readOnlyColor_;
    bool dropDownAutoWidth_ = true;
    QPointer<QLineEdit> edit_;
};

void RegisterKvComboBoxClass();
