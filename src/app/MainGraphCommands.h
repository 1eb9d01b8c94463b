#pragma once

#include "app/CommandBinding.h"
#include "app/XYOperationDialog.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TGraphArrangeRunner;
class TMainShell;
class TkvGE;

// The main window's commands that act on the graph shown: the graph's job-mode and view
// toggles, the GE functions with the "X:Y operation" dialog, Add Object, Delete, the object and
// background images, printing and picture export. Without a graph they do nothing, and the
// toggles keep their check marks.
class TMainGraphCommands {
public:
    explicit TMainGraphCommands(TMainShell& shell);
    ~TMainGraphCommands();

    // The toggles' check marks follow the job mode of the graph now shown (kept without one).
    void GraphShown(TkvGE* graph);
    // The check marks of the application's own modes follow its job mode.
    void AppJobModeChanged();
    TFrm_DoXYOprtn& XYDialog();
    // Runs the Arrange commands.
    TGraphArrangeRunner& Arranger() { return *arranger_; }

    // Where the user picks files; tests replace them. An empty answer cancels.
    std::function<QString(const QString& title)> OnChoosePicture;
    std::function<QString()> OnChooseExportFile;
    std::function<QString()> OnAskObjectName;

private:
    void BindToggles();
    void BindFunctions();
    void BindEdits();
    // Binds a command that runs on the graph shown.
    void OnGraph(TCommandId command, std::function<void(TkvGE&)> run);
    void OpenXY(TFrm_DoXYOprtn::TMode mode);
    void ApplyXY(TFrm_DoXYOprtn::TMode mode, const QString& x, const QString& y);
    // Asks for a name and shows the object of that name; an unknown name is an error.
    void FindObject(TkvGE& graph);
    void SetObjectImage(TkvGE& graph);
    void SetBackImage(TkvGE& graph);
    void ExportPicture(TkvGE& graph);
    void Print(TkvGE& graph);

    TMainShell& shell_;
    std::unique_ptr<TFrm_DoXYOprtn> xyDialog_;
    std::unique_ptr<TGraphArrangeRunner> arranger_;
    // First to go: no command runs on what has gone.
    std::vector<TCommandBinding> bindings_;
};
