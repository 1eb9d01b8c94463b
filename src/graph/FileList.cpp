/*
 * Registers TkvFileList with the class registry under its name, as a descendant of TStringList.
 */
#include "graph/FileList.h"

#include "kernel/ClassInfo.h"

void RegisterFileListClasses() { RegisterClass<TkvFileList, TStringList>(QStringLiteral("TkvFileList")); }
