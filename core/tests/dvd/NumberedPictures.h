#pragma once
// The pictures a video surface receives from a disc whose pictures carry their number (the late-sound
// test disc of make-dvd.sh): a strip of twelve 60-pixel blocks across the top 96 of 576 lines, white
// for a set bit, holding the picture's number in its title in bits 0-7, the title in bits 8-9 and
// bits 10 and 11 set. Records each one with the moment the surface received it.
#include "platform/video/VideoSurface.h"

#include <QImage>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class NumberedPictures {
public:
    struct Picture {
        std::chrono::steady_clock::time_point at;
        int title;
        int number;
    };

    explicit NumberedPictures(plat::video::VideoSurface& surface);
    ~NumberedPictures();
    NumberedPictures(const NumberedPictures&) = delete;
    NumberedPictures& operator=(const NumberedPictures&) = delete;

    // The numbered pictures of the title received so far, in the order they came.
    std::vector<Picture> OfTitle(int title) const;
    // Their numbers and moments (ms after the first), for failure messages.
    static std::string Describe(const std::vector<Picture>& pictures);
    // The title and number a picture carries; nothing when it carries no strip.
    static std::optional<Picture> Read(const QImage& picture);

private:
    plat::video::VideoSurface& surface_;
    mutable std::mutex mutex_;
    std::vector<Picture> pictures_;
    plat::video::VideoSurface::ListenerId listener_;
};
