#pragma once

#include "app/ShellHooks.h"

struct TSessionHooks;
struct TSessionOptions;

// The entry points of the program running a session in its main window.
TShellHooks SessionShellHooks(TSessionOptions options);

// Fills the session's hooks that the documents answer.
void InstallDocumentHooks(TSessionHooks& hooks);

// Fills the session's hooks that the console answers: it is attached with the engine, bound to
// the documents once they are prepared, and focused at the end of start-up.
void InstallConsoleHooks(TSessionHooks& hooks);

// Fills the session's hook that reads the property descriptors into the inspector.
void InstallDescriptorHooks(TSessionHooks& hooks);
