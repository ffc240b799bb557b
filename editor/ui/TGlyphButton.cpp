/*
 * Keeps a fixed glyph on a tool button: after binding and after every action change, the glyph
 * replaces the icon QToolButton copied from the action.
 */
#include "editor/ui/TGlyphButton.h"

#include <QAction>

TGlyphButton::TGlyphButton(const char* name, const QIcon& glyph, QWidget* parent)
    : QToolButton(parent), glyph_(glyph) {
    setObjectName(name);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIcon(glyph_);
}

void TGlyphButton::Bind(QAction* action) {
    setDefaultAction(action);
    setEnabled(action != nullptr && action->isEnabled());
    setIcon(glyph_);
}

void TGlyphButton::actionEvent(QActionEvent* event) {
    QToolButton::actionEvent(event);
    setIcon(glyph_);
}
