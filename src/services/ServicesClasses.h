#pragma once

// Registers the classes of the supporting services (and the controls' and the kernel's below them) once.
void RegisterServicesClasses();
