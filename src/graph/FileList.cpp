#include "FileList.h"

#include "ClassInfo.h"

void RegisterFileListClasses() { RegisterClass<TkvFileList, TStringList>(QStringLiteral("TkvFileList")); }
