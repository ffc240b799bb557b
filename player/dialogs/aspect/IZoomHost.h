#pragma once
// What the aspect dialog uses of the player's main window: its shortcuts (off while the dialog is
// shown), the dialog's place in "Form Pos.ini", the screen the position's size is measured against,
// the monitor that shows the video and the colour key.
#include "player/model/controllers/AspectRatioXml.h"

#include <QRect>

#include <cstdint>

class QWidget;

class IZoomHost {
public:
    virtual ~IZoomHost() = default;
    virtual void DisableShortcuts() = 0;
    virtual void EnableShortcuts() = 0;
    virtual void LoadFormPosition(QWidget* form) = 0;
    virtual void SaveFormPosition(const QWidget* form) = 0;
    // The frame the core measures the position in (the primary screen's size): the default position
    // and "Reset" take it whole, and "Centered" centres the rectangle in it, which centres the picture
    // in the video window on whichever monitor that is.
    virtual TScreenSize ScreenSize() = 0;
    // The geometry of the monitor that shows the video: the dialog first shows there. Empty when there
    // is none.
    virtual QRect VideoMonitor() = 0;
    // 0x00BBGGRR
    virtual uint32_t ColorKey() = 0;
};
