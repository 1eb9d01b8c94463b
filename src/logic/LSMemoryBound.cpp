// Bounding the memory of the running program: a thread of its own looks at the process's size
// while a goal step runs, and once the step has grown it by more than the bound, the program is
// ended as an interrupt ends it, before the Prolog system runs out of memory and ends the process.

#include "logic/LSState.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr auto kLookEvery = std::chrono::milliseconds(10);

// The process's address space (what an address space limit counts) and its resident memory, in
// bytes; zeros when unknown. Growth is looked for in both: an allocator that reserves its address
// space up front (the address sanitizer's) grows only in what is resident.
struct TProcessSize {
    qint64 Space = 0;
    qint64 Resident = 0;
};

TProcessSize ProcessSize() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return {};
    unsigned long long space = 0;
    unsigned long long resident = 0;
    const bool read = std::fscanf(statm, "%llu %llu", &space, &resident) == 2;
    std::fclose(statm);
    if (!read) return {};
    const qint64 page = sysconf(_SC_PAGESIZE);
    return {static_cast<qint64>(space) * page, static_cast<qint64>(resident) * page};
}

// Half of the machine's memory, and no more than three quarters of what an address space limit
// leaves the process at `start`.
qint64 DefaultBound(qint64 start) {
    qint64 bound = static_cast<qint64>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE) / 2;
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        bound = std::min(bound, (static_cast<qint64>(limit.rlim_cur) - start) / 4 * 3);
    return std::max<qint64>(bound, 1);
}

class TMemoryBound {
public:
    static TMemoryBound& Instance() {
        static TMemoryBound bound;
        return bound;
    }

    void Set(qint64 bytes) { setting_ = std::max<qint64>(bytes, 0); }
    qint64 Setting() const { return setting_.load(); }

    void StepBegins() {
        if (steps_.fetch_add(1) != 0) return;
        LSClearMemoryEnd();
        const TProcessSize start = ProcessSize();
        const qint64 setting = setting_.load();
        bound_ = setting > 0 ? setting : DefaultBound(start.Space);
        startResident_ = start.Resident;
        start_ = start.Space;
        {
            const std::lock_guard lock(mutex_);
            if (!watcher_.joinable()) watcher_ = std::thread(&TMemoryBound::Watch, this);
        }
        wake_.notify_all();
    }
    void StepEnds() { steps_.fetch_sub(1); }

    ~TMemoryBound() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (watcher_.joinable()) watcher_.join();
    }

private:
    TMemoryBound() = default;

    // Looks while a step runs, and sleeps between the steps until the next begins.
    void Watch() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (steps_.load() == 0)
                wake_.wait(lock);
            else
                wake_.wait_for(lock, kLookEvery);
            if (stopping_ || steps_.load() == 0 || start_.load() == 0) continue;
            const TProcessSize now = ProcessSize();
            const qint64 grown = std::max(now.Space - start_.load(), now.Resident - startResident_.load());
            if (grown > bound_.load()) {
                start_ = 0;  // one end per step
                LSEndForMemory(bound_.load());
            }
        }
    }

    std::atomic<qint64> setting_{0};
    std::atomic<qint64> bound_{0};
    std::atomic<qint64> start_{0};  // the address space at the step's start; 0 once the step was ended
    std::atomic<qint64> startResident_{0};
    std::atomic<int> steps_{0};
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread watcher_;
};

}  // namespace

void LSMemoryStepBegins() { TMemoryBound::Instance().StepBegins(); }
void LSMemoryStepEnds() { TMemoryBound::Instance().StepEnds(); }

void lsSetMemoryBound(qint64 bytes) { TMemoryBound::Instance().Set(bytes); }
qint64 lsMemoryBound() { return TMemoryBound::Instance().Setting(); }
