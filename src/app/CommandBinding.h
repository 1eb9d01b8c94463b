#pragma once

#include "app/MainCommandTable.h"

#include <cstdint>

class TMainCommands;

// A command's handler for as long as the binding lives: its end takes the handler back, unless
// another part has bound the command since. Moving hands the handler on. A binding goes before
// the commands it was made by.
class TCommandBinding {
public:
    TCommandBinding() = default;
    TCommandBinding(TCommandBinding&& other) noexcept;
    TCommandBinding& operator=(TCommandBinding&& other) noexcept;
    TCommandBinding(const TCommandBinding&) = delete;
    TCommandBinding& operator=(const TCommandBinding&) = delete;
    ~TCommandBinding();

private:
    friend class TMainCommands;
    TCommandBinding(TMainCommands& commands, TCommandId id, std::uint64_t serial);
    void Release();

    TMainCommands* commands_ = nullptr;
    TCommandId id_{};
    std::uint64_t serial_ = 0;
};
