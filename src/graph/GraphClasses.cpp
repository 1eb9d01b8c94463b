#include "GraphClasses.h"

#include "FileList.h"
#include "Graph.h"
#include "GraphDefaults.h"
#include "GraphFonts.h"
#include "GraphLMs.h"
#include "GraphLink.h"
#include "GraphNode.h"
#include "GraphObject.h"
#include "ImageList.h"
#include "KernelClasses.h"
#include "LinkCoords.h"

void RegisterGraphClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterKernelClasses();
    RegisterFileListClasses();
    RegisterImageListClasses();
    RegisterGraphLMsClasses();
    RegisterGraphFontClasses();
    RegisterLinkCoordsClasses();
    RegisterGraphObjectClasses();
    RegisterGraphNodeClasses();
    RegisterGraphLinkClasses();
    RegisterGraphDefaultsClasses();
    RegisterGEClasses();
}
