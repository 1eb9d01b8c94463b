#pragma once

#include <vector>

// One command of the main window as it is made: its action's name, category, caption (the
// menu's, with "&" before the access key), shortcut in portable text, image and whether it
// carries a check mark.
struct TCommandSpec {
    const char* name;
    const char* category;
    const char* caption;
    const char* shortcut;
    const char* image;
    bool toggle;
};

// Every command of the main window, in the order of its categories.
const std::vector<TCommandSpec>& MainCommandTable();
