/*
 * Sets or clears two job mode bits by substring of the first argument and leaves the other bits
 * unchanged, e.g. "-x/s/d" sets both bits, while "/sd" sets only ajmNoObjectImages.
 */
#include "app/AppJobMode.h"

TAppJobMode ApplyCommandLineSwitches(TAppJobMode mode, const QStringList& arguments) {
    const QString first = arguments.value(0);
    const auto apply = [&](TAppJobModeEnm flag, const char* sw) {
        if (first.contains(QLatin1String(sw)))
            mode |= AppJobModeBit(flag);
        else
            mode &= static_cast<TAppJobMode>(~AppJobModeBit(flag));
    };
    apply(ajmNoObjectImages, "/s");
    apply(ajmShowExceptions, "/d");
    return mode;
}
