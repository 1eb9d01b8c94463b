/*
 * Holds the job mode and the state word and reports each change. Every job mode change calls the
 * constructor's refill callback first and then OnAppJobModeChanged; a state word change calls only
 * OnAppStateChanged. The announce and refill callbacks are called unchecked, so both must be set.
 */
#include "app/AppStateWords.h"

TAppStateWords::TAppStateWords(std::function<void(TAppMsg)> announce, std::function<void()> jobModeChanged)
    : announce_(std::move(announce)), jobModeChanged_(std::move(jobModeChanged)) {}

void TAppStateWords::SetAppJobMode(TAppJobMode value) {
    if (value & AppJobModeBit(ajmGUIDesigner)) {
        jobMode_ &= static_cast<TAppJobMode>(~AppJobModeBit(ajmLocalizer));
        announce_(TAppMsg::Msg_OnGUIDesignerMode);
    }
    if (value & AppJobModeBit(ajmLocalizer)) {
        jobMode_ &= static_cast<TAppJobMode>(~AppJobModeBit(ajmGUIDesigner));
        announce_(TAppMsg::Msg_OnLocalizerMode);
    }
    // The exclusions above clear only bits already held, and the OR then adds all of value, so a
    // value holding both designer and localizer ends with both set.
    jobMode_ |= value;
    JobModeChanged();
}

void TAppStateWords::ClearAppJobMode(TAppJobMode value) {
    jobMode_ &= static_cast<TAppJobMode>(~value);
    JobModeChanged();
}

void TAppStateWords::ApplyCommandLine(const QStringList& arguments) {
    jobMode_ = ApplyCommandLineSwitches(jobMode_, arguments);
    JobModeChanged();
}

void TAppStateWords::JobModeChanged() {
    jobModeChanged_();
    if (OnAppJobModeChanged) OnAppJobModeChanged();
}

void TAppStateWords::SetAppStateWord(TAppState state) {
    state_ = state;
    if (OnAppStateChanged) OnAppStateChanged();
}
