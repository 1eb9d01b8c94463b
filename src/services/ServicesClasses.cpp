/*
 * Registers the kernel, control and service classes in that order, lower layers first.
 */
#include "services/ServicesClasses.h"

#include "controls/ControlsClasses.h"
#include "kernel/KernelClasses.h"
#include "services/EventLog.h"
#include "services/GraphReadyControls.h"
#include "services/StringListComponent.h"
#include "services/TrendBuf.h"

void RegisterServicesClasses() {
    // The static flag makes every call after the first return at once.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterKernelClasses();
    RegisterControlsClasses();
    RegisterEventLogClasses();
    RegisterStringListComponentClasses();
    RegisterGraphReadyClasses();
    RegisterTrendBufClasses();
}
