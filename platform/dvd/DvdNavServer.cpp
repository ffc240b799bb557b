/*
 * Serves libdvdnav calls inside the forked process. Run drops what the player's process left
 * behind and hands the socket to Serve, which takes one request at a time. For each one it arms a
 * processor-time timer, routes the request through Call to PlaybackCall, ButtonCall or
 * InformationCall, disarms the timer and sends back a single message. The handle nav_ is made only
 * by Op::Open and is shared by every later call; until then every other request is answered with
 * an error. Whatever libdvdnav logs reaches log_ through Log and leaves with that call's answer.
 */
#include "platform/dvd/DvdNavServer.h"

#include <dvdnav/dvd_types.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace plat::dvd {

namespace {

using wire::Op;

// Copies an object's raw bytes so a libdvdnav struct travels whole; the player reads them back
// with the same layout, which it has because this process is its fork.
template <class T> std::vector<std::uint8_t> Bytes(const T& value) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    return std::vector<std::uint8_t>(bytes, bytes + sizeof value);
}

// The process takes the default action on every signal (an abort ends it), whatever the player had set.
void DefaultSignals() {
    // An empty mask unblocks every signal the player had blocked, so a pending or later abort or
    // timer signal acts at once.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    // SIGKILL and SIGSTOP cannot take a handler of any kind, so the loop passes over them.
    for (int signal = 1; signal < NSIG; ++signal) {
        if (signal != SIGKILL && signal != SIGSTOP) {
            sigaction(signal, &plain, nullptr);
        }
    }
    // A socket closed under a reply ends the loop, not the process.
    struct sigaction ignored {};
    ignored.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignored, nullptr);
}

// The player's files (its windows' connections, its locks) stay with the player.
void CloseAllBut(int socket) {
    // Leaves only descriptors 0 to 2 and the socket open. For socket 7 this closes 3 to 6 and then
    // 8 upward. For a socket of 3 or below the first range is skipped and the second starts at the
    // larger of socket+1 and 3.
    if (socket > 3) {
        close_range(3, static_cast<unsigned>(socket) - 1, 0);
    }
    close_range(static_cast<unsigned>(std::max(socket + 1, 3)), ~0U, 0);
}

// ITIMER_VIRTUAL counts only this process's own processor time, so waiting on the disc is never
// charged. On expiry SIGVTALRM's default action, restored by DefaultSignals, ends the process. A
// zero value disarms the timer, and the zero interval keeps it from re-arming itself.
void LimitProcessorTime(std::chrono::seconds limit) {
    itimerval timer{};
    timer.it_value.tv_sec = limit.count();
    setitimer(ITIMER_VIRTUAL, &timer, nullptr);
}

} // namespace

void DvdNavServer::Run(int socket, pid_t player) {
    // Asks for SIGKILL when the parent ends. The parent check that follows covers a player that
    // ended before this took effect: the process would then already have another parent and never
    // get the signal.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != player) {
        _exit(0);
    }
    DefaultSignals();
    CloseAllBut(socket);
    {
        // The inner scope lets the destructor close nav_ before _exit, which runs no destructors.
        DvdNavServer server(socket);
        server.Serve();
    }
    _exit(0); // nothing of the player's is left to clean up
}

DvdNavServer::~DvdNavServer() {
    if (nav_ != nullptr) {
        dvdnav_close(nav_);
    }
}

void DvdNavServer::Serve() {
    // Sized for a request header followed by the largest data a request may carry.
    std::vector<std::uint8_t> message(sizeof(wire::Request) + wire::kMostData);
    for (;;) {
        const ssize_t received = recv(socket_, message.data(), message.size(), 0);
        // A closed socket gives 0, a failure gives a negative count, and both, like a message
        // shorter than a header, end serving.
        if (received < static_cast<ssize_t>(sizeof(wire::Request))) {
            return; // the player closed the socket
        }
        wire::Request request;
        std::memcpy(&request, message.data(), sizeof request);
        // Re-arming before each call gives every call the full share afresh, and disarming
        // afterwards keeps Send and the next wait outside it.
        LimitProcessorTime(kMostProcessorTime);
        const Reply reply =
            Call(request, std::span(message).subspan(sizeof request, received - sizeof request));
        LimitProcessorTime(std::chrono::seconds::zero());
        if (!Send(reply)) {
            return;
        }
    }
}

DvdNavServer::Reply DvdNavServer::Call(const wire::Request& request, std::span<const std::uint8_t> data) {
    Reply reply;
    // Starts as an error so that every early return reports failure.
    reply.answer.status = DVDNAV_STATUS_ERR;
    if (request.op == Op::Open) {
        // The server itself is passed as the callbacks' context, so Log can reach this object's
        // log_.
        static const dvdnav_logger_cb callbacks{&DvdNavServer::Log};
        const std::string path(data.begin(), data.end());
        // A second Open on a disc already opened fails, leaving the first handle in place.
        if (nav_ == nullptr && dvdnav_open2(&nav_, this, &callbacks, path.c_str()) == DVDNAV_STATUS_OK) {
            dvdnav_set_readahead_flag(nav_, 1);
            dvdnav_set_PGC_positioning_flag(nav_, 1); // time searches span the whole title, not one chapter
            dvdnav_set_region_mask(nav_, 0xFF);
            reply.answer.status = DVDNAV_STATUS_OK;
        }
        return reply;
    }
    // No disc is open, so the error set above is the answer.
    if (nav_ == nullptr) {
        return reply;
    }
    // Button calls need the navigation packet in play and information calls fill in values.
    // Everything else, unknown ops included, goes to PlaybackCall, whose default case leaves the
    // error.
    switch (request.op) {
    case Op::UpperButton:
    case Op::LowerButton:
    case Op::LeftButton:
    case Op::RightButton:
    case Op::SelectButton:
    case Op::ActivateButton:
    case Op::MouseSelect:
        return ButtonCall(request.op, request);
    case Op::TitleInfo:
    case Op::TitleProgram:
    case Op::AngleInfo:
    case Op::CurrentTime:
    case Op::ActiveAudio:
    case Op::ActiveSubpicture:
    case Op::AudioAttributes:
    case Op::Highlight:
    case Op::Pci:
    case Op::HighlightArea:
    case Op::Domain:
    case Op::Restrictions:
    case Op::TitleChapters:
    case Op::Position:
        return InformationCall(request);
    default:
        return PlaybackCall(request, data);
    }
}

DvdNavServer::Reply DvdNavServer::PlaybackCall(const wire::Request& request,
                                               std::span<const std::uint8_t> data) {
    Reply reply;
    const std::int64_t* arguments = request.arguments;
    dvdnav_status_t status = DVDNAV_STATUS_ERR;
    switch (request.op) {
    case Op::Reset:
        status = dvdnav_reset(nav_);
        break;
    case Op::NextBlock: {
        // One logical block is always sent back in full; how much of it libdvdnav filled comes
        // back in values[1].
        reply.data.assign(DVD_VIDEO_LB_LEN, 0);
        int event = DVDNAV_NOP;
        int length = 0;
        status = dvdnav_get_next_block(nav_, reply.data.data(), &event, &length);
        reply.answer.values[0] = event;
        reply.answer.values[1] = length;
        break;
    }
    case Op::StillSkip:
        status = dvdnav_still_skip(nav_);
        break;
    case Op::WaitSkip:
        status = dvdnav_wait_skip(nav_);
        break;
    case Op::Stop:
        status = dvdnav_stop(nav_);
        break;
    case Op::TimeSearch:
        status = dvdnav_time_search(nav_, static_cast<std::uint64_t>(arguments[0]));
        break;
    case Op::SectorSearch:
        status = dvdnav_sector_search(nav_, arguments[0], static_cast<std::int32_t>(arguments[1]));
        break;
    case Op::AngleChange:
        status = dvdnav_angle_change(nav_, static_cast<std::int32_t>(arguments[0]));
        break;
    case Op::ActivateCommand: {
        vm_cmd_t command{};
        // The command is run only when exactly its bytes came with the request; any other size
        // leaves the status an error.
        if (data.size() == sizeof command.bytes) {
            std::memcpy(command.bytes, data.data(), sizeof command.bytes);
            status = dvdnav_button_activate_cmd(nav_, static_cast<std::int32_t>(arguments[0]), &command);
        }
        break;
    }
    case Op::MenuCall:
        status = dvdnav_menu_call(nav_, static_cast<DVDMenuID_t>(arguments[0]));
        break;
    case Op::GoUp:
        status = dvdnav_go_up(nav_);
        break;
    case Op::TitlePlay:
        status = dvdnav_title_play(nav_, static_cast<std::int32_t>(arguments[0]));
        break;
    case Op::PartPlay:
        status = dvdnav_part_play(nav_, static_cast<std::int32_t>(arguments[0]),
                                  static_cast<std::int32_t>(arguments[1]));
        break;
    case Op::PartSearch:
        status = dvdnav_part_search(nav_, static_cast<std::int32_t>(arguments[0]));
        break;
    case Op::NextProgram:
        status = dvdnav_next_pg_search(nav_);
        break;
    case Op::PreviousProgram:
        status = dvdnav_prev_pg_search(nav_);
        break;
    case Op::TopProgram:
        status = dvdnav_top_pg_search(nav_);
        break;
    default:
        break;
    }
    // Ops this switch does not name keep DVDNAV_STATUS_ERR.
    reply.answer.status = status;
    return reply;
}

// libdvdnav's button calls take the navigation packet in play.
DvdNavServer::Reply DvdNavServer::ButtonCall(Op op, const wire::Request& request) {
    // The packet is fetched anew for each call; with none in play, every button call fails.
    pci_t* pci = dvdnav_get_current_nav_pci(nav_);
    // Both arguments are read for every op, but only SelectButton uses the first and only
    // MouseSelect uses both.
    const auto first = static_cast<std::int32_t>(request.arguments[0]);
    const auto second = static_cast<std::int32_t>(request.arguments[1]);
    Reply reply;
    reply.answer.status = DVDNAV_STATUS_ERR;
    if (pci == nullptr) {
        return reply;
    }
    switch (op) {
    case Op::UpperButton:
        reply.answer.status = dvdnav_upper_button_select(nav_, pci);
        break;
    case Op::LowerButton:
        reply.answer.status = dvdnav_lower_button_select(nav_, pci);
        break;
    case Op::LeftButton:
        reply.answer.status = dvdnav_left_button_select(nav_, pci);
        break;
    case Op::RightButton:
        reply.answer.status = dvdnav_right_button_select(nav_, pci);
        break;
    case Op::SelectButton:
        reply.answer.status = dvdnav_button_select(nav_, pci, first);
        break;
    case Op::ActivateButton:
        reply.answer.status = dvdnav_button_activate(nav_, pci);
        break;
    default: // the button under a point
        reply.answer.status = dvdnav_mouse_select(nav_, pci, first, second);
        break;
    }
    return reply;
}

DvdNavServer::Reply DvdNavServer::InformationCall(const wire::Request& request) {
    Reply reply;
    wire::Answer& answer = reply.answer;
    // Starts as OK because CurrentTime, ActiveAudio, ActiveSubpicture, Domain, Restrictions and
    // TitleChapters return values without a status of their own.
    answer.status = DVDNAV_STATUS_OK;
    const std::int64_t* arguments = request.arguments;
    switch (request.op) {
    case Op::TitleInfo: {
        std::int32_t title = 0;
        std::int32_t part = 0;
        answer.status = dvdnav_current_title_info(nav_, &title, &part);
        answer.values[0] = title;
        answer.values[1] = part;
        break;
    }
    case Op::TitleProgram: {
        std::int32_t title = 0;
        std::int32_t chain = 0;
        std::int32_t program = 0;
        answer.status = dvdnav_current_title_program(nav_, &title, &chain, &program);
        answer.values[0] = title;
        answer.values[1] = chain;
        answer.values[2] = program;
        break;
    }
    case Op::AngleInfo: {
        std::int32_t current = 0;
        std::int32_t angles = 0;
        answer.status = dvdnav_get_angle_info(nav_, &current, &angles);
        answer.values[0] = current;
        answer.values[1] = angles;
        break;
    }
    case Op::CurrentTime:
        answer.values[0] = dvdnav_get_current_time(nav_);
        break;
    case Op::ActiveAudio:
        answer.values[0] = dvdnav_get_active_audio_stream(nav_);
        break;
    case Op::ActiveSubpicture:
        answer.values[0] = dvdnav_get_active_spu_stream(nav_);
        break;
    case Op::AudioAttributes: {
        audio_attr_t attributes{};
        answer.status = dvdnav_get_audio_attr(nav_, static_cast<std::uint8_t>(arguments[0]), &attributes);
        reply.data = Bytes(attributes);
        break;
    }
    case Op::Highlight: {
        std::int32_t button = 0;
        answer.status = dvdnav_get_current_highlight(nav_, &button);
        answer.values[0] = button;
        break;
    }
    case Op::Pci: {
        const pci_t* pci = dvdnav_get_current_nav_pci(nav_);
        answer.status = pci != nullptr ? DVDNAV_STATUS_OK : DVDNAV_STATUS_ERR;
        if (pci != nullptr) {
            reply.data = Bytes(*pci);
        }
        break;
    }
    case Op::HighlightArea: {
        dvdnav_highlight_area_t area{};
        answer.status = dvdnav_get_highlight_area(dvdnav_get_current_nav_pci(nav_),
                                                  static_cast<std::int32_t>(arguments[0]),
                                                  static_cast<std::int32_t>(arguments[1]), &area);
        // The area's bytes go back whatever the status, holding zeros where libdvdnav filled
        // nothing.
        reply.data = Bytes(area);
        break;
    }
    case Op::Domain:
        // One bit per domain, so a title set's menus give 4, and no bit set means the first play.
        answer.values[0] = (dvdnav_is_domain_vmgm(nav_) ? wire::kManagerMenuDomain : 0) |
                           (dvdnav_is_domain_vtsm(nav_) ? wire::kTitleSetMenuDomain : 0) |
                           (dvdnav_is_domain_vts(nav_) ? wire::kTitleDomain : 0);
        break;
    case Op::Restrictions:
        reply.data = Bytes(dvdnav_get_restrictions(nav_));
        break;
    case Op::TitleChapters: {
        std::uint64_t* ends = nullptr;
        std::uint64_t duration = 0;
        const std::uint32_t chapters =
            dvdnav_describe_title_chapters(nav_, static_cast<std::int32_t>(arguments[0]), &ends, &duration);
        // Caps the ends at what the data may hold, 131072 / 8 = 16384. For 20000 chapters, 16384
        // ends are sent and values[0] says 16384.
        const std::size_t kept = std::min<std::size_t>(chapters, wire::kMostData / sizeof(std::uint64_t));
        if (ends != nullptr) {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(ends);
            reply.data.assign(bytes, bytes + kept * sizeof(std::uint64_t));
            // The ends are released only after their copy is in the reply.
            std::free(ends);
        }
        // Without an array the count is 0, whatever libdvdnav returned.
        answer.values[0] = ends != nullptr ? static_cast<std::int64_t>(kept) : 0;
        answer.values[1] = static_cast<std::int64_t>(duration);
        break;
    }
    default: { // the position in the domain's blocks
        std::uint32_t block = 0;
        std::uint32_t blocks = 0;
        answer.status = dvdnav_get_position(nav_, &block, &blocks);
        answer.values[0] = block;
        answer.values[1] = blocks;
        break;
    }
    }
    return reply;
}

bool DvdNavServer::Send(const Reply& reply) {
    wire::Answer answer = reply.answer;
    // Error text is sent only for a failed call and only when there is a handle to ask.
    const std::string error =
        answer.status != DVDNAV_STATUS_OK && nav_ != nullptr ? dvdnav_err_to_string(nav_) : std::string();
    answer.dataBytes = static_cast<std::uint32_t>(reply.data.size());
    answer.logBytes = static_cast<std::uint32_t>(log_.size());
    // Cut to kMostError bytes, so a 300-byte error sends 256.
    answer.errorBytes = static_cast<std::uint32_t>(std::min(error.size(), wire::kMostError));
    // The layout is the answer, then the data, then the log, then the error, in the order the
    // Answer's sizes give.
    std::vector<std::uint8_t> message(sizeof answer);
    std::memcpy(message.data(), &answer, sizeof answer);
    message.insert(message.end(), reply.data.begin(), reply.data.end());
    message.insert(message.end(), log_.begin(), log_.end());
    message.insert(message.end(), error.begin(), error.begin() + answer.errorBytes);
    // Cleared so the next answer carries only its own call's log; if the send failed, the loop
    // ends anyway.
    log_.clear();
    // MSG_NOSIGNAL keeps a closed socket from raising SIGPIPE here, and any failed or short send
    // ends serving.
    return send(socket_, message.data(), message.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(message.size());
}

void DvdNavServer::Log(void* self, dvdnav_logger_level_t level, const char* format, va_list arguments) {
    std::string& log = static_cast<DvdNavServer*>(self)->log_;
    char text[512];
    // Text longer than the buffer is cut at 511 characters plus the terminator.
    std::vsnprintf(text, sizeof text, format, arguments);
    const std::string line = std::string(level == DVDNAV_LOGGER_LEVEL_ERROR ? "E" : "D") + text + "\n";
    // A line that would pass kMostLog is dropped whole while shorter later lines may still fit. At
    // 16380 bytes, a 10-byte line is dropped and a 4-byte one kept, since 16384 is within the
    // limit.
    if (log.size() + line.size() <= wire::kMostLog) {
        log += line;
    }
}

} // namespace plat::dvd
