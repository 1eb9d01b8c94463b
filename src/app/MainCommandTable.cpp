/*
 * Builds the spec table at compile time from the command list, one spec per entry in list order,
 * so an id's value is its index.
 */
#include "app/MainCommandTable.h"

namespace {

constexpr std::array<TCommandSpec, kCommandCount> kTable = {{
#define VELMORA_COMMAND_SPEC(id, category, caption, shortcut, image, toggle) \
    {TCommandId::id, "Actn_" #id, category, caption, shortcut, image, toggle},
    VELMORA_MAIN_COMMANDS(VELMORA_COMMAND_SPEC)
#undef VELMORA_COMMAND_SPEC
}};

}  // namespace

const std::array<TCommandSpec, kCommandCount>& MainCommandTable() { return kTable; }

// at() throws std::out_of_range for an id outside the table.
QString CommandName(TCommandId id) { return QString::fromLatin1(kTable.at(static_cast<std::size_t>(id)).name); }
