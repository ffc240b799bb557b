#pragma once
// Fills the on-video display from the edited profile as the events preview fills its own: the current
// language's styles ("Default" added when none has that name), then the block of the current title's
// merged events or of the current timed script's own events (KeyedEventsBlock), so that the on-video
// mover's slot n is the preview's column n. The display becomes block 1, current and enabled.
class TMyVideo;
class TShared;

void FeedOnVideoDisplay(TShared& shared, TMyVideo& video);
