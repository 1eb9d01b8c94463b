#pragma once

// Registers the classes of the supporting services (and the kernel's) once.
void RegisterServicesClasses();
