#pragma once
// A form's placement restored from and kept in the editor's settings file, in the section named after
// the form (its objectName). Restored placements are fitted onto the screens' work areas, and so is a
// window that is shown for the first time or asked to be made fully visible.
class QWidget;
struct TEditorFolders;

// Nothing without an ini folder, when the file cannot be read or when it holds no placement of the form
// (which then keeps its own place and size).
void LoadFormPlacement(QWidget& form, const TEditorFolders& folders);
// False without an ini folder or when the file cannot be read or written.
bool SaveFormPlacement(const QWidget& form, const TEditorFolders& folders);

// Fits the window, frame included, into the work area it overlaps most: shrunk (not below its minimum
// size) when larger than the area, and moved inside it. A window the window manager has not framed yet
// is reckoned with the frame of one that it has, or with the style's title bar and frame widths. With
// `keepPlace` a window the program never placed keeps its place, which the window manager chooses.
void FitOnScreen(QWidget& window, bool keepPlace = false);
