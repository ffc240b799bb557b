#pragma once
// What the go-to-time dialog uses of the player's main window: where the player is, the seek, and the
// dialog's place in "Form Pos.ini".
#include <cstdint>
#include <optional>

class QWidget;

class IGoToPosHost {
public:
    virtual ~IGoToPosHost() = default;
    // The player's current position in milliseconds; nothing while there is no player.
    virtual std::optional<int32_t> CurrentPositionMs() = 0;
    virtual void SeekTo(uint32_t ms) = 0;
    virtual void LoadFormPosition(QWidget* form) = 0;
    virtual void SaveFormPosition(const QWidget* form) = 0;
};
