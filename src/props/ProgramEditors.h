#pragma once

#include "props/ObjectEditors.h"
#include "props/ValueEditors.h"

// A file name chosen in a file-open dialog; the file need not exist.
class TKVELFileNamePropEditor : public TkvStringPropEditor {
public:
    static constexpr const char* kClassName = "TKVELFileNamePropEditor";
    using TkvStringPropEditor::TkvStringPropEditor;
    TkvPropAttrs GetAttributes() const override { return paDialog; }
    void Edit() override;
};

// A shell command "open <file>" whose file is chosen in a file-open dialog.
class TKVELExecURLCmdPropEditor : public TkvStringPropEditor {
public:
    static constexpr const char* kClassName = "TKVELExecURLCmdPropEditor";
    using TkvStringPropEditor::TkvStringPropEditor;
    TkvPropAttrs GetAttributes() const override { return paDialog; }
    void Edit() override;
};

// A picture file chosen in a picture-open dialog with a preview.
class TKVELImageFileNamePropEditor : public TkvStringPropEditor {
public:
    static constexpr const char* kClassName = "TKVELImageFileNamePropEditor";
    using TkvStringPropEditor::TkvStringPropEditor;
    TkvPropAttrs GetAttributes() const override { return paDialog; }
    void Edit() override;
};

// An image list. Its editor form is not part of the program yet, so the value is shown and the
// list expands, but it offers no dialog.
class TKVELImgLstPropEditor : public TkvClassPropEditor {
public:
    static constexpr const char* kClassName = "TKVELImgLstPropEditor";
    using TkvClassPropEditor::TkvClassPropEditor;
};

// A string grid's columns, edited in place in the "Column properties" dialog, whose editor choice
// offers every cell editor the designer names. As the component editor of a grid it works on the
// grid's own columns.
class TXStrGridColsPropEditor : public TkvClassPropEditor {
public:
    static constexpr const char* kClassName = "TXStrGridColsPropEditor";
    using TkvClassPropEditor::TkvClassPropEditor;
    TkvPropAttrs GetAttributes() const override { return paDialog | paMultiSelect | paReadOnly; }
    void Edit() override;
};

// A chart, edited in place in the "TChart Editor" dialog: from its axis properties, or as the
// component editor of a chart.
class TChartPropEditor : public TkvClassPropEditor {
public:
    static constexpr const char* kClassName = "TChartPropEditor";
    using TkvClassPropEditor::TkvClassPropEditor;
    TkvPropAttrs GetAttributes() const override { return paDialog | paMultiSelect | paReadOnly; }
    void Edit() override;
};

// The program's own editor of a property by its type's kind and name (image lists, grid columns,
// chart axes, file names, shell commands, picture files); nullptr leaves the standard choice.
const TkvPropEditorClass* ProgramEditorClass(const TPropInfo* prop);

// The folder a file dialog opens in when the current text names none.
QString& DefaultFileDialogFolder();
