#include "ControlsClasses.h"

#include "Application.h"
#include "Control.h"
#include "DataModule.h"
#include "Form.h"
#include "KernelClasses.h"
#include "Label.h"
#include "Panel.h"
#include "PopupMenu.h"
#include "RichEdit.h"
#include "Splitter.h"
#include "Timer.h"

void RegisterControlsClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterKernelClasses();
    // TControl's PopupMenu property names the popup menu class, so that one comes first.
    RegisterPopupMenuClass();
    RegisterControlClass();
    RegisterPanelClass();
    RegisterLabelClass();
    RegisterSplitterClass();
    RegisterRichEditClass();
    RegisterFormClass();
    RegisterDataModuleClass();
    RegisterTimerClass();
    RegisterApplicationClass();
}
