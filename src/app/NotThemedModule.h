#pragma once

#include "controls/DataModule.h"
#include "kernel/ComponentRef.h"
#include "kernel/XmlDocument.h"

#include <QString>

class TkvEventLog;
class TkvImageList;
class TOpenDialog;
class TOpenPictureDialog;
class TSaveDialog;

// The data module with what the shell's windows share and themes leave alone: dialogs, the
// shared XML document, image lists and the event log.
class TdmNotThemed_ : public TDataModule {
    VELMORA_CLASS(TdmNotThemed_)
public:
    explicit TdmNotThemed_(TComponent* owner = nullptr);
    ~TdmNotThemed_() override;

    // The module of the run: the first one created that still exists; nullptr when there is none.
    static TdmNotThemed_* Instance();

    // The document every XML reader and writer of the shell uses, one file at a time.
    TXmlDocument XMLDoc_G;
    TOpenDialog* OpnDlg_G = nullptr;
    TSaveDialog* SvDlg_G = nullptr;
    TOpenPictureDialog* OpnPctrDlg_G = nullptr;
    // The small (9 x 9) images of the images pack, after the picture of hidden picture boxes.
    TkvImageList* ImgLst_IPBox_NS = nullptr;
    // The desktop's file icons, 32 x 32 and 16 x 16, that graph objects show for their URLs.
    TkvImageList* ImgLst_OSIcons_Large = nullptr;
    TkvImageList* ImgLst_OSIcons_Small = nullptr;
    // The application's event log; start-up names its file (EventLogFileName) and opens it.
    TComponentRef<TkvEventLog> kvEvntLg_Log;

    // Sets where a dialog opens: the path itself when it ends with a separator, else its folder;
    // the application folder for an empty path.
    void PointDialogAt(TOpenDialog& dialog, const QString& path) const;
    // Shows the open dialog; answers whether a file was chosen. The dialog opens next time in
    // the chosen file's folder, or where the user navigated to.
    bool RunOpenDialog();
};

// The event log's file: the program file's name without its extension, with ".log", in the
// folder.
QString EventLogFileName(const QString& folder);

void RegisterNotThemedModuleClass();
