#pragma once

#include "controls/WidgetControl.h"

#include <QComboBox>
#include <QTabBar>

// A drop-down list of entries, each of which may carry an object.
class TComboBox : public TWidgetControl<QComboBox> {
    VELMORA_CLASS(TComboBox)
public:
    explicit TComboBox(TComponent* owner = nullptr);

    // Rows the open list shows before it scrolls.
    int DropDownCount() const { return maxVisibleItems(); }
    void SetDropDownCount(int count) { setMaxVisibleItems(count); }
};

// A row of tabs naming the pages of a dock.
class TTabBar : public TWidgetControl<QTabBar> {
    VELMORA_CLASS(TTabBar)
public:
    explicit TTabBar(TComponent* owner = nullptr);
};

void RegisterComboBoxClasses();
