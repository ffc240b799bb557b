/*
 * Hands whole-file writes to one worker thread. Write queues a path with its bytes under the
 * mutex, folding them into an entry still waiting for that path. Run writes entries from the front
 * with the lock released, and writing_ marks the one in flight, so Flush also waits for it.
 */
#include "foundation/BackgroundFileWriter.h"

#include "foundation/FileIo.h"

#include <algorithm>

// thread_ is declared last, so the mutex, queue and flags are built before Run starts using them.
BackgroundFileWriter::BackgroundFileWriter() : thread_([this] { Run(); }) {}

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void BackgroundFileWriter::Write(std::string path, std::string bytes) {
    {
        std::lock_guard lock(mutex_);
        const auto waiting = std::find_if(pending_.begin(), pending_.end(),
                                          [&](const PendingFile& file) { return file.path == path; });
        if (waiting != pending_.end()) {
            // A file already queued keeps its place in the order and takes only the newer bytes.
            waiting->bytes = std::move(bytes);
        } else {
            pending_.push_back({std::move(path), std::move(bytes)});
        }
    }
    changed_.notify_all();
}

void BackgroundFileWriter::Flush() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return pending_.empty() && !writing_; });
}

// Ends only once nothing waits, so that a writer going away still writes what it was given.
void BackgroundFileWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return ending_ || !pending_.empty(); });
        if (pending_.empty()) {
            return;
        }
        PendingFile file = std::move(pending_.front());
        pending_.pop_front();
        writing_ = true;
        lock.unlock();
        fileio::WriteWholeFile(file.path.c_str(), file.bytes.data(), file.bytes.size());
        lock.lock();
        writing_ = false;
        changed_.notify_all();
    }
}
