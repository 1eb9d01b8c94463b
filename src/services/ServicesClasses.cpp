#include "services/ServicesClasses.h"

#include "kernel/KernelClasses.h"
#include "services/EventLog.h"
#include "services/StringListComponent.h"

void RegisterServicesClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterKernelClasses();
    RegisterEventLogClasses();
    RegisterStringListComponentClasses();
}
