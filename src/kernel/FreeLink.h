#pragma once

class TComponent;

// One watch on one component: while it watches, the link sits in that component's list of
// free-notification listeners. When the component is freed the link is taken off the list first
// and told afterwards, so whatever it does then never meets a half-unlinked list.
class TFreeLink {
public:
    TFreeLink(const TFreeLink&) = delete;
    TFreeLink& operator=(const TFreeLink&) = delete;

    TComponent* Watched() const { return watched_; }

protected:
    TFreeLink() = default;
    ~TFreeLink() { Watch(nullptr); }

    // Moves the watch to `component`; nullptr watches nothing.
    void Watch(TComponent* component);
    // The watched component is being freed; the link watches nothing any more.
    virtual void Freed(TComponent* component) = 0;

private:
    friend class TComponent;
    void Unlink();

    TComponent* watched_ = nullptr;
    TFreeLink* prev_ = nullptr;
    TFreeLink* next_ = nullptr;
};
