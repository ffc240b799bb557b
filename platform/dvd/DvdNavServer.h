#pragma once
// The process libdvdnav runs in for DvdNavEngine: a fork of the player made as a disc opens, with one thread,
// the socket to the player and the disc's files. It answers each call that comes over the socket with
// libdvdnav's answer, and ends when the socket closes, when the player ends, or when libdvdnav ends it. A
// call gets a share of processor time: libdvdnav's machine looping on a disc's commands ends the process
// by its timer's signal.
#include "platform/dvd/DvdNavWire.h"

#include <dvdnav/dvdnav.h>

#include <chrono>
#include <cstdarg>
#include <span>
#include <string>
#include <vector>

namespace plat::dvd {

class DvdNavServer {
public:
    // The processor time a call may take: far beyond what libdvdnav takes to read and play a disc.
    static constexpr std::chrono::seconds kMostProcessorTime{2};

    // In the new process: leaves the player's signal handling and files behind, serves the socket and ends
    // the process.
    [[noreturn]] static void Run(int socket, pid_t player);

private:
    struct Reply {
        wire::Answer answer{};
        std::vector<std::uint8_t> data;
    };

    explicit DvdNavServer(int socket) : socket_(socket) {}
    ~DvdNavServer();
    void Serve();
    Reply Call(const wire::Request& request, std::span<const std::uint8_t> data);
    // The calls on a disc opened.
    Reply PlaybackCall(const wire::Request& request, std::span<const std::uint8_t> data);
    Reply ButtonCall(wire::Op op, const wire::Request& request);
    Reply InformationCall(const wire::Request& request);
    bool Send(const Reply& reply);
    static void Log(void* self, dvdnav_logger_level_t level, const char* format, va_list arguments);

    int socket_;
    dvdnav_t* nav_ = nullptr;
    std::string log_; // what libdvdnav logged during the call
};

} // namespace plat::dvd
