#pragma once
// The Sub Mover window as the video link sees it: a window laid over the picture of the editor's video
// window, with the subtitle mover drawing the on-video display on it. The forms implement it.
#include "editor/TProfileCursor.h"
#include "platform/win/Types.h"

#include <cstdint>
#include <functional>

class TSubDisplay;
class TSubScreenControler;
class TSubEvents;

class ISubMoverWindow {
public:
    using MoverCallback = std::function<void(std::int32_t code, const TProfileCursor& cursor)>;
    using PositionSink = std::function<void(TSubEvents* event, std::int32_t x, std::int32_t y)>;
    using ReleaseGate = std::function<bool(const TProfileCursor& cursor)>;

    virtual ~ISubMoverWindow() = default;

    // The video panel's own rectangle (0, 0, width, height).
    virtual plat::win::RECT PanelRect() const = 0;
    // Lays the window over `rect` of the video panel, sizes its picture to it and sets the mover's
    // mapping up to cover the picture; answers that mapping.
    virtual TSubScreenControler& PlaceOver(const plat::win::RECT& rect) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    // Whether the video window or the Sub Mover window is the active one.
    virtual bool IsVideoOrMoverActive() const = 0;

    // The mover: bound to the display (none: unbound), drawing on the colour key with only the grabbed
    // subtitle and the window cut to the drawn pixels.
    virtual void AttachMover(TSubDisplay* display, std::uint32_t colourKey) = 0;
    virtual void SetMoverAspectRatio(double aspect) = 0;
    virtual void RefreshMover() = 0;
    virtual void SetMoverCallback(MoverCallback callback) = 0;
    virtual void SetPositionSink(PositionSink sink) = 0;
    // Asked before a release acts on a subtitle: false puts it back and does nothing else.
    virtual void SetReleaseGate(ReleaseGate gate) = 0;
    // Whether a drag moves the subtitle by explicit position (PosX/PosY) or by its margins.
    virtual void SetMoverExplicitPosition(bool explicitPosition) = 0;
};
