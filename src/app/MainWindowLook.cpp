#include "app/MainWindowLook.h"

#include "app/MainCommands.h"
#include "app/MainForm.h"
#include "app/MainFormInspector.h"
#include "controls/BarStyles.h"
#include "controls/KvTabSet.h"
#include "controls/KvXPColorMap.h"
#include "controls/PopupMenu.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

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

void T_Frm_Main::StyleBars() {
    const auto addMap = [this](const QString& name, TColor selection) {
        auto* map = new TkvXPColorMap(this);
        map->SetName(name);
        if (selection != clNone) map->SetSelectedColor(selection);
        map->SetHighlightColor(kBarHighlightColor);
        map->SetUnusedColor(kBarHighlightColor);
        return map;
    };
    kvStableXPClrMp_MainMenuBar = addMap(QStringLiteral("kvStableXPClrMp_MainMenuBar"), clNone);
    kvStblXPClrMp_GESlctr = addMap(QStringLiteral("kvStblXPClrMp_GESlctr"), kGraphSelectorSelectionColor);
    kvStableXPClrMp_ToolBar = addMap(QStringLiteral("kvStableXPClrMp_ToolBar"), kToolBarSelectionColor);
    kvStableXPClrMp_MainMenuBar->Attach(commands_->MenuBar());
    kvStableXPClrMp_ToolBar->Attach(commands_->ToolBar());
    // The graph selector bar comes with the documents, which attach it to its map.
    const QString popupSheet = PopupMenuStyleSheet(kvStableXPClrMp_MainMenuBar->SelectedColor(), kPopupItemHeight);
    for (TPopupMenu* popup : {commands_->PopupMenu(), PppMnu_MsgWin, inspector_->PppMnu_OI})
        popup->Menu()->setStyleSheet(popupSheet);
}
