#pragma once
// libdvdnav at work in a process of its own (DvdNavServer), with the calls the navigator makes of it.
// libdvdnav's machine runs a disc's navigation commands: where they lead nowhere it asserts, which ends the
// process it runs in, on some it loops for ever, on others it reads outside its tables. A disc is checked
// before libdvdnav runs it (DvdNavigationCheck), and what the check cannot foresee must not end or corrupt
// the player: libdvdnav's failures end its own process. A call that process does not answer (it ended, or
// it ran past its share of processor time, or waited on the disc past any reading's time) ends the engine:
// that call and every later one fail, and Error() tells why.
#include "platform/dvd/DvdNavWire.h"
#include "platform/dvd/DvdTypes.h"

#include <dvdnav/dvdnav.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plat::dvd {

class DvdNavEngine {
public:
    // What the engine waits for an answer: far beyond a reading of an optical drive that spins up.
    static constexpr std::chrono::seconds kLongestWait{60};

    // Starts the process and opens the disc in it; null with why when either fails.
    static std::unique_ptr<DvdNavEngine> Open(const std::string& path, std::string* why);
    ~DvdNavEngine();
    DvdNavEngine(const DvdNavEngine&) = delete;
    DvdNavEngine& operator=(const DvdNavEngine&) = delete;

    // Whether libdvdnav's process ended; every call fails from then on.
    bool Ended() const;
    // Why the process ended; else libdvdnav's error of the last call that failed.
    std::string Error() const;

    // libdvdnav's calls, on the disc opened; the buttons are those of the navigation packet in play.
    dvdnav_status_t Reset();
    dvdnav_status_t NextBlock(std::uint8_t* block, int* event, int* length);
    dvdnav_status_t StillSkip();
    dvdnav_status_t WaitSkip();
    dvdnav_status_t Stop();
    dvdnav_status_t TitleInfo(std::int32_t* title, std::int32_t* part);
    dvdnav_status_t TitleProgram(std::int32_t* title, std::int32_t* chain, std::int32_t* program);
    dvdnav_status_t TimeSearch(std::uint64_t ticks);
    dvdnav_status_t SectorSearch(std::int64_t offset, std::int32_t origin);
    dvdnav_status_t AngleInfo(std::int32_t* current, std::int32_t* angles);
    dvdnav_status_t AngleChange(std::int32_t angle);
    std::int64_t CurrentTime();
    std::int8_t ActiveAudio();
    std::int8_t ActiveSubpicture();
    dvdnav_status_t AudioAttributes(std::uint8_t stream, audio_attr_t* attributes);
    dvdnav_status_t Highlight(std::int32_t* button);
    // The navigation packet in play; nothing once the engine ended.
    std::optional<pci_t> Pci();
    dvdnav_status_t HighlightArea(std::int32_t button, std::int32_t mode, dvdnav_highlight_area_t* area);
    // The domain libdvdnav plays in (the first play until it plays another).
    DvdDomain CurrentDomain();
    user_ops_t Restrictions();
    dvdnav_status_t ActivateCommand(std::int32_t button, const vm_cmd_t& command);
    // The title's chapters' ends and its length (90 kHz ticks); 0 chapters when it cannot tell them.
    std::uint32_t TitleChapters(std::int32_t title, std::vector<std::uint64_t>* ends,
                                std::uint64_t* duration);
    dvdnav_status_t Position(std::uint32_t* block, std::uint32_t* blocks);
    dvdnav_status_t MenuCall(DVDMenuID_t menu);
    dvdnav_status_t GoUp();
    dvdnav_status_t TitlePlay(std::int32_t title);
    dvdnav_status_t PartPlay(std::int32_t title, std::int32_t part);
    dvdnav_status_t PartSearch(std::int32_t part);
    dvdnav_status_t NextProgram();
    dvdnav_status_t PreviousProgram();
    dvdnav_status_t TopProgram();
    dvdnav_status_t UpperButton();
    dvdnav_status_t LowerButton();
    dvdnav_status_t LeftButton();
    dvdnav_status_t RightButton();
    dvdnav_status_t SelectButton(std::int32_t button);
    dvdnav_status_t ActivateButton();
    dvdnav_status_t MouseSelect(std::int32_t x, std::int32_t y);

private:
    struct Reply {
        wire::Answer answer{};
        std::vector<std::uint8_t> data;
    };

    DvdNavEngine(pid_t process, int socket);
    // Makes the call and waits for its answer; one that does not come ends the engine.
    Reply Call(wire::Op op, std::initializer_list<std::int64_t> arguments = {},
               std::span<const std::uint8_t> data = {});
    dvdnav_status_t Status(wire::Op op, std::initializer_list<std::int64_t> arguments = {});
    std::optional<Reply> Receive(std::chrono::milliseconds wait);
    // Ends the process (killing it when it did not end itself) and records why.
    void End(const std::string& why);

    mutable std::mutex mutex_; // a call and its answer at a time
    pid_t process_;
    int socket_;
    std::string error_;
    bool ended_ = false;
    std::vector<std::uint8_t> message_; // an answer as received
};

} // namespace plat::dvd
