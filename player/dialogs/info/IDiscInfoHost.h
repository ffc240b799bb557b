#pragma once
// What the disc information dialog uses of the player's main window: whether a player exists, the
// player's own disc information kept in step with what the dialog writes, the stop jacket picture and
// the error texts.
#include <string>

class IDiscInfoHost {
public:
    virtual ~IDiscInfoHost() = default;
    virtual bool HasPlayer() const = 0;
    // The profile of the per-disc folder (ending with a separator) was saved: when that is the
    // folder of the disc now loaded, the player's information of it takes the profile too.
    virtual void DiscProfileChanged(const std::u16string& folder, const std::u16string& profile) = 0;
    // The stop picture is read again from the current disc's folder.
    virtual void LoadJacketPicture() = 0;
    virtual void ShowError(const std::u16string& text) = 0;
};
