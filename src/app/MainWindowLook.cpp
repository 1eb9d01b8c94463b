/*
 * Creates a dock's tab set with the given name, tabs, hint and placement, in the shared selected
 * and unselected tab colours. The first tab starts out current, and the tab set gets its parent
 * only after its bounds and alignment are set.
 */
#include "app/MainWindowLook.h"

#include "controls/KvTabSet.h"

TkvTabSet* AddToolsTabSet(TControl* owner, TControl* parent, const QString& name, const QString& tabs,
                          const QString& multiHint, const QRect& bounds, TAlign align) {
    auto* tabSet = new TkvTabSet(owner);
    tabSet->SetName(name);
    tabSet->Tabs()->SetText(tabs);
    tabSet->SetTabIndex(0);
    tabSet->SetSelectedColor(kSelectedTabColor);
    tabSet->SetUnselectedColor(kUnselectedTabColor);
    tabSet->SetMultiHint(multiHint);
    tabSet->SetShowHint(true);
    tabSet->SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
    tabSet->SetAlign(align);
    tabSet->SetParent(parent);
    return tabSet;
}
