#pragma once

// Registers the application's own window and module classes on top of the library's, once.
void RegisterAppClasses();
