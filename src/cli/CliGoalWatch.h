#pragma once

// Ctrl+C and --timeout for the subcommands that run goals. While a watch lives, SIGINT and
// SIGTERM reset the running goal (or the next) instead of ending the tool at once, so that the
// command ends in order: what it printed stays, its temporary files go, and it exits 1 with
// one line on stderr. A goal that a reset cannot reach, blocked outside Prolog, has its child
// processes ended; when even that does not end it, the command ends with exit code 1.

#include "logic/GoalWatch.h"

#include <QString>

#include <csignal>
#include <functional>

class TCliGoalWatch {
public:
    // `timeoutSeconds`: how long each timed step may run; 0 for no limit.
    explicit TCliGoalWatch(int timeoutSeconds);
    ~TCliGoalWatch();
    TCliGoalWatch(const TCliGoalWatch&) = delete;
    TCliGoalWatch& operator=(const TCliGoalWatch&) = delete;

    // Runs one step of the command, under the timeout when `timed`. Raises the command's error
    // when the step was reset by the timeout or an interrupt, or an interrupt came before it.
    void Run(const std::function<void()>& step, bool timed);

private:
    void RaiseIfEnded() const;

    TGoalWatch watch_;
    int timeoutSeconds_;
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
};

// The value of --timeout: whole seconds from 1 up. Anything else raises the usage error.
int ParseTimeoutSeconds(const QString& text, const QString& synopsis);
