#pragma once
// The application's hint settings (shown or not, colour, delays), which the settings file fills and
// the settings dialog changes; the program's tool tips follow them at once.
#include "player/model/settings/IHintSettings.h"
#include "player/ui/THintDisplay.h"

class TApplicationHints : public IHintSettings {
public:
    THintValues Hints() const override { return values_; }
    void SetHints(const THintValues& hints) override;

private:
    THintValues values_{};
    THintDisplay display_;
};
