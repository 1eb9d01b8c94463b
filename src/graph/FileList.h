#pragma once

#include "kernel/Strings.h"

// A list of file names, one per line, in the order given.
class TkvFileList : public TStringList {
    VELMORA_CLASS(TkvFileList)
public:
    TkvFileList() = default;
};

void RegisterFileListClasses();
