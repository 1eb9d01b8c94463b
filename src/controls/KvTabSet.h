#pragma once

#include "controls/ComboBox.h"
#include "kernel/Strings.h"

#include <memory>

// A row of tabs drawn in SelectedColor (the current tab) and UnselectedColor (the others). With
// ShowHint on, the tab under the mouse shows its own field of MultiHint ("\"-separated), and the
// rest of the bar shows Hint.
class TkvTabSet : public TTabBar {
    VELMORA_CLASS(TkvTabSet)
public:
    explicit TkvTabSet(TComponent* owner = nullptr);

    TStringList* Tabs() const { return tabs_.get(); }
    void SetTabs(TStrings* tabs) { tabs_->Assign(tabs); }
    int TabIndex() const { return currentIndex(); }
    void SetTabIndex(int index);
    TColor SelectedColor() const { return selectedColor_; }
    void SetSelectedColor(TColor color);
    TColor UnselectedColor() const { return unselectedColor_; }
    void SetUnselectedColor(TColor color);
    QString MultiHint() const { return multiHint_; }
    void SetMultiHint(const QString& hint) { multiHint_ = hint; }
    // The hint outside the tabs; setting it also shows it until the mouse moves over a tab.
    QString Hint() const { return fallbackHint_; }
    void SetHint(const QString& hint);

    // The hint for tab `index` (from 0): its field of MultiHint, empty fields not counting;
    // the fallback Hint for -1 or a tab without a field.
    QString HintForTab(int index) const;
    // The hint now shown for the mouse over the tab set.
    QString ShownHint() const { return TControl::Hint(); }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void AppearanceChanged() override { update(); }

private:
    std::unique_ptr<TStringList> tabs_;
    TColor selectedColor_ = clBtnFace;
    TColor unselectedColor_ = clWindow;
    QString multiHint_;
    QString fallbackHint_;
    int lastTab_ = -2;
};

void RegisterKvTabSetClass();
