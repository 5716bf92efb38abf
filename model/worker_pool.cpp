// Threads kept for the work a solve shares out over the cores.
#include "model/worker_pool.h"

#include <sched.h>

#include <algorithm>

namespace morvane {

WorkerPool::~WorkerPool() {
  for (const std::unique_ptr<Worker>& worker : workers_) {
    {
      std::lock_guard<std::mutex> lock(worker->mutex);
      worker->ending = true;
    }
    worker->wake.notify_one();
  }
  for (const std::unique_ptr<Worker>& worker : workers_) worker->thread.join();
}

void WorkerPool::Run(int n, const std::function<void(int)>& job) {
  if (n <= 1) {
    if (n == 1) job(0);
    return;
  }
  bool idle = false;
  if (!busy_.compare_exchange_strong(idle, true)) {
    std::vector<std::thread> own;
    own.reserve(static_cast<size_t>(n - 1));
    for (int i = 1; i < n; ++i) own.emplace_back(job, i);
    job(0);
    for (std::thread& thread : own) thread.join();
    return;
  }
  running_ = n - 1;
  const int kept = std::min(n - 1, static_cast<int>(workers_.size()));
  for (int i = 0; i < kept; ++i) {
    Worker& worker = *workers_[static_cast<size_t>(i)];
    {
      std::lock_guard<std::mutex> lock(worker.mutex);
      worker.job = &job;
    }
    worker.wake.notify_one();
  }
  // A new thread starts on its job at once.
  while (static_cast<int>(workers_.size()) < n - 1) {
    workers_.push_back(std::make_unique<Worker>());
    Worker& worker = *workers_.back();
    worker.job = &job;
    const int index = static_cast<int>(workers_.size());
    worker.thread = std::thread([this, &worker, index] { Serve(worker, index); });
  }
  job(0);
  {
    std::unique_lock<std::mutex> lock(done_mutex_);
    done_.wait(lock, [this] { return running_.load() == 0; });
  }
  busy_ = false;
}

int WorkerPool::started() const { return static_cast<int>(workers_.size()); }

void WorkerPool::Returned() {
  if (running_.fetch_sub(1) != 1) return;
  std::lock_guard<std::mutex> lock(done_mutex_);
  done_.notify_one();
}

void WorkerPool::Serve(Worker& worker, int index) {
  std::unique_lock<std::mutex> lock(worker.mutex);
  for (;;) {
    worker.wake.wait(lock, [&] { return worker.ending || worker.job != nullptr; });
    if (worker.ending) return;
    const std::function<void(int)>& job = *worker.job;
    lock.unlock();
    job(index);
    lock.lock();
    worker.job = nullptr;
    Returned();
  }
}

int CoreCount() {
  // The cores this process may run on (taskset, a container's share), not every core the
  // machine has: more threads than those only take turns.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0) {
    return CPU_COUNT(&allowed);
  }
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace morvane
