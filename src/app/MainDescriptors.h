#pragma once

#include "app/CommandBinding.h"
#include "props/PropsDescrs.h"

#include <QString>

#include <memory>

class TFrm_CPNEdt;
class TMainShell;
class TkvOI;
class TkvRichHint;

// The main window's property descriptors: what the inspector shows of each class's properties,
// the hint box under the inspector's rows, and the editor of both.
class TMainDescriptors {
public:
    TMainDescriptors(TMainShell& shell, TkvOI& inspector);
    ~TMainDescriptors();

    TkvPropsDescrs& Descriptors() { return descriptors_; }
    TkvRichHint& RichHint() const { return *hint_; }
    // Reads the descriptors file when it exists (replacing what was read before) and shows the
    // inspector anew; a file that is not a descriptor file raises and changes nothing.
    void Load(const QString& fileName);
    // The file Load read last, where the editor saves.
    QString FileName() const { return fileName_; }
    // Shows the editor, made the first time.
    void OpenEditor();
    TFrm_CPNEdt* Editor() const { return editor_.get(); }

private:
    TMainShell& shell_;
    TkvOI& inspector_;
    TkvPropsDescrs descriptors_;
    TkvRichHint* hint_;
    QString fileName_;
    std::unique_ptr<TFrm_CPNEdt> editor_;
    TCommandBinding editorCommand_;
};
