#include "LibraryRun.h"

#include "platform/dvd/DvdNavEngine.h"

#include <dvdnav/dvdnav_events.h>

namespace plat::dvd::test {

namespace {

constexpr int kFirstMenuButtons = 4; // more than a test disc's menus have
constexpr int kTitles = 4;           // more than a test disc has
constexpr int kChapters = 4;         // more than a test disc's titles have
constexpr int kBlocksAfterAButton = 1500;
constexpr int kBlocksOfAChapter = 300;
constexpr std::uint8_t kInfiniteStill = 255;

// Reads on; the first menu met gets `button` (0: none, its time is waited out), later ones their first.
// False when libdvdnav's process ended.
bool ReadOn(DvdNavEngine& nav, int blocks, int button) {
    std::uint8_t block[DVD_VIDEO_LB_LEN];
    for (int read = 0; read < blocks; ++read) {
        int event = DVDNAV_NOP;
        int length = 0;
        if (nav.NextBlock(block, &event, &length) != DVDNAV_STATUS_OK) {
            break; // an error libdvdnav tells: it handled the disc
        }
        if (event == DVDNAV_STOP) {
            break;
        }
        if (event == DVDNAV_WAIT) {
            nav.WaitSkip();
        }
        if (event != DVDNAV_STILL_FRAME) {
            continue;
        }
        const std::optional<pci_t> pci = nav.Pci();
        if (button > 0 && pci && pci->hli.hl_gi.btn_ns > 0) {
            if (button > pci->hli.hl_gi.btn_ns || nav.SelectButton(button) != DVDNAV_STATUS_OK) {
                break;
            }
            nav.ActivateButton();
            button = 1;
        } else if (reinterpret_cast<const dvdnav_still_event_t*>(block)->length != kInfiniteStill) {
            nav.StillSkip();
        } else {
            break; // held until a command the player gives
        }
    }
    return !nav.Ended();
}

std::unique_ptr<DvdNavEngine> Opened(const std::string& disc) {
    std::string why;
    return DvdNavEngine::Open(disc, &why);
}

} // namespace

bool LibrariesPlay(const std::string& disc) {
    for (int button = 0; button <= kFirstMenuButtons; ++button) {
        const std::unique_ptr<DvdNavEngine> nav = Opened(disc);
        if (nav == nullptr) {
            return true; // refused by libdvdnav itself
        }
        if (!ReadOn(*nav, kBlocksAfterAButton, button)) {
            return false;
        }
    }
    const std::unique_ptr<DvdNavEngine> nav = Opened(disc);
    for (int title = 1; nav != nullptr && title <= kTitles; ++title) {
        for (int chapter = 1; chapter <= kChapters; ++chapter) {
            if (nav->PartPlay(title, chapter) == DVDNAV_STATUS_OK && !ReadOn(*nav, kBlocksOfAChapter, 1)) {
                return false;
            }
        }
    }
    return nav == nullptr || !nav->Ended();
}

} // namespace plat::dvd::test
