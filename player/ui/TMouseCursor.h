#pragma once
// The player's mouse cursor, shown or hidden for the whole program (the system's cursor counter on
// Windows): hiding blanks it over the video windows and asks the core to hide its own. The blank
// cursor is set on those windows themselves, not pushed on the application's override stack, so that
// a wait cursor pushed meanwhile and the cursor coming back never take each other's place.
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class IVideoControl;

class TMouseCursor {
public:
    // The windows the video shows in (null entries for windows not made yet).
    using VideoForms = std::function<std::vector<QWidget*>()>;

    explicit TMouseCursor(VideoForms videoForms);
    // Gives a hidden cursor back.
    ~TMouseCursor();
    TMouseCursor(const TMouseCursor&) = delete;
    TMouseCursor& operator=(const TMouseCursor&) = delete;

    // Nothing when the cursor is already so; otherwise the cursor changes and the core (when given)
    // is told.
    void Show(bool show, IVideoControl* video);
    bool Shown() const { return shown_; }

private:
    void Blank();
    // Each blanked window takes again the cursor of the widget under the pointer (its own when the
    // pointer is elsewhere).
    void Restore();

    VideoForms videoForms_;
    std::vector<QPointer<QWidget>> blanked_;
    bool shown_ = true;
};
