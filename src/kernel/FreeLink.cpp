/*
 * Keeps each link in a doubly linked list headed by the watched component's freeLinks_; Watch adds
 * at the front, and Unlink repairs both neighbours or the head.
 */
#include "kernel/FreeLink.h"

#include "kernel/Component.h"

void TFreeLink::Watch(TComponent* component) {
    if (component == watched_) return;
    Unlink();
    if (!component) return;
    watched_ = component;
    next_ = component->freeLinks_;
    if (next_) next_->prev_ = this;
    component->freeLinks_ = this;
}

void TFreeLink::Unlink() {
    if (!watched_) return;
    if (prev_)
        prev_->next_ = next_;
    else
        watched_->freeLinks_ = next_;
    if (next_) next_->prev_ = prev_;
    watched_ = nullptr;
    prev_ = nullptr;
    next_ = nullptr;
}
