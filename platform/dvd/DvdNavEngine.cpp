/*
 * Runs libdvdnav in a forked process and drives it over a socket pair, so a crash or hang of the
 * library ends only that process. Each method is one Call: a wire::Request with the operation and
 * its integer arguments, then any data bytes, answered by a wire::Answer head (status, values,
 * part sizes) followed by data, log lines and error text. The mutex gives one call at a time the
 * socket and receive buffer. Once the process stops answering, answers malformed or ends, End
 * kills and reaps it, records why, and later calls fail at once.
 */
#include "platform/dvd/DvdNavEngine.h"

#include "platform/dvd/DvdLogger.h"
#include "platform/dvd/DvdNavServer.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace plat::dvd {

namespace {

using wire::Op;

std::string SystemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// How the process ended, as its status tells.
std::string Ending(int status) {
    // Tested before the general signal case so that running out of DvdNavServer's processor-time
    // limit gets its own explanation.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGVTALRM) {
        return "libdvdnav ran for more than " + std::to_string(DvdNavServer::kMostProcessorTime.count()) +
               " s of processor time in one call (the disc's navigation loops)";
    }
    if (WIFSIGNALED(status)) {
        return "libdvdnav ended with signal " + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")";
    }
    return "libdvdnav's process ended with status " + std::to_string(WEXITSTATUS(status));
}

// libdvdnav's messages of the call, a level letter and a text a line, into the debug log.
void Forward(std::string_view log) {
    // Example: "Ecannot seek\nDcell 3" logs the warning "cannot seek" and the debug line "cell 3";
    // a last line without a newline is still forwarded, and empty lines are skipped.
    while (!log.empty()) {
        const std::size_t end = log.find('\n');
        const std::string_view line = log.substr(0, end);
        if (!line.empty()) {
            DvdLogger::Line(line.front() == 'E', line.substr(1));
        }
        log.remove_prefix(end == std::string_view::npos ? log.size() : end + 1);
    }
}

// Copies only data of exactly the value's size; any other, including the empty data of a failed
// call, leaves the value as it was.
template <class T> void Copy(const std::vector<std::uint8_t>& data, T* value) {
    if (data.size() == sizeof *value) {
        std::memcpy(value, data.data(), sizeof *value);
    }
}

} // namespace

std::unique_ptr<DvdNavEngine> DvdNavEngine::Open(const std::string& path, std::string* why) {
    // SOCK_SEQPACKET keeps each request and answer one message with its bounds; SOCK_CLOEXEC keeps
    // the descriptors out of executed programs.
    int sockets[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sockets) != 0) {
        *why = SystemError("no socket for libdvdnav's process");
        return nullptr;
    }
    const pid_t player = getpid();
    const pid_t process = fork();
    if (process == 0) {
        close(sockets[0]);
        DvdNavServer::Run(sockets[1], player);
    }
    // The parent drops the child's end so that the child's ending shows at once as a failed send
    // or a zero-length receive.
    close(sockets[1]);
    if (process < 0) {
        close(sockets[0]);
        *why = SystemError("no process for libdvdnav");
        return nullptr;
    }
    std::unique_ptr<DvdNavEngine> engine(new DvdNavEngine(process, sockets[0]));
    const std::span<const std::uint8_t> name(reinterpret_cast<const std::uint8_t*>(path.data()), path.size());
    // The path travels as the Open request's data; when the process died meanwhile, error_ tells
    // how, else the library refused the disc.
    if (engine->Call(Op::Open, {}, name).answer.status != DVDNAV_STATUS_OK) {
        *why = engine->ended_ ? engine->error_ : "libdvdnav cannot open the disc";
        return nullptr;
    }
    return engine;
}

DvdNavEngine::DvdNavEngine(pid_t process, int socket)
    : process_(process), socket_(socket), message_(wire::kMostMessage) {}

DvdNavEngine::~DvdNavEngine() {
    End("the disc was closed");
}

bool DvdNavEngine::Ended() const {
    std::lock_guard lock(mutex_);
    return ended_;
}

std::string DvdNavEngine::Error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

DvdNavEngine::Reply DvdNavEngine::Call(Op op, std::initializer_list<std::int64_t> arguments,
                                       std::span<const std::uint8_t> data) {
    // Held over both send and receive so concurrent callers cannot interleave requests or
    // overwrite message_ before an answer is read.
    std::lock_guard lock(mutex_);
    Reply failed;
    // Answered after the end or on a failure on the way; its data is empty, so Copy leaves
    // callers' values unchanged.
    failed.answer.status = DVDNAV_STATUS_ERR;
    if (ended_) {
        return failed;
    }
    wire::Request request{op, {}};
    std::copy(arguments.begin(), arguments.end(), request.arguments);
    std::vector<std::uint8_t> message(sizeof request);
    std::memcpy(message.data(), &request, sizeof request);
    message.insert(message.end(), data.begin(), data.end());
    // MSG_NOSIGNAL turns writing to an ended process into an error return instead of a SIGPIPE for
    // the player; a partial send counts as failure too.
    if (send(socket_, message.data(), message.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(message.size())) {
        End({}); // the process ended: its status tells how
        return failed;
    }
    std::optional<Reply> reply = Receive(kLongestWait);
    if (!reply) {
        return failed;
    }
    if (reply->answer.status != DVDNAV_STATUS_OK) {
        // The error text follows data and log: with 0 data, 12 log and 20 error bytes it starts 12
        // bytes past the head. error_ changes only on a failing answer, so it keeps the latest
        // failure.
        const auto* text = reinterpret_cast<const char*>(message_.data()) + sizeof(wire::Answer) +
                           reply->answer.dataBytes + reply->answer.logBytes;
        error_.assign(text, reply->answer.errorBytes);
    }
    return *reply;
}

std::optional<DvdNavEngine::Reply> DvdNavEngine::Receive(std::chrono::milliseconds wait) {
    pollfd answer{socket_, POLLIN, 0};
    int ready = 0;
    do {
        ready = poll(&answer, 1, static_cast<int>(wait.count()));
    } while (ready < 0 && errno == EINTR);
    // No answer within the wait: a hung library is ended rather than waited on.
    if (ready == 0) {
        End("libdvdnav did not answer within " + std::to_string(kLongestWait.count()) + " s");
        return std::nullopt;
    }
    // A poll error, or a received length of 0 because the child closed its end by ending, ends the
    // engine with the reason left to the exit status.
    const ssize_t received = ready > 0 ? recv(socket_, message_.data(), message_.size(), 0) : -1;
    if (received <= 0) {
        End({});
        return std::nullopt;
    }
    Reply reply;
    if (static_cast<std::size_t>(received) >= sizeof reply.answer) {
        std::memcpy(&reply.answer, message_.data(), sizeof reply.answer);
    }
    const wire::Answer& head = reply.answer;
    // Summed in 64 bits so large counts cannot wrap round to equal the received length; the
    // message must hold exactly the head plus data, log and error parts.
    const std::uint64_t parts = std::uint64_t{head.dataBytes} + head.logBytes + head.errorBytes;
    if (static_cast<std::size_t>(received) < sizeof head ||
        sizeof head + parts != static_cast<std::uint64_t>(received)) {
        End("libdvdnav's process answered what is no answer");
        return std::nullopt;
    }
    const std::uint8_t* data = message_.data() + sizeof head;
    reply.data.assign(data, data + head.dataBytes);
    // The log is forwarded on every answer, failed or not; the error text stays in message_ for
    // Call to read.
    Forward(std::string_view(reinterpret_cast<const char*>(data) + head.dataBytes, head.logBytes));
    return reply;
}

void DvdNavEngine::End(const std::string& why) {
    // Reached from a failing call and from the destructor; the first reason is kept and later ones
    // are dropped.
    if (ended_) {
        return;
    }
    ended_ = true;
    close(socket_);
    // A process that answers no more is killed; one that ended itself (closing the socket as it did) keeps how.
    kill(process_, SIGKILL);
    int status = 0;
    pid_t waited = 0;
    do {
        waited = waitpid(process_, &status, 0);
    } while (waited < 0 && errno == EINTR);
    // An explicit reason wins; otherwise the exit status explains, e.g. a send failed by the
    // child's processor-time kill gives Ending's SIGVTALRM text.
    error_ = !why.empty() ? why : waited == process_ ? Ending(status) : "libdvdnav's process ended";
}

dvdnav_status_t DvdNavEngine::Status(Op op, std::initializer_list<std::int64_t> arguments) {
    return static_cast<dvdnav_status_t>(Call(op, arguments).answer.status);
}

dvdnav_status_t DvdNavEngine::Reset() {
    return Status(Op::Reset);
}

dvdnav_status_t DvdNavEngine::NextBlock(std::uint8_t* block, int* event, int* length) {
    // Event and length come in values; the block only as data of exactly DVD_VIDEO_LB_LEN bytes,
    // so an event without a block leaves the caller's buffer unchanged.
    const Reply reply = Call(Op::NextBlock);
    *event = static_cast<int>(reply.answer.values[0]);
    *length = static_cast<int>(reply.answer.values[1]);
    if (reply.data.size() == DVD_VIDEO_LB_LEN) {
        std::memcpy(block, reply.data.data(), DVD_VIDEO_LB_LEN);
    }
    return static_cast<dvdnav_status_t>(reply.answer.status);
}

dvdnav_status_t DvdNavEngine::StillSkip() {
    return Status(Op::StillSkip);
}

dvdnav_status_t DvdNavEngine::WaitSkip() {
    return Status(Op::WaitSkip);
}

dvdnav_status_t DvdNavEngine::Stop() {
    return Status(Op::Stop);
}

dvdnav_status_t DvdNavEngine::TitleInfo(std::int32_t* title, std::int32_t* part) {
    const Reply reply = Call(Op::TitleInfo);
    *title = static_cast<std::int32_t>(reply.answer.values[0]);
    *part = static_cast<std::int32_t>(reply.answer.values[1]);
    return static_cast<dvdnav_status_t>(reply.answer.status);
}

dvdnav_status_t DvdNavEngine::TitleProgram(std::int32_t* title, std::int32_t* chain, std::int32_t* program) {
    const Reply reply = Call(Op::TitleProgram);
    *title = static_cast<std::int32_t>(reply.answer.values[0]);
    *chain = static_cast<std::int32_t>(reply.answer.values[1]);
    *program = static_cast<std::int32_t>(reply.answer.values[2]);
    return static_cast<dvdnav_status_t>(reply.answer.status);
}

dvdnav_status_t DvdNavEngine::TimeSearch(std::uint64_t ticks) {
    return Status(Op::TimeSearch, {static_cast<std::int64_t>(ticks)});
}

dvdnav_status_t DvdNavEngine::SectorSearch(std::int64_t offset, std::int32_t origin) {
    return Status(Op::SectorSearch, {offset, origin});
}

dvdnav_status_t DvdNavEngine::AngleInfo(std::int32_t* current, std::int32_t* angles) {
    const Reply reply = Call(Op::AngleInfo);
    *current = static_cast<std::int32_t>(reply.answer.values[0]);
    *angles = static_cast<std::int32_t>(reply.answer.values[1]);
    return static_cast<dvdnav_status_t>(reply.answer.status);
}

dvdnav_status_t DvdNavEngine::AngleChange(std::int32_t angle) {
    return Status(Op::AngleChange, {angle});
}

std::int64_t DvdNavEngine::CurrentTime() {
    return Call(Op::CurrentTime).answer.values[0];
}

std::int8_t DvdNavEngine::ActiveAudio() {
    const Reply reply = Call(Op::ActiveAudio);
    // -1 means no answer: the value is used only when the call succeeded.
    return reply.answer.status == DVDNAV_STATUS_OK ? static_cast<std::int8_t>(reply.answer.values[0]) : -1;
}

std::int8_t DvdNavEngine::ActiveSubpicture() {
    const Reply reply = Call(Op::ActiveSubpicture);
    return reply.answer.status == DVDNAV_STATUS_OK ? static_cast<std::int8_t>(reply.answer.values[0]) : -1;
}

dvdnav_status_t DvdNavEngine::AudioAttributes(std::uint8_t stream, audio_attr_t* attributes) {
    const Reply reply = Call(Op::AudioAttributes, {stream});
    Copy(reply.data, attributes);
    return static_cast<dvdnav_status_t>(reply.answer.status);
}

dvdnav_status_t DvdNavEngine::Highlight(std::int32_t* button) {
    const Reply reply = Call(Op::Highlight);
    *button = static_cast<std::int32_t>(reply.answer.values[0]);
    return static_cast<dvdnav_status_t>(reply.answer.status);
}

std::optional<pci_t> DvdNavEngine::Pci() {
    const Reply reply = Call(Op::Pci);
    // Requires pci_t's exact size, so a short or failed answer yields nothing rather than a partly
    // filled structure.
    if (reply.answer.status != DVDNAV_STATUS_OK || reply.data.size() != sizeof(pci_t)) {
        return std::nullopt;
    }
    pci_t pci;
    Copy(reply.data, &pci);
    return pci;
}

dvdnav_status_t DvdNavEngine::HighlightArea(std::int32_t button, std::int32_t mode,
                                            dvdnav_highlight_area_t* area) {
    const Reply reply = Call(Op::HighlightArea, {button, mode});
    Copy(reply.data, area);
    return static_cast<dvdnav_status_t>(reply.answer.status);
}

DvdDomain DvdNavEngine::CurrentDomain() {
    // Tested in this order, so several set bits report the title domain before either menu; none
    // of the three means first play.
    const auto domains = Call(Op::Domain).answer.values[0];
    if ((domains & wire::kTitleDomain) != 0) {
        return DvdDomain::Title;
    }
    if ((domains & wire::kTitleSetMenuDomain) != 0) {
        return DvdDomain::VideoTitleSetMenu;
    }
    return (domains & wire::kManagerMenuDomain) != 0 ? DvdDomain::VideoManagerMenu : DvdDomain::FirstPlay;
}

user_ops_t DvdNavEngine::Restrictions() {
    // Zero-initialised, so the result stays all zero when the call fails or the answer has another
    // size.
    user_ops_t restrictions{};
    Copy(Call(Op::Restrictions).data, &restrictions);
    return restrictions;
}

dvdnav_status_t DvdNavEngine::ActivateCommand(std::int32_t button, const vm_cmd_t& command) {
    return static_cast<dvdnav_status_t>(Call(Op::ActivateCommand, {button}, command.bytes).answer.status);
}

std::uint32_t DvdNavEngine::TitleChapters(std::int32_t title, std::vector<std::uint64_t>* ends,
                                          std::uint64_t* duration) {
    const Reply reply = Call(Op::TitleChapters, {title});
    const auto chapters = static_cast<std::uint32_t>(reply.answer.values[0]);
    ends->resize(reply.data.size() / sizeof(std::uint64_t));
    if (!ends->empty()) {
        std::memcpy(ends->data(), reply.data.data(), ends->size() * sizeof(std::uint64_t));
    }
    *duration = static_cast<std::uint64_t>(reply.answer.values[1]);
    // The count holds only when it matches the ends received: values[0] of 5 with 40 bytes gives
    // 5; with 32 bytes, 0, though ends keeps 4.
    return ends->size() == chapters ? chapters : 0;
}

dvdnav_status_t DvdNavEngine::Position(std::uint32_t* block, std::uint32_t* blocks) {
    const Reply reply = Call(Op::Position);
    *block = static_cast<std::uint32_t>(reply.answer.values[0]);
    *blocks = static_cast<std::uint32_t>(reply.answer.values[1]);
    return static_cast<dvdnav_status_t>(reply.answer.status);
}

dvdnav_status_t DvdNavEngine::MenuCall(DVDMenuID_t menu) {
    return Status(Op::MenuCall, {menu});
}

dvdnav_status_t DvdNavEngine::GoUp() {
    return Status(Op::GoUp);
}

dvdnav_status_t DvdNavEngine::TitlePlay(std::int32_t title) {
    return Status(Op::TitlePlay, {title});
}

dvdnav_status_t DvdNavEngine::PartPlay(std::int32_t title, std::int32_t part) {
    return Status(Op::PartPlay, {title, part});
}

dvdnav_status_t DvdNavEngine::PartSearch(std::int32_t part) {
    return Status(Op::PartSearch, {part});
}

dvdnav_status_t DvdNavEngine::NextProgram() {
    return Status(Op::NextProgram);
}

dvdnav_status_t DvdNavEngine::PreviousProgram() {
    return Status(Op::PreviousProgram);
}

dvdnav_status_t DvdNavEngine::TopProgram() {
    return Status(Op::TopProgram);
}

dvdnav_status_t DvdNavEngine::UpperButton() {
    return Status(Op::UpperButton);
}

dvdnav_status_t DvdNavEngine::LowerButton() {
    return Status(Op::LowerButton);
}

dvdnav_status_t DvdNavEngine::LeftButton() {
    return Status(Op::LeftButton);
}

dvdnav_status_t DvdNavEngine::RightButton() {
    return Status(Op::RightButton);
}

dvdnav_status_t DvdNavEngine::SelectButton(std::int32_t button) {
    return Status(Op::SelectButton, {button});
}

dvdnav_status_t DvdNavEngine::ActivateButton() {
    return Status(Op::ActivateButton);
}

dvdnav_status_t DvdNavEngine::MouseSelect(std::int32_t x, std::int32_t y) {
    return Status(Op::MouseSelect, {x, y});
}

} // namespace plat::dvd
