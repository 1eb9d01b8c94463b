/*
 * Registers the application's classes once: a static flag makes later calls return at once, and
 * the library's classes are registered before the application's own.
 */
#include "app/AppClasses.h"

#include "app/MainForm.h"
#include "app/NotThemedModule.h"
#include "app/PageScroller.h"
#include "app/PaintPanel.h"
#include "app/SplashForm.h"
#include "registry/LibraryClasses.h"

void RegisterAppClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterLibraryClasses();
    RegisterNotThemedModuleClass();
    RegisterMainFormClass();
    RegisterPageScrollerClass();
    RegisterPaintPanelClass();
    RegisterSplashFormClass();
}
