#include "app/MessageWindow.h"

#include "app/NotThemedModule.h"
#include "controls/ControlEvents.h"
#include "controls/Panel.h"
#include "controls/PopupMenu.h"
#include "controls/RichEdit.h"
#include "controls/Splitter.h"
#include "services/EventLog.h"

#include <QAction>
#include <QCoreApplication>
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

TMessageWindow::TMessageWindow(TComponent& owner, TMessageWindowRegions regions)
    : Clock([] { return QTime::currentTime(); }), owner_(owner), regions_(std::move(regions)) {
    pane_ = new TkvRichEdit(&owner);
    pane_->SetName(QStringLiteral("RchEdt_Msgs"));
    pane_->SetReadOnly(true);
    pane_->SetAlign(alClient);
    pane_->SetParent(regions_.Messages);

    popup_ = new TPopupMenu(&owner);
    popup_->SetName(QStringLiteral("PppMnu_MsgWin"));
    expandItem_ = popup_->Menu()->addAction(QStringLiteral("Expand (double click)"));
    collapseItem_ = popup_->Menu()->addAction(QStringLiteral("Collapse (double click)"));
    QObject::connect(expandItem_, &QAction::triggered, [this] { RunGuarded([this] { Expand(); }); });
    QObject::connect(collapseItem_, &QAction::triggered, [this] { RunGuarded([this] { Collapse(); }); });
    pane_->SetPopupMenu(popup_);
    UpdateItems();
}

int TMessageWindow::AddPaneLine(TkvRichEdit& pane, const QString& text) {
    if (lineLimit_ >= 0 && pane.LineCount() >= lineLimit_) pane.Clear();
    try {
        return pane.AddLine(text);
    } catch (const ERichEditFull&) {
        // The pane is full: it starts again empty and is emptied from now on whenever it
        // reaches this size. A second refusal reaches the caller.
        lineLimit_ = pane.LineCount();
        pane.Clear();
        return pane.AddLine(text);
    }
}

int TMessageWindow::AddLine(const QString& text, TColor color) {
    TkvRichEdit* pane = pane_;
    if (!pane || owner_.HasState(csDestroying)) return -1;
    const int line = AddPaneLine(*pane, text);
    pane->SetTextColor(pane->LineStart(line), static_cast<int>(text.length()), color);
    pane->GoToEnd();
    return line;
}

int TMessageWindow::Show(TMsgTypeEnm kind, const QString& text, const QString& logText, int line) {
    const QString forLog = logText.isEmpty() ? text : logText;
    if (forLog != QLatin1String(" ")) {
        const TdmNotThemed_* module = TdmNotThemed_::Instance();
        if (module && module->kvEvntLg_Log) module->kvEvntLg_Log->DoMsg(kind, forLog, line);
    }
    TkvRichEdit* pane = pane_;
    if (!pane || owner_.HasState(csDestroying)) return -1;

    const bool newLine = line < 0;
    const QString written = newLine ? Clock().toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(' ') + text : text;
    int start = 0;
    if (newLine) {
        line = AddPaneLine(*pane, written);
        start = pane->LineStart(line);
    } else {
        start = pane->LineStart(line) + static_cast<int>(pane->Line(line).length());
        pane->AppendToLine(line, written);
    }
    // Debug lines keep the pane's own colour.
    if (kind != etDebug) pane->SetTextColor(start, static_cast<int>(written.length()), KindColor(kind));

    QCoreApplication::processEvents();
    // Whatever ran meanwhile may have taken the pane away.
    if (pane_) pane_->GoToEnd();
    return line;
}

bool TMessageWindow::Expanded() const { return !regions_.WorkingArea->Visible(); }

void TMessageWindow::FitExpanded() {
    const int splitter = regions_.Splitter->Visible() ? regions_.Splitter->Height() : 0;
    SetBottomDockedHeight(regions_.Messages, regions_.Band().height() - splitter);
}

void TMessageWindow::Expand() {
    if (Expanded()) return;
    // The working area keeps its height while hidden; collapsing gives it back.
    regions_.WorkingArea->SetVisible(false);
    FitExpanded();
    if (pane_) pane_->GoToEnd();
    UpdateItems();
}

void TMessageWindow::Collapse() {
    if (!Expanded()) return;
    const int splitter = regions_.Splitter->Visible() ? regions_.Splitter->Height() : 0;
    SetBottomDockedHeight(regions_.Messages, regions_.Band().height() - regions_.WorkingArea->Height() - splitter);
    regions_.WorkingArea->SetVisible(true);
    UpdateItems();
}

void TMessageWindow::Toggle() {
    if (Expanded())
        Collapse();
    else
        Expand();
}

void TMessageWindow::UpdateItems() {
    expandItem_->setEnabled(!Expanded());
    collapseItem_->setEnabled(Expanded());
}

void TMessageWindow::SplitterMoved() {
    if (!Expanded()) return;
    // The drag already sized the message panel; the working area takes what is above the splitter.
    regions_.WorkingArea->SetHeight(regions_.Splitter->Top() - regions_.Band().top());
    regions_.WorkingArea->SetVisible(true);
    UpdateItems();
}

void TMessageWindow::Fit() {
    if (Expanded()) FitExpanded();
}
