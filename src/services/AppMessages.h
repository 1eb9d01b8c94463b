#pragma once

#include <QString>
#include <QStringList>

class TStrings;

// Positions of the entries of the application's message table, in its sorted order. The names are
// the keys without their leading underscores; AppMessagesTest fails when they drift from the table.
enum class TAppMsg : int {
    Msg_Canceled = 0,
    Msg_Errors = 1,
    Msg_OK = 2,
    Msg_SomeError = 3,
    Msg_UnrecognizedEvent = 4,
    Msg_Warnings = 5,
    Msg_CantWriteToFile = 6,
    Msg_Closing = 7,
    Msg_DontModifyThis = 8,
    Msg_FileIsNotQuendix1_5File = 9,
    Msg_FileLoading = 10,
    Msg_FileNotFound = 11,
    Msg_FileSaveQuestion = 12,
    Msg_FileSaving = 13,
    Msg_FileStructureIsInvalid = 14,
    Msg_GraphSavedToFile = 15,
    Msg_IsNotContainer = 16,
    Msg_NotSavedYet = 17,
    Msg_ObjectAdditionError = 18,
    Msg_ObjectNotFound = 19,
    Msg_OnGUIDesignerMode = 20,
    Msg_OnLocalizerMode = 21,
    Msg_TryingToImportQuendix1_5File = 22,
    Term_Components = 23,
    Term_Desktop = 24,
    Term_Graph = 25,
    Term_Graphs = 26,
    Term_Images = 27,
    Term_Ini = 28,
    Term_Language = 29,
    Term_Links = 30,
    Term_Nodes = 31,
    Term_Objects = 32,
    Term_ObjectsPack = 33,
    Term_Pack = 34,
    Term_Project = 35,
    Term_Theme = 36,
    Title_GEEntitiesPrologFile = 37,
    Title_GEObjects = 38,
    Title_GEObjectsPackObjects = 39,
    Title_GUIDesignerModeObjects = 40,
    Title_LocalizerModeObjects = 41,
    yMsg_STARTSESSION = 42,
    yMsg_STOPSESSION = 43,
};
constexpr int kAppMsgCount = 44;

// The table's built-in lines "key=text", sorted by key ignoring letter case.
const QStringList& DefaultAppMessages();

// The text after the first "=" of the entry at `msg`; empty when it has none or is missing.
QString AppMsg(const TStrings& table, TAppMsg msg);

// A file-step line: the kind term followed by "-" and the path, in the loading or saving message.
QString FileStepText(const TStrings& table, TAppMsg loadingOrSaving, TAppMsg term, const QString& path);
