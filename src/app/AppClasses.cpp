#include "AppClasses.h"

#include "ControlsClasses.h"
#include "MainForm.h"
#include "NotThemedModule.h"
#include "ServicesClasses.h"

void RegisterAppClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterControlsClasses();
    RegisterServicesClasses();
    RegisterNotThemedModuleClass();
    RegisterMainFormClass();
}
