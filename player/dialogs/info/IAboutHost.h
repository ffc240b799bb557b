#pragma once
// What the about box uses of the player's main window: the version check and the web browser.
#include <string>

class IAboutHost {
public:
    virtual ~IAboutHost() = default;
    // A check for a newer version asked for by the user: its result is always reported.
    virtual void CheckForNewVersion() = 0;
    // Opens the page in the desktop's web browser.
    virtual void OpenWebPage(const std::string& url) = 0;
};
