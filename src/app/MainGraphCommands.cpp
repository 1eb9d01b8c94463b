/*
 * Binds the main window's graph commands to the graph currently shown: job-mode toggles, graph
 * functions, edits, the XY dialog, images, export and printing. Each graph routine is bound
 * through OnGraph, so it runs only while the shell has a current graph and does nothing otherwise.
 * The marks of the graph toggles follow the shown graph through GraphShown; those of the
 * application toggles follow the application's modes through AppJobModeChanged. File, name and
 * picture choices go through callbacks set in the constructor, and the XY dialog is made on first
 * use and hands its values to ApplyXY.
 */
#include "app/MainGraphCommands.h"

#include "app/AppStateWords.h"
#include "app/GraphArrangeRunner.h"
#include "app/MainCommands.h"
#include "app/MainShell.h"
#include "controls/Form.h"
#include "app/NotThemedModule.h"
#include "app/PaintPanel.h"
#include "controls/Action.h"
#include "controls/FileDialogs.h"
#include "graph/Graph.h"
#include "graph/GraphFunctions.h"
#include "graph/GraphEvents.h"
#include "graph/GraphObject.h"
#include "graph/GraphPicture.h"
#include "graph/HitTest.h"
#include "kernel/Exceptions.h"
#include "kernel/StoredPaths.h"
#include "kernel/WholeFile.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace {

// One graph-bound toggle: the command, the graph job-mode bit it switches, and whether the graph
// must be repainted afterwards. The view and scaling bits need a repaint; the design and
// grid-snapping bits do not.
struct TJobModeToggle {
    TCommandId command;
    TGEJobModeEnm bit;
    bool repaints;
};

// The graph-bound toggles and the job-mode bit each one switches.
const TJobModeToggle kGraphToggles[] = {
    {TCommandId::JMGEDesign, gejmDesignMode, false},
    {TCommandId::JMAdjstToGrd, gejmAdjustObjInsrtnToGrid, false},
    {TCommandId::JMScaleObjCaps, gejmScaleObjectCaption, true},
    {TCommandId::JMScaleObjsCapsImgs, gejmScaleObjectsCaptionsImages, true},
    {TCommandId::JMScaleObjsImgs, gejmScaleObjectImage, true},
    {TCommandId::GEViewGrid, gejmViewGrid, true},
    {TCommandId::GEViewBackImage, gejmViewBackImage, true},
    {TCommandId::GEViewObjsCapsImgs, gejmViewObjectsImages, true},
    {TCommandId::GEViewLinks, gejmViewLinks, true},
    {TCommandId::GEViewObjsCaps, gejmViewObjectsCaptions, true},
};

// The application-wide toggles and the application job mode that each one sets or clears through
// the state words.
const struct {
    TCommandId command;
    TAppJobModeEnm mode;
} kAppToggles[] = {
    {TCommandId::JMGUIDesigner, ajmGUIDesigner},
    {TCommandId::JMLocalizer, ajmLocalizer},
    {TCommandId::JMAutoloadTheme, ajmAutoloadTheme},
};

// Example: an error whose text is empty or only spaces gives "Nothing pasted: the clipboard's
// content cannot be read", so the line always carries a reason.
QString PasteErrorText(const std::exception& error) {
    const QString reason = ErrorText(error).trimmed();
    return QStringLiteral("Nothing pasted: %1")
        .arg(reason.isEmpty() ? QStringLiteral("the clipboard's content cannot be read") : reason);
}

// The filter of the export save dialog. ExportPicture then takes the format from the chosen file
// name through PictureFormatOf.
QString PictureFilter() { return QStringLiteral("PNG image (*.png);;SVG drawing (*.svg);;PDF page (*.pdf)"); }

}  // namespace

TMainGraphCommands::TMainGraphCommands(TMainShell& shell) : shell_(shell) {
    // Uses the shared open-picture dialog. An empty string means no choice, and it comes back when
    // the module or its dialog does not exist or the dialog is cancelled.
    OnChoosePicture = [](const QString& title) {
        TdmNotThemed_* module = TdmNotThemed_::Instance();
        if (!module || !module->OpnPctrDlg_G) return QString();
        TOpenPictureDialog& dialog = *module->OpnPctrDlg_G;
        dialog.SetTitle(title);
        return dialog.Execute() ? dialog.FileName() : QString();
    };
    OnAskObjectName = [this] {
        return QInputDialog::getText(&shell_.Window(), QStringLiteral("Find an Object"), QStringLiteral("Name:"));
    };
    OnChooseExportFile = [this] {
        return QFileDialog::getSaveFileName(&shell_.Window(), QStringLiteral("Export Picture"), QString(), PictureFilter());
    };
    // Arrangement errors are shown in the message window as errors.
    arranger_ = std::make_unique<TGraphArrangeRunner>(&shell_.Window());
    arranger_->OnError = [this](const QString& error) { shell_.ShowMsg(etError, error); };
    // Toggles are bound first. BindToggles ends by syncing the application toggles' marks, which
    // reads the shell's state words.
    BindToggles();
    BindFunctions();
    BindEdits();
}

TMainGraphCommands::~TMainGraphCommands() = default;

// Wraps a routine so that it runs on the current graph; with no current graph the command does
// nothing. The binding is kept in bindings_.
void TMainGraphCommands::OnGraph(TCommandId command, std::function<void(TkvGE&)> run) {
    bindings_.push_back(shell_.Commands().Bind(command, [this, run = std::move(run)] {
        if (TkvGE* graph = shell_.CurrentGraph()) run(*graph);
    }));
}

void TMainGraphCommands::BindToggles() {
    TMainCommands& commands = shell_.Commands();
    for (const TJobModeToggle& toggle : kGraphToggles) {
        TAction& action = commands.Action(toggle.command);
        bindings_.push_back(commands.Bind(toggle.command, [this, &action, toggle] {
            TkvGE* graph = shell_.CurrentGraph();
            // The check mark flipped already; without a graph it goes back.
            if (!graph) {
                action.SetChecked(!action.Checked());
                return;
            }
            // Example: a checked grid toggle adds its bit to the graph's job mode, and an
            // unchecked one masks it out; the other bits stay as they are.
            const TGEJobModesSet bit = JobModeBit(toggle.bit);
            graph->SetJobMode(action.Checked() ? graph->JobMode() | bit : graph->JobMode() & ~bit);
            if (toggle.repaints) graph->Repaint();
        }));
    }
    // Application toggles set or clear their mode through the shell's state words, depending on
    // the action's check state.
    for (const auto& toggle : kAppToggles) {
        TAction& action = commands.Action(toggle.command);
        bindings_.push_back(commands.Bind(toggle.command, [this, &action, mode = toggle.mode] {
            if (action.Checked())
                shell_.StateWords().SetAppJobMode(AppJobModeBit(mode));
            else
                shell_.StateWords().ClearAppJobMode(AppJobModeBit(mode));
        }));
    }
    // With no graph, GraphShown leaves the marks as they are, while AppJobModeChanged sets the
    // application toggles from the current modes.
    GraphShown(nullptr);
    AppJobModeChanged();
}

// Sets each graph toggle's mark from the shown graph's job mode. With no graph the marks keep
// their last state.
void TMainGraphCommands::GraphShown(TkvGE* graph) {
    if (!graph) return;
    for (const TJobModeToggle& toggle : kGraphToggles)
        shell_.Commands().Action(toggle.command).SetChecked(graph->ViewState().HasJobMode(toggle.bit));
}

void TMainGraphCommands::AppJobModeChanged() {
    for (const auto& toggle : kAppToggles)
        shell_.Commands().Action(toggle.command).SetChecked(shell_.StateWords().HasAppJobMode(toggle.mode));
}

void TMainGraphCommands::BindFunctions() {
    OnGraph(TCommandId::GERecalcCoordinateOriginToZero, [](TkvGE& graph) { graph.MoveOriginTo(0, 0); });
    OnGraph(TCommandId::GEWindowToZero, [](TkvGE& graph) { graph.SetWindow(0, 0); });
    OnGraph(TCommandId::GEAdjustToGrid, [](TkvGE& graph) {
        graph.AdjustToGrid();
        graph.Repaint();
    });
    OnGraph(TCommandId::GEScaleToUnity, [](TkvGE& graph) {
        graph.ScaleToUnity();
        graph.Repaint();
    });
    OnGraph(TCommandId::GEInvertAllLinks, [](TkvGE& graph) {
        graph.InvertAllLinks();
        graph.Repaint();
    });
    OnGraph(TCommandId::GEInvertNodeLinks, [](TkvGE& graph) { InvertLinksOfNodeUnderPointer(graph); });
    OnGraph(TCommandId::GEDelNodeLinks, [](TkvGE& graph) { DeleteFocusedNodeLinks(graph); });
    OnGraph(TCommandId::GEDelLinkKnee, [](TkvGE& graph) { DeleteFocusedLinkKnee(graph); });
    OnGraph(TCommandId::GESelectAllNodes, [](TkvGE& graph) { SelectAllNodes(graph); });
    OnGraph(TCommandId::GESelectAllLinks, [](TkvGE& graph) { SelectAllLinks(graph); });
    OnGraph(TCommandId::GESelectAllGObjs, [](TkvGE& graph) { SelectAllDrawnObjects(graph); });
    OnGraph(TCommandId::GESelectAll, [](TkvGE& graph) { SelectAll(graph); });
    OnGraph(TCommandId::GEFindObject, [this](TkvGE& graph) { FindObject(graph); });
    OnGraph(TCommandId::GERecalcObjsIds, [](TkvGE& graph) {
        graph.RecalcObjectsIds();
        graph.Repaint();
    });
    OnGraph(TCommandId::GESetImgsNamesByImgsIndexes, [](TkvGE& graph) { SetImagesNamesByIndexes(graph); });
    // These commands only open the XY dialog. The values are applied later, to whatever graph is
    // current at that time.
    OnGraph(TCommandId::GEWindowToXY, [this](TkvGE&) { OpenXY(TFrm_DoXYOprtn::xyWindowTo); });
    OnGraph(TCommandId::GESetXYScaleTo, [this](TkvGE&) { OpenXY(TFrm_DoXYOprtn::xySetScale); });
    OnGraph(TCommandId::GERecalcScaleTo, [this](TkvGE&) { OpenXY(TFrm_DoXYOprtn::xyRecalcScale); });
    OnGraph(TCommandId::GEArrangeLayered, [this](TkvGE& graph) { arranger_->Start(graph, TLayoutEngine::Dot); });
    OnGraph(TCommandId::GEArrangeForceDirected, [this](TkvGE& graph) {
        // The force-directed engine is chosen from the graph's node count.
        arranger_->Start(graph, ForceDirectedEngine(graph.NodesCount()));
    });
    OnGraph(TCommandId::GEArrangeCircular, [this](TkvGE& graph) { arranger_->Start(graph, TLayoutEngine::Circo); });
    OnGraph(TCommandId::GEArrangeRadial, [this](TkvGE& graph) { arranger_->Start(graph, TLayoutEngine::Twopi); });
    OnGraph(TCommandId::ChangeObjsFontSize, [this](TkvGE&) { OpenXY(TFrm_DoXYOprtn::xyFontSize); });
}

void TMainGraphCommands::BindEdits() {
    OnGraph(TCommandId::GEAddObj, [](TkvGE& graph) {
        // As a double click at the last pointer position: a node, unless an object is there.
        const QPoint at(graph.MouseX(), graph.MouseY());
        // The hit test works in graph coordinates, so the window offset is added to the pointer.
        // The node is added at the pointer position as it is given.
        if (ObjectAt(graph, at + QPoint(graph.WinX(), graph.WinY())).object) return;
        graph.AddNode(at.x(), at.y(), nullptr, -1);
        graph.Repaint();
    });
    OnGraph(TCommandId::GEDelete, [this](TkvGE& graph) {
        // Only for the view: another control with the focus keeps the key for itself.
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus != &shell_.View()) return;
        // The focused object is deleted first, then the selected list.
        if (TComponent* focused = graph.Selection().Focused()) graph.DeleteObject(focused);
        graph.DeleteList(graph.Selection().Items());
        graph.Repaint();
    });
    OnGraph(TCommandId::Copy, [this](TkvGE& graph) {
        // Only the view's copy: another control with the focus copies its own way.
        if (QApplication::focusWidget() == &shell_.View()) graph.CopyToClipboard();
    });
    OnGraph(TCommandId::Cut, [](TkvGE& graph) { graph.CutToClipboard(); });
    // When the clipboard holds no objects, the documents paste a file name it names. A paste
    // that fails says so itself: the handler of unexpected errors would show a line without text.
    OnGraph(TCommandId::Paste, [this](TkvGE& graph) {
        try {
            if (!graph.PasteFromClipboard()) graph.Change(gecPasteRequest);
        } catch (const std::exception& error) {
            shell_.ShowMsg(etError, PasteErrorText(error));
        }
    });
    OnGraph(TCommandId::GEObjectImage, [this](TkvGE& graph) { SetObjectImage(graph); });
    OnGraph(TCommandId::GESetBackImage, [this](TkvGE& graph) { SetBackImage(graph); });
    OnGraph(TCommandId::ExportPicture, [this](TkvGE& graph) { ExportPicture(graph); });
    OnGraph(TCommandId::Print, [this](TkvGE& graph) { Print(graph); });
}

// Created on first use with the main window as parent. Its apply callback routes the entered
// values into ApplyXY.
TFrm_DoXYOprtn& TMainGraphCommands::XYDialog() {
    if (!xyDialog_) {
        xyDialog_ = std::make_unique<TFrm_DoXYOprtn>(&shell_.Window());
        xyDialog_->OnApply = [this](TFrm_DoXYOprtn::TMode mode, const QString& x, const QString& y) {
            ApplyXY(mode, x, y);
        };
    }
    return *xyDialog_;
}

void TMainGraphCommands::OpenXY(TFrm_DoXYOprtn::TMode mode) {
    XYDialog().Open(mode, shell_.View().mapToGlobal(QPoint(0, 0)));
}

// Applies the dialog's values to the graph that is current at apply time, and does nothing when
// there is none.
void TMainGraphCommands::ApplyXY(TFrm_DoXYOprtn::TMode mode, const QString& x, const QString& y) {
    TkvGE* graph = shell_.CurrentGraph();
    if (!graph) return;
    switch (mode) {
        case TFrm_DoXYOprtn::xyWindowTo:
            graph->SetWindow(XYFieldInt(QStringLiteral("X"), x), XYFieldInt(QStringLiteral("Y"), y));
            break;
        case TFrm_DoXYOprtn::xySetScale: {
            // X is converted first, but the graph receives Y before X in its argument order.
            const double scaleX = XYFieldReal(QStringLiteral("X"), x);
            graph->SetScale(XYFieldReal(QStringLiteral("Y"), y), scaleX);
            graph->Repaint();
            break;
        }
        case TFrm_DoXYOprtn::xyRecalcScale: {
            const double scaleX = XYFieldReal(QStringLiteral("X"), x);
            graph->RecalcScale(XYFieldReal(QStringLiteral("Y"), y), scaleX);
            graph->Repaint();
            break;
        }
        case TFrm_DoXYOprtn::xyFontSize: {
            // For the font size, the first field holds the old size and the second the new one.
            const int oldSize = XYFieldInt(QStringLiteral("Old"), x);
            ChangeObjectsFontSize(*graph, oldSize, XYFieldInt(QStringLiteral("New"), y));
            break;
        }
    }
}

void TMainGraphCommands::FindObject(TkvGE& graph) {
    // Empty or blank input cancels the search. A name the graph does not have raises an exception
    // with that name.
    const QString name = OnAskObjectName().trimmed();
    if (name.isEmpty()) return;
    if (!ShowObjectNamed(graph, name, shell_.View().Offscreen().size()))
        throw Exception(QStringLiteral("The graph has no object named \"%1\"").arg(name));
}

void TMainGraphCommands::SetObjectImage(TkvGE& graph) {
    // The targets are the selected graph objects. When none is selected, the target is the object
    // under the pointer, found in graph coordinates.
    std::vector<TkvGECustomObj*> targets;
    for (TComponent* item : graph.Selection().Items())
        if (auto* object = dynamic_cast<TkvGECustomObj*>(item)) targets.push_back(object);
    if (targets.empty()) {
        const QPoint at(graph.WinX() + graph.MouseX(), graph.WinY() + graph.MouseY());
        if (TkvGECustomObj* object = ObjectAt(graph, at).object) targets.push_back(object);
    }
    if (targets.empty()) return;
    // The picture is asked for only when there is a target, and cancelling the dialog changes
    // nothing.
    const QString file = OnChoosePicture(QStringLiteral("Set Object Image"));
    if (file.isEmpty()) return;
    for (TkvGECustomObj* object : targets) object->SetCaptionImageURL(file);
    graph.Repaint();
}

void TMainGraphCommands::SetBackImage(TkvGE& graph) {
    const QString file = OnChoosePicture(QStringLiteral("Set Background Image"));
    if (file.isEmpty()) return;
    // The path is stored relative to the project folder. The background is then prepared for the
    // view's offscreen size before repainting.
    graph.SetBackImageURL(MakeProjectRelative(shell_.ProjectFolder(), file));
    graph.PrepareBackground(shell_.View().Offscreen().size());
    graph.Repaint();
}

void TMainGraphCommands::ExportPicture(TkvGE& graph) {
    const QString file = OnChooseExportFile();
    if (file.isEmpty()) return;
    // The format follows the chosen file name, and the picture covers the frame that
    // GraphPictureFrame computes for the graph.
    const TGEPictureFormat format = PictureFormatOf(file);
    WriteWholeFile(file, GraphPictureBytes(graph, GraphPictureFrame(graph), format));
}

void TMainGraphCommands::Print(TkvGE& graph) {
    QPrinter printer;
    QPrintDialog dialog(&printer, &shell_.Window());
    if (dialog.exec() != QDialog::Accepted) return;
    const TGEPictureFrame frame = GraphPictureFrame(graph);
    // The printer's resolution is set to the picture's pixels per inch, so the page viewport is
    // measured in the same pixels as the frame.
    printer.setResolution(kGEPicturePixelsPerInch);
    QPainter painter(&printer);
    // The picture keeps its proportions and is shrunk to the page when it is larger, never enlarged.
    const QRect page = painter.viewport();
    // Example: a 2000 by 1000 picture on a 1000 by 1400 viewport gets min(1, 0.5, 1.4) = 0.5. A
    // 500 by 400 picture gets 1 and is printed at its own size.
    const double scale = std::min({1.0, double(page.width()) / frame.size.width(), double(page.height()) / frame.size.height()});
    painter.scale(scale, scale);
    PaintGraphPicture(graph, frame, painter);
}
