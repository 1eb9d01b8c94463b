#include "KernelClasses.h"

#include "Collection.h"
#include "Component.h"
#include "Font.h"
#include "IntegerIdents.h"
#include "RTTIPrcssr.h"
#include "Strings.h"

void RegisterKernelClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterKernelIntegerIdents();
    RegisterComponentClasses();
    RegisterStringsClasses();
    RegisterCollectionClasses();
    RegisterFontClasses();
    RegisterRTTIPrcssrClasses();
}
