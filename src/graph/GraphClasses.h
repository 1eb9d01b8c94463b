#pragma once

// Registers the graph classes (and the kernel's first); safe to call more than once.
void RegisterGraphClasses();
