/*
 * Builds and drives the left dock's object inspector: a tab set at the bottom, a top panel with
 * the object selector, id label, component editor button and property count, and the property grid
 * in the rest. entries_ matches the selector's items index for index. FillObjects rebuilds both
 * from the current graph, adding the designer's objects in GUI designer mode and a closing
 * heading. SelectionChanged and PickObject choose or append an entry, while ChooseEntry,
 * InspectObjects and ShowObjectInfo load the chosen objects and update the labels. GraphChanged
 * turns graph change codes into these calls, and InspectorModified marks the graph modified after
 * an edit of it or its objects.
 */
#include "app/MainFormInspector.h"

#include "app/AppStateWords.h"
#include "app/MainShell.h"
#include "controls/Form.h"
#include "app/MainWindowLook.h"
#include "controls/Chart.h"
#include "controls/ComboBox.h"
#include "controls/ControlsClasses.h"
#include "controls/KvTabSet.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "controls/PopupMenu.h"
#include "controls/StrGrid.h"
#include "graph/Graph.h"
#include "graph/GraphEvents.h"
#include "graph/GraphObject.h"
#include "kernel/ClassInfo.h"
#include "props/MiniDsgnrEng.h"
#include "props/ObjectInspector.h"
#include "props/ProgramEditors.h"
#include "services/MsgTypes.h"

#include <QAction>
#include <QFont>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

// Number of rows the selector shows when dropped down.
constexpr int kSelectorRows = 20;
// Height of the bottom tab set. Example: a dock 400 high puts the tabs at y 378, and the grid
// starts at 44 with height 400 - 44 - 22 = 334.
constexpr int kTabsHeight = 22;

}  // namespace

TMainInspector::TMainInspector(TMainShell& shell, TControl* dock) : shell_(shell) {
    TForm& form = shell.Window();
    // The sizes are read once from the dock; later resizing follows each control's alignment.
    const int w = dock->ClientRect().width();
    const int h = dock->ClientRect().height();
    // The dock's pages are switched under them; the objects pack and the properties editor pages
    // take their tabs when they come.
    TbSt_ToolsLeft = AddToolsTabSet(&form, dock, QStringLiteral("TbSt_ToolsLeft"), QStringLiteral("OI"),
                                    QStringLiteral("Object Inspector\\Objects Pack\\Graph Object Properties Editor"),
                                    {0, h - kTabsHeight, w, kTabsHeight}, alBottom);

    Pnl_OIObjs = new TPanel(&form);
    Pnl_OIObjs->SetName(QStringLiteral("Pnl_OIObjs"));
    Pnl_OIObjs->SetBevelOuter(bvNone);
    Pnl_OIObjs->SetCaption(QString());
    // The top panel is 44 high: the selector takes 22, and the label row starts at y 26.
    Pnl_OIObjs->SetBounds(0, 0, w, 44);
    Pnl_OIObjs->SetAlign(alTop);
    Pnl_OIObjs->SetParent(dock);

    CmboBxEx_OIObjs = new TComboBox(&form);
    CmboBxEx_OIObjs->SetName(QStringLiteral("CmboBxEx_OIObjs"));
    CmboBxEx_OIObjs->SetDropDownCount(kSelectorRows);
    CmboBxEx_OIObjs->SetBounds(0, 0, w, 22);
    CmboBxEx_OIObjs->SetAlign(alTop);
    CmboBxEx_OIObjs->Font()->SetStyle(FontStyleBit(fsBold));
    CmboBxEx_OIObjs->Font()->SetColor(clNavy);
    CmboBxEx_OIObjs->SetParent(Pnl_OIObjs);

    Lbl_OIObjId = new TLabel(&form);
    Lbl_OIObjId->SetName(QStringLiteral("Lbl_OIObjId"));
    Lbl_OIObjId->SetBounds(4, 26, 60, 16);
    Lbl_OIObjId->SetParent(Pnl_OIObjs);
    Lbl_ObjsPropCount = new TLabel(&form);
    Lbl_ObjsPropCount->SetName(QStringLiteral("Lbl_ObjsPropCount"));
    // The button is a plain Qt widget parented to the panel. It sits between the two labels, from
    // x 70 to 98, with the count label at 104.
    SpdBtn_OICompEditor = new QToolButton(Pnl_OIObjs);
    SpdBtn_OICompEditor->setObjectName(QStringLiteral("SpdBtn_OICompEditor"));
    SpdBtn_OICompEditor->setText(QStringLiteral("CE"));
    SpdBtn_OICompEditor->setToolTip(QStringLiteral("Edit current component"));
    SpdBtn_OICompEditor->setGeometry(70, 23, 28, 20);
    Lbl_ObjsPropCount->SetBounds(104, 26, 60, 16);
    Lbl_ObjsPropCount->SetParent(Pnl_OIObjs);

    kvOI = new TkvOI(&form);
    kvOI->SetName(QStringLiteral("kvOI"));
    kvOI->SetPropKinds(pkProperties | pkReadOnly);
    kvOI->SetComponentRefChildColor(clPurple);
    kvOI->SetNamesColColor(clActiveBorder);
    kvOI->SetValuesColColor(clMoneyGreen);
    TFont font;
    font.SetName(QStringLiteral("Arial"));
    font.SetSize(8);
    font.SetStyle(FontStyleBit(fsBold));
    kvOI->SetFont(&font);
    kvOI->SetHint(QStringLiteral("Object Inspector"));
    // std::max keeps the height from going negative in a small dock. Example: h = 50 gives 50 - 44
    // - 22 = -16, which becomes 0.
    kvOI->SetBounds(0, 44, w, std::max(0, h - 44 - kTabsHeight));
    kvOI->SetAlign(alClient);
    kvOI->SetParent(dock);
    kvOI->SetSplitter(108);
    PppMnu_OI = new TPopupMenu(&form);
    PppMnu_OI->SetName(QStringLiteral("PppMnu_OI"));
    MnItm_EditCurrentComponent = PppMnu_OI->Menu()->addAction(QStringLiteral("Edit current component..."));
    kvOI->SetPopupMenu(PppMnu_OI);
    // The button and the popup item call the same method.
    QObject::connect(SpdBtn_OICompEditor, &QToolButton::clicked, [this] { EditCurrentComponent(); });
    QObject::connect(MnItm_EditCurrentComponent, &QAction::triggered, [this] { EditCurrentComponent(); });
    // A value that does not convert is told in the message window; the old value stays.
    kvOI->OnError = [this](const std::exception& error) { shell_.ShowMsg(etError, ErrorText(error)); };

    TkvOIModel& inspector = kvOI->Inspector();
    inspector.OnGetEditorClass = [](TPersistent*, const TPropInfo* prop, const TkvPropEditorClass*& editor) {
        // The editor is chosen for each property by ProgramEditorClass.
        editor = ProgramEditorClass(prop);
    };
    inspector.OnGetComponent = [this](const QString& name) -> TComponent* {
        // Names are looked up in the current graph's component container; without a graph, nothing
        // is found.
        return graph_ ? graph_->Components().Container()->FindComponent(name) : nullptr;
    };
    inspector.OnGetComponentNames = [this](const TClassInfo* cls, QStringList& names) {
        if (!graph_) return;
        const TkvOIModel& model = kvOI->Inspector();
        std::vector<TPersistent*> inspected;
        // The objects now inspected are collected and passed, with the graph's container, to
        // ComponentNamesOfClass.
        for (int i = 0; i < model.ObjectCount(); ++i) inspected.push_back(model.Objects(i));
        names.append(ComponentNamesOfClass(cls, inspected, {graph_->Components().Container()}, true));
    };
    inspector.OnModified = [this] { InspectorModified(); };
    inspector.OnFilterProp = [this](TPersistent* instance, const TPropInfo* prop, bool& permitted) {
        FilterProp(instance, prop, permitted);
    };
    // String grids are edited as a whole by their columns' editor; the window may be built before
    // the control classes are registered by the program's start.
    RegisterControlsClasses();
    inspector.RegisterPropEditor(TkvXStrGrid::StaticClass()->TypeInfo(), TkvXStrGrid::StaticClass(),
                                 PropEditorClass<TXStrGridColsPropEditor>());
    // Charts, likewise, by the chart editor.
    inspector.RegisterPropEditor(TChart::StaticClass()->TypeInfo(), TChart::StaticClass(),
                                 PropEditorClass<TChartPropEditor>());
    // Each property change is forwarded, for example to the document hook that handles URLs.
    inspector.OnObjModified = [this](TPersistent* instance, const TPropInfo* prop) {
        if (OnObjectChanged) OnObjectChanged(instance, prop);
    };
    QObject::connect(CmboBxEx_OIObjs, &QComboBox::activated, CmboBxEx_OIObjs, [this](int index) {
        kvOI->Guarded([&] { ChooseEntry(index); });
    });
    // Filled at once, while no graph is set.
    FillObjects();
}

TMainInspector::~TMainInspector() = default;

void TMainInspector::SetGraph(TkvCustomGE* graph) {
    graph_ = graph;
    FillObjects();
}

void TMainInspector::FillObjects() {
    // Remembers the object shown before the refill, so it stays chosen if it is still listed.
    const int current = CmboBxEx_OIObjs->currentIndex();
    // The bounds check covers -1 (no item) and an index beyond the entries.
    TComponent* previous = current >= 0 && current < static_cast<int>(entries_.size()) ? entries_[current].Object : nullptr;
    entries_ = OIGraphEntries(graph_, shell_.AppMsg(TAppMsg::Title_GEObjects));
    if (shell_.StateWords().HasAppJobMode(ajmGUIDesigner)) {
        std::vector<TOIObjectEntry> designer = OIDesignerEntries(&shell_.Window(), shell_.AppMsg(TAppMsg::Title_GUIDesignerModeObjects));
        entries_.insert(entries_.end(), designer.begin(), designer.end());
    }
    // The last entry is a heading with no object; choosing it inspects nothing.
    entries_.push_back({OIGroupHeading(shell_.AppMsg(TAppMsg::Title_GEObjectsPackObjects), QStringLiteral("__")), nullptr});
    {
        // filling_ makes ChooseEntry ignore the selector while it is cleared and refilled; the
        // scope guard resets it even if an add throws.
        filling_ = true;
        const auto done = qScopeGuard([this] { filling_ = false; });
        CmboBxEx_OIObjs->clear();
        for (const TOIObjectEntry& entry : entries_) CmboBxEx_OIObjs->addItem(entry.Text);
    }
    int chosen = -1;
    // When there was no previous object the loop stops at once; otherwise the last match wins.
    for (size_t i = 0; i < entries_.size() && previous; ++i)
        if (entries_[i].Object == previous) chosen = static_cast<int>(i);
    // If the earlier object is gone but a graph is set, the second entry is chosen. Without a
    // graph, -1 leaves the selector empty and ChooseEntry inspects nothing.
    if (chosen < 0 && graph_) chosen = 1;
    CmboBxEx_OIObjs->setCurrentIndex(chosen);
    // Called explicitly because QComboBox emits activated only for choices the user makes, not for
    // setCurrentIndex.
    ChooseEntry(chosen);
}

void TMainInspector::FillObjectsLater() {
    // Many additions during a paste lead to one refill, which runs from the event loop later. The
    // timer's context is the selector, so the refill is dropped if the selector goes first.
    if (fillPending_) return;
    fillPending_ = true;
    QTimer::singleShot(0, CmboBxEx_OIObjs, [this] {
        fillPending_ = false;
        FillObjects();
    });
}

void TMainInspector::SelectionChanged() {
    if (!graph_) return;
    // Every selected item goes to the inspector; the selector follows only the first one.
    const TGEItemList& selected = graph_->Selection().Items();
    std::vector<TPersistent*> objects(selected.begin(), selected.end());
    if (!selected.empty()) {
        TComponent* first = selected.front();
        auto found = std::find_if(entries_.begin(), entries_.end(), [first](const TOIObjectEntry& e) { return e.Object == first; });
        if (found == entries_.end()) {
            // An object not in the list is appended to both entries_ and the selector, which keeps
            // them parallel. Its text gets the current count as its index.
            entries_.push_back({OISelectedEntryText(first, static_cast<int>(entries_.size())), first});
            CmboBxEx_OIObjs->addItem(entries_.back().Text);
            found = entries_.end() - 1;
        }
        CmboBxEx_OIObjs->setCurrentIndex(static_cast<int>(found - entries_.begin()));
    }
    // An empty selection clears the inspector.
    InspectObjects(objects);
}

void TMainInspector::GraphChanged(int code, TComponent* object) {
    switch (code) {
    case gecSelectionChanged: SelectionChanged(); break;
    case gecObjectAdded:
    case gecObjectsDeleted:
        // While the graph is pasting, the refill waits for the event loop, so a paste of many
        // objects refills once.
        if (graph_ && graph_->ViewState().InState(gesPasting))
            FillObjectsLater();
        else
            FillObjects();
        break;
    case gecObjectDeleting: {
        const TkvOIModel& inspector = kvOI->Inspector();
        for (int i = 0; i < inspector.ObjectCount(); ++i)
            if (inspector.Objects(i) == object) return InspectObjects({});
        break;
    }
    default: break;
    }
}

bool TMainInspector::PickObject(TComponent* object) {
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [object](const TOIObjectEntry& e) { return e.Object == object; });
    // Returning false leaves the selector and the inspector unchanged.
    if (found == entries_.end()) return false;
    CmboBxEx_OIObjs->setCurrentIndex(static_cast<int>(found - entries_.begin()));
    InspectObjects({object});
    return true;
}

void TMainInspector::ChooseEntry(int index) {
    // Ignores activations raised while FillObjects refills the selector.
    if (filling_) return;
    TComponent* object = index >= 0 && index < static_cast<int>(entries_.size()) ? entries_[index].Object : nullptr;
    InspectObjects(object ? std::vector<TPersistent*>{object} : std::vector<TPersistent*>{});
}

void TMainInspector::InspectObjects(const std::vector<TPersistent*>& objects) {
    TkvOIModel& inspector = kvOI->Inspector();
    // If exactly this one object is already shown, its rows are not cleared and loaded again. Any
    // other case, including several objects, reloads.
    if (objects.size() == 1 && inspector.ObjectCount() == 1 && inspector.Objects(0) == objects.front()) return;
    inspector.Clear();
    inspector.SetObjects(objects);
    ShowObjectInfo();
}

void TMainInspector::FilterProp(TPersistent* instance, const TPropInfo* prop, bool& permitted) const {
    // Graphs and their objects always show every property.
    if (dynamic_cast<TkvCustomGE*>(instance) || dynamic_cast<TkvGEComponent*>(instance)) return;
    // In designer mode, properties listed for the object's class name are hidden; outside that
    // mode, permitted is left as it was.
    if (shell_.StateWords().HasAppJobMode(ajmGUIDesigner) && designerHiddenProps_.Hides(instance->ClassName(), prop->Name))
        permitted = false;
}

void TMainInspector::EditCurrentComponent() {
    kvOI->Guarded([this] { kvOI->Inspector().EditComponent(); });
}

void TMainInspector::ShowObjectInfo() {
    const TkvOIModel& inspector = kvOI->Inspector();
    // The button and the menu item are enabled only when the inspector offers a component editor
    // for the current object.
    const bool componentEditor = inspector.ComponentEditorClass() != nullptr;
    SpdBtn_OICompEditor->setEnabled(componentEditor);
    MnItm_EditCurrentComponent->setEnabled(componentEditor);
    Lbl_ObjsPropCount->SetCaption(QString::number(inspector.RowCount()));
    const auto* graphObject =
        inspector.ObjectCount() > 0 ? dynamic_cast<const TkvGECustomObj*>(inspector.Objects(0)) : nullptr;
    // An id is shown only when the first inspected object is a graph object; otherwise the label
    // is emptied.
    Lbl_OIObjId->SetCaption(graphObject ? QStringLiteral("id=%1").arg(graphObject->Id()) : QString());
}

void TMainInspector::RefreshValuesOf(const TPersistent* object) {
    TkvOIModel& model = kvOI->Inspector();
    // Refreshes only when this object is the single inspected object.
    if (model.ObjectCount() == 1 && model.Objects(0) == object) model.RefreshValues();
}

void TMainInspector::InspectorModified() {
    if (!graph_) return;
    const TkvOIModel& inspector = kvOI->Inspector();
    // Only graph objects or the graph itself count. Edits of other objects, such as designer
    // controls, leave the graph unmodified.
    bool counted = false;
    TGEItemList graphObjects;
    for (int i = 0; i < inspector.ObjectCount(); ++i) {
        TPersistent* object = inspector.Objects(i);
        if (auto* graphObject = dynamic_cast<TkvGECustomObj*>(object)) {
            graphObjects.push_back(graphObject);
            counted = true;
        } else if (dynamic_cast<TkvCustomGE*>(object)) {
            counted = true;
        }
    }
    // Reported before the check below, so listeners also hear about edits that touched no graph
    // object, with an empty list.
    if (OnObjectsModified) OnObjectsModified(graphObjects);
    if (!counted) return;
    // The graph is marked modified, then repainted through its OnRepaint handler if one is set.
    graph_->ViewState().SetModified();
    if (graph_->OnRepaint) graph_->OnRepaint(graph_);
}
