/*
 * Names the edit and emits doubleClicked after the line edit's own double-click handling.
 */
#include "shared_ui/config/TFolderEdit.h"

TFolderEdit::TFolderEdit(const QString& name, QWidget* parent) : QLineEdit(parent) {
    setObjectName(name);
}

void TFolderEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    Q_EMIT doubleClicked();
}
