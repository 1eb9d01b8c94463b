#include "cli/CliGoalWatch.h"

#include "kernel/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include <unistd.h>

namespace {

// How long a goal that was reset may take to end before the command acts on what blocks it.
constexpr std::chrono::seconds kResetGrace{2};

void InterruptGoal(int) { TGoalWatch::Interrupt(); }

// The processes this one started, and theirs, as /proc lists them now.
std::vector<pid_t> Descendants() {
    std::map<pid_t, std::vector<pid_t>> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const pid_t pid = entry.toInt(&isPid);
        if (!isPid) continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1) children[static_cast<pid_t>(fields.at(1).toInt())].push_back(pid);
    }
    std::vector<pid_t> found;
    std::vector<pid_t> parents{getpid()};
    while (!parents.empty()) {
        const pid_t parent = parents.back();
        parents.pop_back();
        for (const pid_t child : children[parent]) {
            found.push_back(child);
            parents.push_back(child);
        }
    }
    return found;
}

// A reset goal that has not ended waits outside the Prolog system: first its child processes are
// ended, which frees a goal that waits for them; a goal that still does not end ends the command.
void EndBlockedGoal(int call, TGoalWatch::TEnd why) {
    if (call == 1) {
        for (const pid_t pid : Descendants()) kill(pid, SIGKILL);
        return;
    }
    const char* message = why == TGoalWatch::TEnd::Timeout
                              ? "timeout: a goal blocked outside Prolog could not be reset; the command ends\n"
                              : "interrupted: a goal blocked outside Prolog could not be reset; the command ends\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, std::strlen(message));
    std::_Exit(1);
}

}  // namespace

TCliGoalWatch::TCliGoalWatch(int timeoutSeconds) : timeoutSeconds_(timeoutSeconds) {
    watch_.SetOverdue(kResetGrace, [this](int call) { EndBlockedGoal(call, watch_.Ended()); });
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
