/*
 * Keeps the application's job-mode bits and state word, and tells the rest of the window after
 * each change. The GUI designer and localizer modes exclude each other: setting one clears the
 * other's bit before the new bits are merged in, and says so in the message window. Each change of
 * the mode bits ends in AppJobModeChanged, which refills the inspector's selector, resyncs the
 * graph commands' check marks and calls the listener.
 */
#include "app/MainForm.h"

#include "app/MainFormInspector.h"
#include "app/MainGraphCommands.h"
#include "controls/Application.h"

void T_Frm_Main::SetAppJobMode(TAppJobMode value) {
    if (value & AppJobModeBit(ajmGUIDesigner)) {
        appJobMode_ &= static_cast<TAppJobMode>(~AppJobModeBit(ajmLocalizer));
        ShowMsg(etInfo, AppMsg(TAppMsg::Msg_OnGUIDesignerMode));
    }
    if (value & AppJobModeBit(ajmLocalizer)) {
        appJobMode_ &= static_cast<TAppJobMode>(~AppJobModeBit(ajmGUIDesigner));
        ShowMsg(etInfo, AppMsg(TAppMsg::Msg_OnLocalizerMode));
    }
    appJobMode_ |= value;
    AppJobModeChanged();
}

void T_Frm_Main::ClearAppJobMode(TAppJobMode value) {
    appJobMode_ &= static_cast<TAppJobMode>(~value);
    AppJobModeChanged();
}

void T_Frm_Main::ApplyCommandLine(const QStringList& arguments) {
    appJobMode_ = ApplyCommandLineSwitches(appJobMode_, arguments);
    AppJobModeChanged();
}

void T_Frm_Main::AppJobModeChanged() {
    // The GUI designer group of the object selector comes and goes with its mode.
    if (inspector_) inspector_->FillObjects();
    if (graphCommands_) graphCommands_->AppJobModeChanged();
    if (OnAppJobModeChanged) OnAppJobModeChanged();
}

void T_Frm_Main::SetAppStateWord(TAppState state) {
    appState_ = state;
    if (OnAppStateChanged) OnAppStateChanged();
}

// The pause is kept here even while no application object exists to take it.
void T_Frm_Main::SetHintHidePause(int ms) {
    hintHidePause_ = ms;
    if (TApplication* app = TApplication::Instance()) app->SetHintHidePause(ms);
}
