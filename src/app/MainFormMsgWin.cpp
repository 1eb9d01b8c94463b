#include "app/MainForm.h"

#include "app/MainStatusBar.h"
#include "app/PageScroller.h"
#include "controls/ControlEvents.h"
#include "controls/Panel.h"
#include "controls/PopupMenu.h"
#include "controls/RichEdit.h"
#include "controls/Splitter.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace {

// Gives a control docked at the bottom a new height with its bottom edge where it is, so that
// it keeps its place in the docking order.
void SetBottomDockedHeight(TControl* control, int height) {
    const QRect r = control->BoundsRect();
    height = std::max(0, height);
    control->SetBounds(r.left(), r.top() + r.height() - height, r.width(), height);
}

}  // namespace

void T_Frm_Main::BuildMessageWindow() {
    RchEdt_Msgs = new TkvRichEdit(this);
    RchEdt_Msgs->SetName(QStringLiteral("RchEdt_Msgs"));
    RchEdt_Msgs->SetReadOnly(true);
    RchEdt_Msgs->SetAlign(alClient);
    RchEdt_Msgs->SetParent(Pnl_Msgs);
    RchEdt_Msgs->OnDblClick = MethodByName(QStringLiteral("RchEdt_MsgsDblClick"));

    PppMnu_MsgWin = new TPopupMenu(this);
    PppMnu_MsgWin->SetName(QStringLiteral("PppMnu_MsgWin"));
    expandItem_ = PppMnu_MsgWin->Menu()->addAction(QStringLiteral("Expand (double click)"));
    collapseItem_ = PppMnu_MsgWin->Menu()->addAction(QStringLiteral("Collapse (double click)"));
    QObject::connect(expandItem_, &QAction::triggered, [this] { RunGuarded([this] { ExpandMsgWin(); }); });
    QObject::connect(collapseItem_, &QAction::triggered, [this] { RunGuarded([this] { CollapseMsgWin(); }); });
    RchEdt_Msgs->SetPopupMenu(PppMnu_MsgWin);

    Spltr_MsgWin_GE->OnMoved = MethodByName(QStringLiteral("Spltr_MsgWin_GEMoved"));
    UpdateMsgWinItems();
}

bool T_Frm_Main::MsgWinExpanded() const { return !Pnl_Middle->Visible(); }

QRect T_Frm_Main::MiddleRoom() const {
    int top = 0;
    for (const TPanel* band : {Pnl_Top_Menu, Pnl_TlBr})
        if (band->Visible()) top = std::max(top, band->Top() + band->Height());
    const int bottom = PgScrlr_SttsBr->Visible() ? PgScrlr_SttsBr->Top() : ClientHeight();
    return QRect(0, top, ClientWidth(), std::max(0, bottom - top));
}

void T_Frm_Main::FitExpandedMsgPanel() {
    const int splitter = Spltr_MsgWin_GE->Visible() ? Spltr_MsgWin_GE->Height() : 0;
    SetBottomDockedHeight(Pnl_Msgs, MiddleRoom().height() - splitter);
}

void T_Frm_Main::ExpandMsgWin() {
    if (MsgWinExpanded()) return;
    // The working area keeps its height while hidden; collapsing gives it back.
    Pnl_Middle->SetVisible(false);
    FitExpandedMsgPanel();
    if (RchEdt_Msgs) RchEdt_Msgs->GoToEnd();
    UpdateMsgWinItems();
}

void T_Frm_Main::CollapseMsgWin() {
    if (!MsgWinExpanded()) return;
    const int splitter = Spltr_MsgWin_GE->Visible() ? Spltr_MsgWin_GE->Height() : 0;
    SetBottomDockedHeight(Pnl_Msgs, MiddleRoom().height() - Pnl_Middle->Height() - splitter);
    Pnl_Middle->SetVisible(true);
    UpdateMsgWinItems();
}

void T_Frm_Main::ToggleMsgWin() {
    if (MsgWinExpanded())
        CollapseMsgWin();
    else
        ExpandMsgWin();
}

void T_Frm_Main::UpdateMsgWinItems() {
    expandItem_->setEnabled(!MsgWinExpanded());
    collapseItem_->setEnabled(MsgWinExpanded());
}

void T_Frm_Main::RchEdt_MsgsDblClick() { ToggleMsgWin(); }

void T_Frm_Main::Spltr_MsgWin_GEMoved() {
    if (!MsgWinExpanded()) return;
    // The drag already sized the message panel; the working area takes what is above the splitter.
    Pnl_Middle->SetHeight(Spltr_MsgWin_GE->Top() - MiddleRoom().top());
    Pnl_Middle->SetVisible(true);
    UpdateMsgWinItems();
}

void T_Frm_Main::FormResize() {
    // An expanded message panel keeps filling the room as the window changes size.
    if (MsgWinExpanded()) FitExpandedMsgPanel();
    if (statusBar_) statusBar_->RefreshWindow();
}
