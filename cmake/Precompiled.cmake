# Precompiled headers: the Qt and standard headers that nearly every file of a target includes.
# velmora_precompile(TARGET [HEADER...]) adds the common set and the target's own extras.
set(VELMORA_COMMON_PCH
  <QByteArray> <QHash> <QList> <QString> <QStringList> <QVariant>
  <algorithm> <functional> <memory> <optional> <string> <vector>)

function(velmora_precompile target)
  target_precompile_headers(${target} PRIVATE ${VELMORA_COMMON_PCH} ${ARGN})
endfunction()
