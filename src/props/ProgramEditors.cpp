/*
 * Picks the program's own editors for certain property types and runs their dialogs.
 * ProgramEditorClass chooses an editor class from the type's kind and name. The file-name editors
 * pick a file and store its path as text. The grid-column and chart editors change an object in
 * place and then report the change through ObjModified and Modified.
 */
#include "props/ProgramEditors.h"

#include "controls/Chart.h"
#include "controls/StrGrid.h"
#include "controls/StrGridColumns.h"
#include "controls/StrGridEditors.h"
#include "graph/ImageList.h"
#include "kernel/ClassInfo.h"
#include "kernel/TypeInfo.h"
#include "props/PropDialogs.h"

#include <QFileInfo>

namespace {

const QString kOpenVerb = QStringLiteral("open");

}  // namespace

const TkvPropEditorClass* ProgramEditorClass(const TPropInfo* prop) {
    const TTypeInfo* type = prop->PropType;
    // Class types are matched by class name in any letter case. An unmatched class type returns
    // nullptr without checking the string types.
    if (type->Kind == TTypeKind::tkClass) {
        if (type->Name.compare(TkvImageList::StaticClass()->Name(), Qt::CaseInsensitive) == 0)
            return PropEditorClass<TKVELImgLstPropEditor>();
        if (type->Name.compare(TXStringColumns::StaticClass()->Name(), Qt::CaseInsensitive) == 0)
            return PropEditorClass<TXStrGridColsPropEditor>();
        if (type->Name.compare(TChartAxis::StaticClass()->Name(), Qt::CaseInsensitive) == 0)
            return PropEditorClass<TChartPropEditor>();
        return nullptr;
    }
    // Only long-string types go further, and their names are compared exactly.
    if (type->Kind != TTypeKind::tkLString) return nullptr;
    if (type->Name == Types::FileName()->Name) return PropEditorClass<TKVELFileNamePropEditor>();
    if (type->Name == Types::ExecURLCmd()->Name) return PropEditorClass<TKVELExecURLCmdPropEditor>();
    if (type->Name == Types::ImageFileName()->Name) return PropEditorClass<TKVELImageFileNamePropEditor>();
    return nullptr;
}

QString& DefaultFileDialogFolder() {
    // One folder is shared by the whole program; it stays empty until a caller assigns it through
    // the returned reference.
    static QString folder;
    return folder;
}

void TKVELFileNamePropEditor::Edit() {
    QString fileName = GetStrValue();
    // The dialog starts in the folder of the current name. If it is cancelled, the value is kept.
    if (PropDialogs().PickFile(fileName, QString(), QFileInfo(fileName).path(), false)) SetStrValue(fileName);
}

void TKVELExecURLCmdPropEditor::Edit() {
    QString rest = GetStrValue();
    // A leading "open" is removed and the rest is trimmed, so "open /docs/a.txt" offers "a.txt" in
    // "/docs". With no path left, the dialog opens in the shared default folder.
    if (rest.startsWith(kOpenVerb)) rest = rest.mid(kOpenVerb.size());
    QString fileName = QFileInfo(rest.trimmed()).fileName();
    const QString folder = rest.trimmed().isEmpty() ? DefaultFileDialogFolder() : QFileInfo(rest.trimmed()).path();
    if (PropDialogs().PickFile(fileName, QStringLiteral("Any file (*)"), folder, false))
        SetStrValue(kOpenVerb + QLatin1Char(' ') + fileName);
}

void TKVELImageFileNamePropEditor::Edit() {
    QString fileName = GetStrValue();
    if (PropDialogs().PickFile(fileName, QStringLiteral("Pictures (*.bmp *.ico *.png *.jpg *.jpeg);;Any file (*)"),
                               QFileInfo(fileName).path(), true))
        SetStrValue(fileName);
}

void TXStrGridColsPropEditor::Edit() {
    // As a property editor it edits the object held in the property. With no property, it edits
    // the component itself, and a grid gives up its columns.
    TPersistent* edited = Prop(0) ? GetObjValue() : Instance(0);
    auto* columns = dynamic_cast<TXStringColumns*>(edited);
    if (const auto* grid = dynamic_cast<const TkvXStrGrid*>(edited)) columns = grid->Columns();
    if (!columns) return;
    QStringList names;
    if (GetComponentNames) GetComponentNames(TCellEditor::StaticClass(), names);
    std::vector<TComponent*> cellEditors;
    // Only names that GetComponent resolves to a component are passed on. Without
    // GetComponentNames the list stays empty.
    for (const QString& name : names)
        if (TComponent* component = GetComponent ? GetComponent(name) : nullptr) cellEditors.push_back(component);
    PropDialogs().EditColumns(*columns, cellEditors);
    // The change is reported once the dialog closes, with no check of whether anything changed.
    if (ObjModified && Prop(0)) ObjModified(Instance(0), Prop(0));
    if (Modified) Modified();
}

void TChartPropEditor::Edit() {
    // The editor acts only when the first object is a chart; otherwise it does nothing.
    auto* chart = dynamic_cast<TChart*>(Instance(0));
    if (!chart) return;
    PropDialogs().EditChart(*chart);
    if (ObjModified && Prop(0)) ObjModified(Instance(0), Prop(0));
    if (Modified) Modified();
}
