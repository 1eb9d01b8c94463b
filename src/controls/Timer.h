#pragma once

#include "kernel/Component.h"

#include <memory>

class QTimer;

// Fires OnTimer every Interval milliseconds while it is enabled and has a handler.
class TTimer : public TComponent {
    VELMORA_CLASS(TTimer)
public:
    explicit TTimer(TComponent* owner = nullptr);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Milliseconds between two ticks; 0 stops the timer. A change starts the period anew.
    int Interval() const { return interval_; }
    void SetInterval(int interval);
    TMethod OnTimer() const { return onTimer_; }
    void SetOnTimer(const TMethod& handler);

    // Whether the timer is counting now.
    bool Running() const;

private:
    void Update();

    std::unique_ptr<QTimer> timer_;
    bool enabled_ = true;
    int interval_ = 1000;
    TMethod onTimer_;
};

void RegisterTimerClass();
