#include "cli/CliGoalWatch.h"

#include "kernel/Exceptions.h"

#include <QScopeGuard>

#include <chrono>

namespace {

void InterruptGoal(int) { TGoalWatch::Interrupt(); }

}  // namespace

TCliGoalWatch::TCliGoalWatch(int timeoutSeconds) : timeoutSeconds_(timeoutSeconds) {
    struct sigaction action {};
    action.sa_handler = &InterruptGoal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &oldInt_);
    sigaction(SIGTERM, &action, &oldTerm_);
}

TCliGoalWatch::~TCliGoalWatch() {
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
}

void TCliGoalWatch::Run(const std::function<void()>& step, bool timed) {
    RaiseIfEnded();
    {
        watch_.Arm(timed ? std::chrono::seconds(timeoutSeconds_) : std::chrono::seconds(0));
        const auto disarm = qScopeGuard([this] { watch_.Disarm(); });
        step();
    }
    RaiseIfEnded();
}

void TCliGoalWatch::RaiseIfEnded() const {
    switch (watch_.Ended()) {
    case TGoalWatch::TEnd::None: return;
    case TGoalWatch::TEnd::Timeout:
        throw Exception(QStringLiteral("timeout: a goal ran longer than %1 s and was reset").arg(timeoutSeconds_));
    case TGoalWatch::TEnd::Interrupt: throw Exception(QStringLiteral("interrupted: the goal was reset"));
    }
}

int ParseTimeoutSeconds(const QString& text, const QString& synopsis) {
    bool ok = false;
    const int seconds = text.toInt(&ok);
    if (!ok || seconds < 1) throw Exception(QStringLiteral("usage: velmora-cli %1").arg(synopsis));
    return seconds;
}
