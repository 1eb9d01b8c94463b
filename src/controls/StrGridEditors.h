#pragma once

#include "controls/StrGridTypes.h"
#include "kernel/Component.h"
#include "kernel/ComponentRef.h"
#include "kernel/Exceptions.h"
#include "kernel/Strings.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>

class TComboInplace;
class TEditInplace;
class TkvXStrGrid;
class TUpDownInplace;

VELMORA_DECLARE_EXCEPTION(ECellEditorError, EComponentError)

// A non-visual component that edits the cells of the grid columns naming it. It owns a hidden
// control, shown over the cell being edited; ending the edit writes the control's text into the
// cell. One editor serves any number of columns of one grid.
class TCellEditor : public TComponent {
    VELMORA_CLASS(TCellEditor)
public:
    explicit TCellEditor(TComponent* owner = nullptr);
    ~TCellEditor() override;

    TkvXStrGrid* Grid() const { return grid_; }
    int AttachCount() const { return attachCount_; }
    // Kept for stored forms; the editor does not raise it.
    TMethod AllowEndEditEvent;

    // Raises ECellEditorError when another grid holds the editor.
    virtual void Attach(TkvXStrGrid* grid);
    virtual void Detach();
    virtual void SetFocusToControl();
    // Creates the control unless the editor is being designed or has no owner; raises
    // ECellEditorError when no control results.
    virtual void CreateControlNow() = 0;
    virtual void BeginEdit() = 0;
    // Writes the control's text into the cell.
    virtual void EndEdit();
    // Writes `text` into the cell the grid's active editor edits.
    virtual void SetCellText(const QString& text);
    // Places the control over `rect` (the grid's client coordinates), shows and focuses it.
    virtual void SetBounds(const QRect& rect);
    // Hides the control; the grid no longer has an active editor.
    virtual void Hide();
    virtual QWidget* CreateControl(QWidget* parent) = 0;
    virtual QWidget* Control() const = 0;
    // Hides the control without writing its text (Escape).
    void CancelEdit();

    void Loaded() override;

protected:
    // The text the control holds.
    virtual QString ControlText() const = 0;
    // The cell's text, for BeginEdit; empty when no cell is being edited.
    QString CellText() const;
    // Takes the grid's immediate character, or a null one when none was typed.
    QChar TakeImmediateChar();
    // Creates the control when it or the grid is missing.
    void NeedControl();

private:
    TComponentRef<TkvXStrGrid> grid_;
    int attachCount_ = 0;
};

// A cell editor that owns its control, created by the editor's class.
class TMetaCellEditor : public TCellEditor {
    VELMORA_CLASS(TMetaCellEditor)
public:
    explicit TMetaCellEditor(TComponent* owner = nullptr) : TCellEditor(owner) {}
    ~TMetaCellEditor() override;

    void Attach(TkvXStrGrid* grid) override;
    void CreateControlNow() override;
    QWidget* Control() const override { return control_; }

protected:
    // Hands the values the editor held to the control just created.
    virtual void ControlCreated() {}

private:
    QPointer<QWidget> control_;
};

// Edits a cell as one line of text, optionally with a button that raises OnElipsisClick.
class TkvXCellEdit : public TMetaCellEditor {
    VELMORA_CLASS(TkvXCellEdit)
public:
    explicit TkvXCellEdit(TComponent* owner = nullptr) : TMetaCellEditor(owner) {}

    QString DefaultText() const { return defaultText_; }
    void SetDefaultText(const QString& text) { defaultText_ = text; }
    bool HasElipsis() const { return hasElipsis_; }
    void SetHasElipsis(bool has);
    QString ElipsisCaption() const { return elipsisCaption_; }
    void SetElipsisCaption(const QString& caption);
    TMethod OnElipsisClick;

    TEditInplace* Edit() const;
    void BeginEdit() override;
    QWidget* CreateControl(QWidget* parent) override;

protected:
    QString ControlText() const override;
    void ControlCreated() override;

private:
    QString defaultText_;
    bool hasElipsis_ = false;
    QString elipsisCaption_ = QStringLiteral("...");
};

// Edits a cell by choosing from, or typing over, a list of texts.
class TkvXCellCombo : public TMetaCellEditor {
    VELMORA_CLASS(TkvXCellCombo)
public:
    explicit TkvXCellCombo(TComponent* owner = nullptr);

    QString DefaultText() const { return defaultText_; }
    void SetDefaultText(const QString& text) { defaultText_ = text; }
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style);
    TStringList* Items() const { return items_.get(); }
    void SetItems(TStrings* items) { items_->Assign(items); }

    TComboInplace* Combo() const;
    void BeginEdit() override;
    QWidget* CreateControl(QWidget* parent) override;

protected:
    QString ControlText() const override;
    void ControlCreated() override;

private:
    void FillCombo();

    QString defaultText_;
    TComboBoxStyle style_ = csDropDown;
    std::unique_ptr<TStringList> items_;
};

// Edits a cell as an integer stepped within Min and Max by Increment.
class TkvXCellUpDown : public TMetaCellEditor {
    VELMORA_CLASS(TkvXCellUpDown)
public:
    explicit TkvXCellUpDown(TComponent* owner = nullptr) : TMetaCellEditor(owner) {}

    QString DefaultText() const { return defaultText_; }
    void SetDefaultText(const QString& text) { defaultText_ = text; }
    int Min() const { return min_; }
    void SetMin(int min);
    int Max() const { return max_; }
    void SetMax(int max);
    int Increment() const { return increment_; }
    void SetIncrement(int increment);

    TUpDownInplace* UpDownEdit() const;
    void BeginEdit() override;
    // The edit leaves one pixel of the cell free at the left, top and bottom.
    void SetBounds(const QRect& rect) override;
    QWidget* CreateControl(QWidget* parent) override;

protected:
    QString ControlText() const override;
    void ControlCreated() override;

private:
    QString defaultText_;
    int min_ = 0;
    int max_ = 10;
    int increment_ = 1;
};

void RegisterStrGridEditorClasses();
