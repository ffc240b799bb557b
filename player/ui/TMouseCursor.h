#pragma once
// The player's mouse cursor, shown or hidden for the whole program: it is the process's cursor count,
// which the core's cursor order moves too, so the two never disagree. Hiding blanks the pointer over the
// windows that follow the count (the video panel, the full-screen window) and asks the core to hide its
// own. The blank cursor is set on those windows themselves, not pushed on the application's override
// stack, so that a wait cursor pushed meanwhile and the cursor coming back never take each other's place.
class IVideoControl;

class TMouseCursor {
public:
    TMouseCursor() = default;
    // Gives a hidden cursor back.
    ~TMouseCursor();
    TMouseCursor(const TMouseCursor&) = delete;
    TMouseCursor& operator=(const TMouseCursor&) = delete;

    // Nothing when the cursor is already so; otherwise the count is moved across 0 and the core (when
    // given) is told.
    void Show(bool show, IVideoControl* video);
    bool Shown() const;
};
