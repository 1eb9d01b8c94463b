#pragma once

#include "kernel/FreeLink.h"

// A guarded reference to a component: it reads nullptr once the component is freed, so a field
// that refers to another component never dangles. Copies refer to (and watch) the same component;
// a move leaves the source empty. Reading works with T only declared; assigning needs T complete.
template <class T>
class TComponentRef final : private TFreeLink {
public:
    TComponentRef() = default;
    TComponentRef(T* component) { Set(component); }
    TComponentRef(const TComponentRef& other) : TFreeLink() { Set(other.ptr_); }
    TComponentRef(TComponentRef&& other) noexcept : TFreeLink() {
        Set(other.ptr_);
        other.Set(nullptr);
    }
    ~TComponentRef() = default;

    TComponentRef& operator=(const TComponentRef& other) {
        Set(other.ptr_);
        return *this;
    }
    TComponentRef& operator=(TComponentRef&& other) noexcept {
        if (this != &other) {
            Set(other.ptr_);
            other.Set(nullptr);
        }
        return *this;
    }
    TComponentRef& operator=(T* component) {
        Set(component);
        return *this;
    }

    T* Get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    operator T*() const { return ptr_; }

private:
    void Set(T* component) {
        ptr_ = component;
        Watch(component);
    }
    void Freed(TComponent*) override { ptr_ = nullptr; }

    T* ptr_ = nullptr;
};
