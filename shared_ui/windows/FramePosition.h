#pragma once
// A kept window place is the place of the window's frame, the title bar and borders the window manager
// puts around it, as the programs read it back from a window that stands on the screen.
class QPoint;
class QWidget;

// Puts the top-left corner of the window's frame at `place`. A window the window manager has not framed
// yet (not made, or made but not shown) has its own window told that the place is the frame's; once framed
// on the screen, it is moved there if it stands elsewhere (the toolkit takes the place for the inside's
// when the window changes size before it is framed).
void MoveFrameTo(QWidget& window, const QPoint& place);

// Where the frame's top-left corner stands now, or stood before the window was maximised. The frame's
// margins are the window manager's as they are now, not the toolkit's copy, which can lag behind.
QPoint FramePositionNow(const QWidget& window);

// Where the frame's top-left corner stands, or stood before the window was minimised or maximised; for a
// window the program hid, where it stood as it was hidden (see THiddenFramePlaces).
QPoint NormalFramePosition(const QWidget& window);
