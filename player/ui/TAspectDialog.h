#pragma once
// The main window's side of the aspect ratio dialog: what the dialog uses of the main window, the
// commands that show it and move the picture through it, and its part in the start (the last used
// profile), the player's events (the media's aspect file), the command line ("AR:") and the close.
#include "player/dialogs/aspect/IZoomHost.h"

#include <string>

class TDVDMain;
class TZoom;

class TAspectDialog : public IZoomHost {
public:
    explicit TAspectDialog(TDVDMain& main);

    // The form as the start makes it (null when it goes); binds or unbinds the commands that use it.
    void SetForm(TZoom* form);
    TZoom* Form() const { return form_; }
    // The settings folder, the video controller and the last used profile, which is then loaded.
    void InitAfterForms();
    // Player events 6 (play state) and 38 (the media's aspect file applied): the media's settings.
    void OnPlayerEvent(uint32_t event);
    // Each play: the zoom page's preview follows.
    void AfterPlay();
    // The command line's "AR:": a profile file.
    void LoadProfileFile(const std::string& path);
    // Keeps the selected profile's name as the last used one; the video controller is about to go.
    void Close();

    // IZoomHost
    void DisableShortcuts() override;
    void EnableShortcuts() override;
    void LoadFormPosition(QWidget* form) override;
    void SaveFormPosition(const QWidget* form) override;
    TScreenSize ScreenSize() override;
    QRect VideoMonitor() override;
    uint32_t ColorKey() override;

private:
    void BindCommands();

    TDVDMain& main_;
    TZoom* form_ = nullptr;
};
