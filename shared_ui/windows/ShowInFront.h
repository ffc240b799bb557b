#pragma once
// A window the user asks for comes up where the user sees it: shown, back from the window manager's
// iconified state (where showing alone leaves it), and in front of the others.
class QWidget;

void ShowInFront(QWidget& window);
