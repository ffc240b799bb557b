#pragma once
// The event editor's rich view: a text edit whose pastes keep only the formatting the source text can
// carry (rich text is filtered, pictures are refused), and which keeps its scrolled place when shown.
#include <QTextEdit>

class TRichView : public QTextEdit {
public:
    explicit TRichView(QWidget* parent);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void showEvent(QShowEvent* event) override;
};
