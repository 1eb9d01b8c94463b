#include "graph/GraphClasses.h"

#include "graph/FileList.h"
#include "graph/Graph.h"
#include "graph/GraphDefaults.h"
#include "graph/GraphFonts.h"
#include "graph/GraphLink.h"
#include "graph/GraphLMs.h"
#include "graph/GraphNode.h"
#include "graph/GraphObject.h"
#include "graph/ImageList.h"
#include "graph/LinkCoords.h"
#include "graph/RubberBand.h"
#include "kernel/KernelClasses.h"

void RegisterGraphClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterKernelClasses();
    RegisterFileListClasses();
    RegisterImageListClasses();
    RegisterRubberBandClass();
    RegisterGraphLMsClasses();
    RegisterGraphFontClasses();
    RegisterLinkCoordsClasses();
    RegisterGraphObjectClasses();
    RegisterGraphNodeClasses();
    RegisterGraphLinkClasses();
    RegisterGraphDefaultsClasses();
    RegisterGEClasses();
}
