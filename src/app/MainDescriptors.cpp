/*
 * Keeps the property descriptors the object inspector reads, a rich hint box under its rows, and
 * an editor for both. The constructor hands the hint edit and the descriptors to the inspector and
 * binds the PropsDescrsEdtr command, and the destructor takes the descriptors back. The editor is
 * made on first use and kept.
 */
#include "app/MainDescriptors.h"

#include "app/MainCommands.h"
#include "app/MainShell.h"
#include "app/PropsDescrsEditor.h"
#include "controls/Form.h"
#include "props/ObjectInspector.h"
#include "props/RichHintEdit.h"

TMainDescriptors::TMainDescriptors(TMainShell& shell, TkvOI& inspector)
    : shell_(shell), inspector_(inspector), hint_(new TkvRichHint(&shell.Window())) {
    hint_->SetName(QStringLiteral("kvRchHnt_ForOIProps"));
    TkvRichHintEdit* edit = hint_->RichHintEdit();
    edit->SetName(QStringLiteral("kvRichHintEdit1"));
    // Or-ing in rheoConstSize keeps the options already set.
    edit->SetaOptions(edit->aOptions() | RichHintOption(rheoConstSize));
    edit->SetWordWrap(true);
    edit->SetBounds(0, 0, 366, 64);
    inspector_.SetRichHintEdit(edit);
    inspector_.Inspector().SetPropsDescrs(&descriptors_);
    // The binding lives as long as this object, so the command stops reaching OpenEditor once the
    // object is gone.
    editorCommand_ = shell_.Commands().Bind(TCommandId::PropsDescrsEdtr, [this] { OpenEditor(); });
}

// The inspector drops its pointer to descriptors_ before that member is destroyed.
TMainDescriptors::~TMainDescriptors() { inspector_.Inspector().ReleasePropsDescrs(); }

void TMainDescriptors::Load(const QString& fileName) {
    descriptors_.LoadFromFile(fileName);
    // Recorded only after LoadFromFile returns, so a load that throws keeps the previous name.
    fileName_ = fileName;
    inspector_.Inspector().RefreshValues();
}

void TMainDescriptors::OpenEditor() {
    // Made once; later calls only bring the same editor to the front.
    if (!editor_) {
        editor_ = std::make_unique<TFrm_CPNEdt>(descriptors_, &shell_.Window());
        editor_->OnError = [this](const std::exception& error) { shell_.ShowMsg(etError, ErrorText(error)); };
        editor_->SaveFileName = [this] { return fileName_; };
    }
    editor_->show();
    editor_->raise();
    editor_->activateWindow();
}
