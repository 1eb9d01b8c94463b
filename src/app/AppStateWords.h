#pragma once

#include "app/AppJobMode.h"
#include "app/AppState.h"
#include "services/AppMessages.h"

#include <QStringList>

#include <functional>

// The application's two state words: the job mode, which the user and the command line set, and
// the state word of transient flags that tell the shell what the application is busy with.
class TAppStateWords {
public:
    // `announce` shows a message when a job mode turns off the one it excludes; `jobModeChanged`
    // refills what depends on the modes before OnAppJobModeChanged is told.
    TAppStateWords(std::function<void(TAppMsg)> announce, std::function<void()> jobModeChanged);

    TAppJobMode AppJobMode() const { return jobMode_; }
    bool HasAppJobMode(TAppJobModeEnm flag) const { return jobMode_ & AppJobModeBit(flag); }
    // Or-s the bits into the job mode. GUI designer mode and localizer mode exclude each other:
    // turning one on clears the other and tells the user so; a value holding both sets both.
    void SetAppJobMode(TAppJobMode value);
    void ClearAppJobMode(TAppJobMode value);
    // Takes the switches of the command line (arguments without the program).
    void ApplyCommandLine(const QStringList& arguments);
    // Whether a picture file may be loaded: a graph object's picture (kind 0) is refused while
    // ajmNoObjectImages is set; other kinds are always allowed.
    bool ApproveImageLoad(int kind) const { return kind != 0 || !HasAppJobMode(ajmNoObjectImages); }

    TAppState AppState() const { return state_; }
    bool HasAppState(TAppState bits) const { return (state_ & bits) != 0; }
    void IncludeAppState(TAppState bits) { SetAppStateWord(state_ | bits); }
    void ExcludeAppState(TAppState bits) { SetAppStateWord(state_ & ~bits); }
    void SetAppStateWord(TAppState state);

    // Told after every change of the job mode (the job mode actions' check marks follow it).
    std::function<void()> OnAppJobModeChanged;
    // Told after every change of the state word (the status bar shows it).
    std::function<void()> OnAppStateChanged;

private:
    void JobModeChanged();

    std::function<void(TAppMsg)> announce_;
    std::function<void()> jobModeChanged_;
    TAppJobMode jobMode_ = 0;
    TAppState state_ = 0;
};
