#pragma once

#include "app/DesignerHiddenProps.h"
#include "app/OIObjectEntries.h"
#include "graph/GraphTypes.h"
#include "kernel/ComponentRef.h"

#include <functional>
#include <vector>

class QAction;
class QToolButton;
class TComboBox;
class TComponent;
class TControl;
class TkvCustomGE;
class TkvOI;
class TLabel;
class TMainShell;
class TPanel;
class TPersistent;
class TPopupMenu;
class TPropInfo;
class TkvTabSet;

// The "OI" page of the main window's left dock: the object selector above the inspector, the
// selected object's id and the number of rows. It inspects what the current graph selects or
// what the selector names, and hands the inspector's changes to the graph and to the session's
// logic server.
class TMainInspector {
public:
    TMainInspector(TMainShell& shell, TControl* dock);
    ~TMainInspector();

    TkvTabSet* TbSt_ToolsLeft = nullptr;
    TPanel* Pnl_OIObjs = nullptr;
    TComboBox* CmboBxEx_OIObjs = nullptr;
    TLabel* Lbl_OIObjId = nullptr;
    QToolButton* SpdBtn_OICompEditor = nullptr;
    TLabel* Lbl_ObjsPropCount = nullptr;
    TkvOI* kvOI = nullptr;
    TPopupMenu* PppMnu_OI = nullptr;
    QAction* MnItm_EditCurrentComponent = nullptr;

    // The graph the page follows (none when no graph is open); refills the selector.
    void SetGraph(TkvCustomGE* graph);
    TkvCustomGE* Graph() const { return graph_; }
    // Rebuilds the selector's groups, keeping the selected object when it is still listed; the
    // GUI designer group shows only in that mode.
    void FillObjects();
    // The graph's selection changed: its first object is selected in the selector (appended when
    // missing) and the selection is inspected.
    void SelectionChanged();
    // The graph's OnChange: a new selection is inspected, added and deleted objects refill the
    // selector, and an object about to go stops being inspected.
    void GraphChanged(int code, TComponent* object);
    // Selects the object in the selector and inspects it; false when the selector does not list it.
    bool PickObject(TComponent* object);
    // Shows the object's values anew when it is the one object inspected.
    void RefreshValuesOf(const TPersistent* object);
    // Inspects the objects, unless they are the one object already inspected.
    void InspectObjects(const std::vector<TPersistent*>& objects);
    // The button "CE" and "Edit current component...": the component editor of the one
    // inspected object.
    void EditCurrentComponent();

    // The shell's object-change routine: one object's property was changed in the inspector.
    std::function<void(TPersistent* instance, const TPropInfo* prop)> OnObjectChanged;
    // The inspector changed the properties of these graph objects (the logic server is told).
    std::function<void(const TGEItemList& objects)> OnObjectsModified;

private:
    // Fills the object list once control is back in the event loop, however often it is asked
    // before: a paste adds its objects one by one.
    void FillObjectsLater();
    void ChooseEntry(int index);
    void InspectorModified();
    void ShowObjectInfo();
    void FilterProp(TPersistent* instance, const TPropInfo* prop, bool& permitted) const;

    TMainShell& shell_;
    TComponentRef<TkvCustomGE> graph_;
    std::vector<TOIObjectEntry> entries_;
    TDesignerHiddenProps designerHiddenProps_;
    bool filling_ = false;
    bool fillPending_ = false;
};
