#pragma once

#include "app/ShellHooks.h"

#include <QStringList>

class TApplication;
struct TSessionOptions;

// Start-up of the main window's unit: the product information that the XML files carry and
// the classes that stored forms name.
void StartMainUnit();

// Creates the windows and modules that live for the whole run, owned by `app`, in their fixed
// order: the shared data module, then the main window, whose creation runs stage 1.
T_Frm_Main* CreateShellWindows(TApplication& app, const TShellHooks& hooks);

// The session of the program as its command line starts it (the arguments without the
// program), with every part of the shell that answers the session's hooks.
TSessionOptions ProgramSessionOptions(const QStringList& arguments);

// The program: unit start-up, the application object, the windows and modules, the start-up
// theme, then the event loop until the main window has closed. Needs a QApplication.
int RunVelmora(const TShellHooks& hooks);
