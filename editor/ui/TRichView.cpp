#include "editor/ui/TRichView.h"

#include "editor/TRichText.h"

#include <QMimeData>
#include <QTextDocument>

TRichView::TRichView(QWidget* parent) : QTextEdit(parent) {}

bool TRichView::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasHtml() || source->hasText();
}

void TRichView::insertFromMimeData(const QMimeData* source) {
    QTextCursor cursor = textCursor();
    QTextDocument pasted;
    if (source->hasHtml()) {
        pasted.setHtml(source->html());
    } else if (source->hasText()) {
        pasted.setPlainText(source->text());
    } else {
        return;
    }
    TRichText::InsertFiltered(cursor, pasted);
    setTextCursor(cursor);
    ensureCursorVisible();
}
