#pragma once

// Registers the application's own window and module classes, and every layer below, once.
void RegisterAppClasses();
