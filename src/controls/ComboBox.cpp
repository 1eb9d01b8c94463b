/*
 * Gives the combo box and tab bar controls their constructors and registers both classes; the
 * combo box publishes DropDownCount as an integer property with a stored default of 10.
 */
#include "controls/ComboBox.h"

#include "kernel/ClassInfo.h"
#include "kernel/TypeInfo.h"

TComboBox::TComboBox(TComponent* owner) : TWidgetControl<QComboBox>(owner) {}

TTabBar::TTabBar(TComponent* owner) : TWidgetControl<QTabBar>(owner) {}

void RegisterComboBoxClasses() {
    RegisterClass<TComboBox, TControl>(QStringLiteral("TComboBox"))
        .Property(QStringLiteral("DropDownCount"), Types::Integer(), &TComboBox::DropDownCount,
                  &TComboBox::SetDropDownCount)
        .Default(10);
    RegisterClass<TTabBar, TControl>(QStringLiteral("TTabBar"));
}
