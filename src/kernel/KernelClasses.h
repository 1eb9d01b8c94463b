#pragma once

// Registers the kernel's classes once; later calls do nothing. Every program calls the
// registration of its top layer at start-up, and each layer's registration calls the one below.
void RegisterKernelClasses();
