#pragma once
// The width a small dialog needs for the window manager's title bar to show its whole caption: the
// caption in the application's font made bold, as title bars draw it, and room for the bar's icon,
// its three buttons and margins. A short question or message is otherwise narrower than its caption,
// which the title bar then shows cut ("Confir…ation").
class QString;

int CaptionFittingWidth(const QString& caption);
