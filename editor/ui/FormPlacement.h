#pragma once
// A form's placement restored from and kept in the editor's settings file, in the section named after
// the form (its objectName). Restored placements are fitted onto the screens' work areas.
class QWidget;
struct TEditorFolders;

// Nothing without an ini folder, when the file cannot be read or when it holds no placement of the form
// (which then keeps its own place and size).
void LoadFormPlacement(QWidget& form, const TEditorFolders& folders);
// False without an ini folder or when the file cannot be read or written.
bool SaveFormPlacement(const QWidget& form, const TEditorFolders& folders);
