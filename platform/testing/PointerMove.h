#pragma once
// The pointer moved to a place on the screen as a window system tells the program: the top-level
// window under it is told the pointer came in when it came from elsewhere (the one before that it
// left), then of the move. Without the coming in, Qt knows no widget under the pointer, and a window
// shows no widget's cursor.
#include <QPoint>

namespace plat::testing {

void MovePointer(QPoint global);

} // namespace plat::testing
