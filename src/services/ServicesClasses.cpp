#include "ServicesClasses.h"

#include "EventLog.h"
#include "KernelClasses.h"
#include "StringListComponent.h"

void RegisterServicesClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterKernelClasses();
    RegisterEventLogClasses();
    RegisterStringListComponentClasses();
}
