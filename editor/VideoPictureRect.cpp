/*
 * Asks the play control's video controller for the picture rectangle, and hands it out only when
 * the call succeeds and the rectangle has both width and height.
 */
#include "editor/VideoPictureRect.h"

#include "player/model/controllers/TVideoControl.h"
#include "player/model/hub/TPlayControl.h"

bool QueryVideoPictureRect(TPlayControl* playControl, plat::win::RECT& rect) {
    auto* video = playControl != nullptr ? dynamic_cast<TVideoControl*>(playControl->Controllers().Video.get())
                                         : nullptr;
    plat::win::RECT answer{};
    if (video == nullptr || video->GetVideoRect(&answer) != 0 || answer.right == answer.left ||
        answer.bottom == answer.top) {
        return false;
    }
    // On every failing path `rect` is left untouched.
    rect = answer;
    return true;
}
