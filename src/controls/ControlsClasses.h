#pragma once

// Registers the control classes (and the kernel's below them) once; later calls do nothing.
void RegisterControlsClasses();
