#include "app/AppClasses.h"

#include "app/MainForm.h"
#include "app/NotThemedModule.h"
#include "controls/ControlsClasses.h"
#include "services/ServicesClasses.h"

void RegisterAppClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterControlsClasses();
    RegisterServicesClasses();
    RegisterNotThemedModuleClass();
    RegisterMainFormClass();
}
