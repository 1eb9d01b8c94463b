# Precompiled headers: the Qt and standard headers that nearly every file of a target includes.
# velmora_precompile(TARGET [HEADER...]) adds the common set and the target's own extras.
#
# They are on only when no compiler cache is found. With the cache, every cached object would
# hash and restore a header image of over 100 MB: a warm rebuild of the kernel takes 12 s with them
# and under 2 s without, while a cold one gains a fifth at most.
if(CCACHE_PROGRAM)
  set(VELMORA_PCH_DEFAULT OFF)
else()
  set(VELMORA_PCH_DEFAULT ON)
endif()
option(VELMORA_PRECOMPILE_HEADERS "Precompile the common Qt and standard headers" ${VELMORA_PCH_DEFAULT})

set(VELMORA_COMMON_PCH
  <QByteArray> <QHash> <QList> <QString> <QStringList> <QVariant>
  <algorithm> <functional> <memory> <optional> <string> <vector>)

function(velmora_precompile target)
  if(VELMORA_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} PRIVATE ${VELMORA_COMMON_PCH} ${ARGN})
  endif()
endfunction()
