#pragma once
// What the video window uses of the main form: the full-screen window and the screen mode, the skin
// and the window its forms stand around, the mouse cursor, the wheel and double-click functions, dropped
// files, its own saved place and the play control it refreshes.
#include <cstdint>
#include <string>
#include <vector>

class QWidget;
class TFullscreen;
class TPlayControl;
class TPlayerSkin;

class IVideoHost {
public:
    virtual ~IVideoHost() = default;

    // Each null while it does not exist.
    virtual TPlayControl* PlayControl() const = 0;
    virtual TPlayerSkin* Skin() const = 0;
    virtual TFullscreen* FullscreenForm() const = 0;
    // The video window, or the full-screen one; nullptr while there is none.
    virtual QWidget* SkinAnchor() const = 0;

    virtual bool IsClosing() const = 0;
    virtual void SetScreenMode(int32_t mode) = 0;
    virtual void ShowMouseCursor(bool show) = 0;
    virtual void RunDoubleClickFunction() = 0;
    virtual void FormMouseWheelUp() = 0;
    virtual void FormMouseWheelDown() = 0;
    virtual void OnDropFiles(const std::vector<std::string>& files) = 0;
    virtual void LoadFormPosition(QWidget* form) = 0;
};
