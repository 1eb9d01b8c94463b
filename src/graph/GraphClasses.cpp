/*
 * Registers the controls classes and then each group of graph classes in a fixed sequence, ending
 * with the graph and its data module.
 */
#include "graph/GraphClasses.h"

#include "controls/ControlsClasses.h"
#include "graph/FileList.h"
#include "graph/GEDataModule.h"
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

void RegisterGraphClasses() {
    // The static flag is set before any registration, so later calls, and any reentrant call
    // during registration, return at once.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterControlsClasses();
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
    RegisterGEDataModuleClass();
}
