/*
 * Runs the kernel's registrations once, in a fixed order, with the integer names first.
 */
#include "kernel/KernelClasses.h"

#include "kernel/Collection.h"
#include "kernel/Component.h"
#include "kernel/Font.h"
#include "kernel/IntegerIdents.h"
#include "kernel/RTTIPrcssr.h"
#include "kernel/Strings.h"

void RegisterKernelClasses() {
    static bool done = false;
    if (done) return;
    // Setting the flag before the calls makes a nested call during registration return at once.
    done = true;
    RegisterKernelIntegerIdents();
    RegisterComponentClasses();
    RegisterStringsClasses();
    RegisterCollectionClasses();
    RegisterFontClasses();
    RegisterRTTIPrcssrClasses();
}
