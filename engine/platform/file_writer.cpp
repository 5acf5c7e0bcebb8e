/*
 * Replaces and deletes data files on one worker thread, or directly in the caller when the mode is
 * Inline. Hand queues a job, Work takes jobs out in order, and Do carries each out and records the
 * result in the state of its file. A failed job is kept there and tried again only when Close
 * hands it back. The mutex guards the queue, the file states and the busy flag but is released
 * during disk work, and the one condition variable wakes both the worker and those waiting in
 * Finish.
 */
#include "engine/platform/file_writer.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace engine {

FileWriter::Mode FileWriter::DefaultMode() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // Emscripten without pthreads cannot start a std::thread, so jobs run in the caller.
    return Mode::Inline;
#else
    return Mode::OwnThread;
#endif
}

FileWriter::FileWriter(Mode mode) : _mode(mode) {
    if (_mode == Mode::OwnThread) {
        _thread = std::thread([this] { Work(); });
    }
}

FileWriter::~FileWriter() {
    // Must come before _stopping is set: it gives failed jobs their last try and waits for the
    // queue while the worker still runs.
    Close();
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    if (_thread.joinable()) {
        _thread.join();
    }
}

void FileWriter::Replace(const std::filesystem::path& file, const std::filesystem::path& folder,
                         std::string text, const Voice& voice) {
    Hand({false, file, folder, std::move(text), voice});
}

void FileWriter::Delete(const std::filesystem::path& file, const std::filesystem::path& folder,
                        const Voice& voice) {
    Hand({true, file, folder, {}, voice});
}

void FileWriter::Hand(Job job) {
    if (_mode == Mode::Inline) {
        Do(std::move(job));
        return;
    }
    {
        const std::lock_guard lock(_mutex);
        FileState& state = _files[job.File];
        // The browser's standard library has no ranges.
        const auto waiting = std::find_if(_queue.begin(), _queue.end(), [&job](const Job& queued) {
            return queued.File == job.File;
        });
        // A newer job makes a waiting one for the same file pointless, so Waiting goes 1, 0, 1. A
        // job already running has left the queue and cannot be replaced; Waiting then becomes 2
        // and both run in turn.
        if (waiting != _queue.end()) {
            _queue.erase(waiting);
            --state.Waiting;
        }
        ++state.Waiting;
        _queue.push_back(std::move(job));
    }
    _changed.notify_all();
}

void FileWriter::Finish() {
    std::unique_lock lock(_mutex);
    // The busy flag covers the job that has left the queue but is not done. Inline mode uses
    // neither, so this returns at once.
    _changed.wait(lock, [this] { return _queue.empty() && !_busy; });
}

void FileWriter::Close() {
    std::vector<Job> retries;
    {
        const std::lock_guard lock(_mutex);
        for (const auto& [file, state] : _files) {
            // A file with a job still waiting is left alone, since its failed job is older and
            // would overwrite the newer content. The jobs are copied out first because Hand takes
            // the same mutex.
            if (state.Waiting == 0 && state.Failed) {
                retries.push_back(*state.Failed);
            }
        }
    }
    for (Job& job : retries) {
        Hand(std::move(job));
    }
    Finish();
}

bool FileWriter::IsCurrent(const std::filesystem::path& file) const {
    const std::lock_guard lock(_mutex);
    const auto found = _files.find(file);
    // A file that was never handed over counts as current.
    return found == _files.end() || (found->second.Waiting == 0 && !found->second.Failed);
}

int FileWriter::FailedCount() const {
    const std::lock_guard lock(_mutex);
    return _failedCount;
}

void FileWriter::Work() {
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait(lock, [this] { return !_queue.empty() || _stopping; });
        // Stopping alone does not end the thread; jobs still queued are done first.
        if (_queue.empty()) {
            return;
        }
        Job job = std::move(_queue.front());
        _queue.pop_front();
        // Set before the lock is released, or Finish could see an empty queue and return while
        // this job is still being written.
        _busy = true;
        lock.unlock();
        Do(std::move(job));
        lock.lock();
        _busy = false;
        _changed.notify_all();
    }
}

void FileWriter::Do(Job job) {
    bool succeeded = true;
    try {
        if (job.Delete) {
            Files::DeleteDataFile(job.File, job.Folder);
        } else {
            Files::WriteDataFileAtomic(job.File, job.Folder, job.Text);
        }
    } catch (const std::exception& error) {
        Warn(job, error.what());
        succeeded = false;
    }
    if (succeeded && !job.Says.Written.empty()) {
        Log::Info(job.Says.Written);
    }
    const std::lock_guard lock(_mutex);
    FileState& state = _files[job.File];
    // Inline jobs never went through the queue, so they were never counted as waiting.
    if (_mode == Mode::OwnThread) {
        --state.Waiting;
    }
    if (succeeded) {
        state.Failed.reset();
    } else {
        // Keeps the whole job, text included, so that Close can hand it in again; a later success
        // for the file clears it.
        state.Failed = std::move(job);
        // Counts attempts, not files: a job that fails again in Close adds 2.
        ++_failedCount;
    }
}

void FileWriter::Warn(const Job& job, const std::string& error) {
    // Only the thread that does the jobs gets here, so the set needs no lock.
    if (_warned.insert(job.Says.Failure + "\n" + error).second) {
        Log::Warning(job.Says.Failure + ": " + error + "; " + job.Says.Consequence);
    }
}

}  // namespace engine
