#pragma once
// What the bridge between the main form and the command scripts uses of the main form, beyond what its
// main-window object does: the play control and the settings dialog that scripts reach.
#include "player/ui/IScriptMainWindowHost.h"

class IScriptPlaylistWindow;
class IScriptSettingsDialog;
class TPlayControl;

class IScriptBridgeHost : public IScriptMainWindowHost {
public:
    // Each null while it does not exist.
    virtual TPlayControl* PlayControl() const = 0;
    virtual IScriptSettingsDialog* ScriptSettingsDialog() const = 0;
    virtual IScriptPlaylistWindow* ScriptPlaylistWindow() const = 0;
};
