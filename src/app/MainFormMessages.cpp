#include "app/MainForm.h"

#include "app/AppStateWords.h"
#include "app/NotThemedModule.h"
#include "controls/Application.h"
#include "controls/RichEdit.h"
#include "kernel/Strings.h"
#include "services/EventLog.h"
#include "services/StringListComponent.h"

#include <QCoreApplication>

#include <optional>

namespace {

// The colour a kind paints with; debug lines keep the pane's own colour.
std::optional<TColor> KindColor(const T_Frm_Main& main, TMsgTypeEnm kind) {
    if (kind == etDebug) return std::nullopt;
    return main.MsgColor(kind);
}

}  // namespace

void T_Frm_Main::BuildMessageTable() {
    kvStrLst_AppMsgs = new TkvStringList(this);
    kvStrLst_AppMsgs->SetName(QStringLiteral("kvStrLst_AppMsgs"));
    kvStrLst_AppMsgs->Strings()->SetStrings(DefaultAppMessages());
    kvStrLst_AppMsgs->SetSorted(true);
}

const TStrings& T_Frm_Main::MessageTable() const {
    // The regions are built before the table: what they ask for meanwhile reads empty.
    static const TStringList none;
    return kvStrLst_AppMsgs ? *kvStrLst_AppMsgs->Strings() : none;
}

int T_Frm_Main::AddPaneLine(TkvRichEdit& pane, const QString& text) {
    if (msgLineLimit_ >= 0 && pane.LineCount() >= msgLineLimit_) pane.Clear();
    try {
        return pane.AddLine(text);
    } catch (const ERichEditFull&) {
        // The pane is full: it starts again empty and is emptied from now on whenever it
        // reaches this size. A second refusal reaches the caller.
        msgLineLimit_ = pane.LineCount();
        pane.Clear();
        return pane.AddLine(text);
    }
}

int T_Frm_Main::AddMsgLine(const QString& text, TColor color) {
    TkvRichEdit* pane = RchEdt_Msgs;
    if (!pane || HasState(csDestroying)) return -1;
    const int line = AddPaneLine(*pane, text);
    pane->SetTextColor(pane->LineStart(line), static_cast<int>(text.length()), color);
    pane->GoToEnd();
    return line;
}

int T_Frm_Main::ShowMsg(TMsgTypeEnm kind, const QString& text, const QString& logText, int line) {
    const QString forLog = logText.isEmpty() ? text : logText;
    if (forLog != QLatin1String(" ")) {
        const TdmNotThemed_* module = TdmNotThemed_::Instance();
        if (module && module->kvEvntLg_Log) module->kvEvntLg_Log->DoMsg(kind, forLog, line);
    }
    TkvRichEdit* pane = RchEdt_Msgs;
    if (!pane || HasState(csDestroying)) return -1;

    const bool newLine = line < 0;
    const QString written = newLine ? MsgClock().toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(' ') + text : text;
    int start = 0;
    if (newLine) {
        line = AddPaneLine(*pane, written);
        start = pane->LineStart(line);
    } else {
        start = pane->LineStart(line) + static_cast<int>(pane->Line(line).length());
        pane->AppendToLine(line, written);
    }
    if (const auto color = KindColor(*this, kind)) pane->SetTextColor(start, static_cast<int>(written.length()), *color);

    QCoreApplication::processEvents();
    // Whatever ran meanwhile may have taken the pane away.
    if (RchEdt_Msgs) RchEdt_Msgs->GoToEnd();
    return line;
}

int T_Frm_Main::BeginFileStep(TAppMsg loadingOrSaving, TAppMsg term, const QString& path) {
    return kvStrLst_AppMsgs ? ShowMsg(etProcess, FileStepText(*kvStrLst_AppMsgs->Strings(), loadingOrSaving, term, path))
                            : -1;
}

void T_Frm_Main::EndStep(int line, TStepOutcome outcome) {
    // A step that got no line (no message window yet) has nothing to end on screen, and the
    // endings never go to the event log.
    if (line < 0) return;
    switch (outcome) {
    case TStepOutcome::OK: ShowMsg(etProcessEnd, AppMsg(TAppMsg::Msg_OK), QStringLiteral(" "), line); break;
    case TStepOutcome::Warnings: ShowMsg(etWarning, AppMsg(TAppMsg::Msg_Warnings), QStringLiteral(" "), line); break;
    case TStepOutcome::Errors: ShowMsg(etError, AppMsg(TAppMsg::Msg_Errors), QStringLiteral(" "), line); break;
    }
}

void T_Frm_Main::AppException(const std::exception& error) {
    const QString text = ErrorText(error);
    ShowMsg(etError, stateWords_->HasAppJobMode(ajmShowExceptions) ? text : QString(), text);
}
