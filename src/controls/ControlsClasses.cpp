/*
 * Registers the control classes with the class registry in an order where a class comes after the
 * classes its base or its properties refer to. The kernel classes go first, then the controls,
 * with popup menus ahead of TControl and the string grid's editors and columns ahead of the grid;
 * forms, data modules, timers, actions, file dialogs and the application follow.
 */
#include "controls/ControlsClasses.h"

#include "controls/Action.h"
#include "controls/Application.h"
#include "controls/Chart.h"
#include "controls/ComboBox.h"
#include "controls/Control.h"
#include "controls/DataModule.h"
#include "controls/FileDialogs.h"
#include "controls/Form.h"
#include "controls/KvButtons.h"
#include "controls/KvComboBox.h"
#include "controls/KvGauge.h"
#include "controls/KvTabSet.h"
#include "controls/KvXPColorMap.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "controls/PopupMenu.h"
#include "controls/RichEdit.h"
#include "controls/Splitter.h"
#include "controls/StrGrid.h"
#include "controls/StrGridEditors.h"
#include "controls/Timer.h"
#include "kernel/KernelClasses.h"

void RegisterControlsClasses() {
    // The flag is set before any registration runs, so a nested or repeated call returns at once;
    // it stays set even if a registration throws.
    static bool done = false;
    if (done) return;
    done = true;
    // The kernel classes are the bases of everything below, so they are registered first.
    RegisterKernelClasses();
    // TControl's PopupMenu property names the popup menu class, so that one comes first.
    RegisterPopupMenuClass();
    RegisterControlClass();
    RegisterPanelClass();
    RegisterLabelClass();
    RegisterComboBoxClasses();
    RegisterKvComboBoxClass();
    RegisterKvTabSetClass();
    RegisterKvButtonClasses();
    RegisterGaugeClass();
    RegisterXPColorMapClass();
    RegisterSplitterClass();
    RegisterRichEditClass();
    RegisterChartClasses();
    // Column items name their cell editor class, and the grid its columns.
    RegisterStrGridEditorClasses();
    RegisterStrGridColumnClasses();
    RegisterStrGridClass();
    RegisterFormClass();
    RegisterDataModuleClass();
    RegisterTimerClass();
    RegisterActionClass();
    RegisterFileDialogClasses();
    RegisterApplicationClass();
}
