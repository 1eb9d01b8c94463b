#pragma once

#include <QStringList>
#include <QtGlobal>

// Bits of the application job mode byte.
enum TAppJobModeEnm : int {
    ajmAutoloadTheme = 0,
    ajmGUIDesigner = 1,
    ajmLocalizer = 2,
    ajmShowExceptions = 4,
    ajmNoObjectImages = 5,
};
using TAppJobMode = quint8;
constexpr TAppJobMode AppJobModeBit(TAppJobModeEnm flag) { return static_cast<TAppJobMode>(1u << flag); }

// The job mode after the command-line switches: only the first argument is looked at, by
// substring; "/s" sets ajmNoObjectImages and "/d" sets ajmShowExceptions, and each is cleared
// when its switch is absent (also when there are no arguments). `arguments` excludes the program.
TAppJobMode ApplyCommandLineSwitches(TAppJobMode mode, const QStringList& arguments);
