#pragma once

#include <QtGlobal>

// Bits of the application state word: transient flags that tell the rest of the shell what the
// application is busy with, so that work can stay quiet meanwhile.
using TAppState = quint16;

constexpr TAppState asInitialized = 0x0001;      // start-up stage 1 has ended
constexpr TAppState asStarting = 0x0002;         // from stage 1 to the end of stage 2
constexpr TAppState asClosing = 0x0004;          // the shutdown sequence has begun
constexpr TAppState asProjectUnnamed = 0x0008;   // the project was never saved
constexpr TAppState asProjectModified = 0x0010;  // the project's graph list changed
constexpr TAppState asProjectLoading = 0x0020;   // a project file is being read
constexpr TAppState asProjectClosing = 0x0040;   // a project is being closed
constexpr TAppState asFileOpening = 0x0080;      // Open is running
constexpr TAppState asSizing = 0x0100;           // the user is resizing the window
constexpr TAppState asThemeLoading = 0x0200;     // a theme is being chosen or read
constexpr TAppState asThemeLoaded = 0x0400;      // a theme has been loaded
constexpr TAppState asELPRunning = 0x0800;       // an ELP is running
