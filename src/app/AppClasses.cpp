#include "AppClasses.h"

#include "ControlsClasses.h"
#include "MainForm.h"
#include "NotThemedModule.h"

void RegisterAppClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterControlsClasses();
    RegisterNotThemedModuleClass();
    RegisterMainFormClass();
}
