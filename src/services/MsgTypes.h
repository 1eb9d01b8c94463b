#pragma once

#include <QtGlobal>

// Kinds of messages shared by the message window and the event log.
enum TMsgTypeEnm : int {
    etProcessBegin = 0,
    etProcessEnd,
    etProcess,
    etInfo,
    etWarning,
    etError,
    etDebug,
    etOther,
};
constexpr int kMsgTypeCount = 8;

using TMsgsTypesSet = quint32;  // bit i = kind i
constexpr TMsgsTypesSet MsgTypeBit(TMsgTypeEnm kind) { return 1u << kind; }

class TTypeInfo;
const TTypeInfo* MsgTypeEnmType();
const TTypeInfo* MsgsTypesSetType();
