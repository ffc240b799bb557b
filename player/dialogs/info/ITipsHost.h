#pragma once
// What the tips window uses of the player's main window: the "show a tip at start" setting.
class ITipsHost {
public:
    virtual ~ITipsHost() = default;
    virtual bool TipsAtStart() const = 0;
    // Takes the setting and writes it into the settings file at once (a write that fails is reported
    // to the user there).
    virtual void StoreTipsAtStart(bool on) = 0;
};
