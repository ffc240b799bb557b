/*
 * Shows or hides the process's cursor through the platform's cursor state, and tells the video
 * control so its cursor follows.
 */
#include "player/ui/TMouseCursor.h"

#include "platform/win/Cursor.h"
#include "player/model/controllers/IVideoControl.h"

TMouseCursor::~TMouseCursor() {
    plat::win::SetCursorShown(true);
}

void TMouseCursor::Show(bool show, IVideoControl* video) {
    // Returns early when the state is unchanged, so neither the platform nor the video control is
    // told again.
    if (show == Shown()) {
        return;
    }
    plat::win::SetCursorShown(show);
    if (video != nullptr) {
        video->ShowCursor(show);
    }
}

bool TMouseCursor::Shown() const {
    return plat::win::IsCursorShown();
}
