#include "foundation/ParallelWork.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace modelyard {

// One walk's parts, taken in turn by the waiting caller and the workers. Its walk
// keeps it: nothing touches it once its last part is done.
struct ParallelJob {
    ParallelJob(const std::function<void(std::size_t, std::size_t)>& work, std::size_t count, std::size_t parts)
        : work(work), count(count), parts(parts)
    {
    }

    const std::function<void(std::size_t, std::size_t)>& work;
    std::size_t count;
    std::size_t parts;
    std::size_t next = 0;
    std::size_t finished = 0;
    std::exception_ptr failure;
    std::condition_variable done;

    std::size_t endOf(std::size_t part) const { return part + 1 == parts ? count : count / parts * (part + 1); }
};

namespace {

// Threads kept for the program's life: starting a thread costs tens of microseconds,
// as much as a small walk's whole work.
class WorkerPool {
public:
    static WorkerPool& instance()
    {
        static WorkerPool pool;
        return pool;
    }

    ~WorkerPool()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& worker : workers_)
            worker.join();
    }

    void start(ParallelJob& job)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(&job);
            addWorkers(job.parts - 1);
        }
        wake_.notify_all();
    }

    // The caller takes the parts left: where no worker could be started, it does them all.
    void finish(ParallelJob& job)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (std::size_t part = 0; takePart(job, part);)
            runPart(job, part, lock);
        job.done.wait(lock, [&job] { return job.finished == job.parts; });
    }

private:
    WorkerPool() = default;

    void addWorkers(std::size_t wanted)
    {
        while (workers_.size() < wanted) {
            try {
                workers_.emplace_back([this] { serve(); });
            } catch (const std::system_error&) {
                return;
            }
        }
    }

    void serve()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_)
                return;
            ParallelJob& job = *jobs_.front();
            if (std::size_t part = 0; takePart(job, part))
                runPart(job, part, lock);
        }
    }

    // With the lock held. A job whose parts are all taken leaves the queue.
    bool takePart(ParallelJob& job, std::size_t& part)
    {
        if (job.next < job.parts) {
            part = job.next++;
            return true;
        }
        const auto queued = std::find(jobs_.begin(), jobs_.end(), &job);
        if (queued != jobs_.end())
            jobs_.erase(queued);
        return false;
    }

    // Called and left with the lock held; the part runs without it.
    static void runPart(ParallelJob& job, std::size_t part, std::unique_lock<std::mutex>& lock)
    {
        lock.unlock();
        std::exception_ptr failure;
        try {
            job.work(part == 0 ? 0 : job.endOf(part - 1), job.endOf(part));
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        if (failure && !job.failure)
            job.failure = failure;
        if (++job.finished == job.parts)
            job.done.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<ParallelJob*> jobs_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace

void runInParallel(std::size_t count, std::size_t perThread, const std::function<void(std::size_t, std::size_t)>& work)
{
    ParallelWalk walk(count, perThread, work);
    walk.wait();
}

ParallelWalk::ParallelWalk(std::size_t count, std::size_t perThread, std::function<void(std::size_t, std::size_t)> work)
    : work_(std::move(work)), count_(count)
{
    // Asked once: each answer reads a file of the system.
    static const std::size_t processors = std::max<std::size_t>(1, std::thread::hardware_concurrency());
    const std::size_t parts = std::min(processors, perThread == 0 ? count : count / perThread);
    if (parts < 2)
        return;
    job_ = std::make_unique<ParallelJob>(work_, count, parts);
    WorkerPool::instance().start(*job_);
}

ParallelWalk::~ParallelWalk()
{
    try {
        wait();
    } catch (...) {
        // Nobody asked for the walk's outcome.
    }
}

void ParallelWalk::wait()
{
    if (waited_)
        return;
    waited_ = true;
    if (!job_) {
        if (count_ != 0)
            work_(0, count_);
        return;
    }
    WorkerPool::instance().finish(*job_);
    if (job_->failure)
        std::rethrow_exception(job_->failure);
}

}  // namespace modelyard
