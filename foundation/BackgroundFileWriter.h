#pragma once
// Writes whole files on a thread of its own, so that the thread that asks does not wait for the disk.
// Each write replaces its file as fileio::WriteWholeFile does (the old file stays whole until the new
// one is on disk); writes run in the order given, and newer bytes for a file replace those still
// waiting for it. Everything given is written before the writer goes.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

class BackgroundFileWriter {
public:
    BackgroundFileWriter();
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    // Queues the bytes for the file (UTF-8 path).
    void Write(std::string path, std::string bytes);
    // Waits until everything queued so far has been written (or has failed).
    void Flush();

private:
    struct PendingFile {
        std::string path;
        std::string bytes;
    };

    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<PendingFile> pending_;
    bool writing_ = false;
    bool ending_ = false;
    std::thread thread_;
};
