/*
 * Registers the library's classes through each part's registration in turn: kernel first, then
 * controls, graph, inspector and services.
 */
#include "registry/LibraryClasses.h"

#include "controls/ControlsClasses.h"
#include "graph/GraphClasses.h"
#include "kernel/KernelClasses.h"
#include "props/ObjectInspector.h"
#include "services/ServicesClasses.h"

void RegisterLibraryClasses() {
    RegisterKernelClasses();
    RegisterControlsClasses();
    RegisterGraphClasses();
    RegisterObjectInspectorClasses();
    RegisterServicesClasses();
}
