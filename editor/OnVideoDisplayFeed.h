#pragma once
// Fills the on-video display from the edited profile: the current language's styles, then the current
// title's merged events (each shown with its script event's text and keyed by the script event and
// the selection it came through), or the current timed script's own events. The display becomes
// block 1, current and enabled.
class TMyVideo;
class TShared;

void FeedOnVideoDisplay(TShared& shared, TMyVideo& video);
