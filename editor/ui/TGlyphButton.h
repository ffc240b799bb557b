#pragma once
// A tool button that shows a glyph alone, the action it runs giving it its hint and its enabled state.
// The glyph is the button's own: it stays when the action changes, although a bound action hands the
// button its own icon (none, for most of the actions the editor shares between forms) on every change.
#include <QIcon>
#include <QToolButton>

class TGlyphButton : public QToolButton {
public:
    TGlyphButton(const char* name, const QIcon& glyph, QWidget* parent);

    // The button runs the action; without one it is off.
    void Bind(QAction* action);

protected:
    void actionEvent(QActionEvent* event) override;

private:
    QIcon glyph_;
};
