#pragma once

// Registers, once, every class below the programs that can appear in a stored form: the
// kernel's, the controls', the graph's and the services'. Both programs call it at start-up;
// the desktop program adds its own window and module classes on top.
void RegisterLibraryClasses();
