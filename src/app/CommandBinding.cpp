/*
 * Ties a command's handler to this object's lifetime: the destructor and move assignment call
 * Release, which unbinds the id with the serial kept from binding and then drops the pointer, so
 * each binding unbinds at most once.
 */
#include "app/CommandBinding.h"

#include "app/MainCommands.h"

#include <utility>

TCommandBinding::TCommandBinding(TMainCommands& commands, TCommandId id, std::uint64_t serial)
    : commands_(&commands), id_(id), serial_(serial) {}

TCommandBinding::TCommandBinding(TCommandBinding&& other) noexcept
    : commands_(std::exchange(other.commands_, nullptr)), id_(other.id_), serial_(other.serial_) {}

TCommandBinding& TCommandBinding::operator=(TCommandBinding&& other) noexcept {
    if (this != &other) {
        Release();
        // The moved-from binding is left with a null pointer, so its own destructor unbinds
        // nothing.
        commands_ = std::exchange(other.commands_, nullptr);
        id_ = other.id_;
        serial_ = other.serial_;
    }
    return *this;
}

TCommandBinding::~TCommandBinding() { Release(); }

void TCommandBinding::Release() {
    if (commands_) commands_->Unbind(id_, serial_);
    commands_ = nullptr;
}
