/*
 * Sends every paste through TRichText::InsertFiltered at the caret. When the view is shown, it
 * restores the scroll position it had before QTextEdit's own show handling.
 */
#include "editor/ui/TRichView.h"

#include "editor/TRichText.h"

#include <QMimeData>
#include <QScrollBar>
#include <QTextDocument>

TRichView::TRichView(QWidget* parent) : QTextEdit(parent) {}

bool TRichView::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasHtml() || source->hasText();
}

void TRichView::insertFromMimeData(const QMimeData* source) {
    QTextCursor cursor = textCursor();
    QTextDocument pasted;
    // HTML is preferred when both forms are offered, so its formatting reaches the filter.
    if (source->hasHtml()) {
        pasted.setHtml(source->html());
    } else if (source->hasText()) {
        pasted.setPlainText(source->text());
    } else {
        return;
    }
    TRichText::InsertFiltered(cursor, pasted);
    // The insert works on a copy of the caret, so the copy is set back for the view to follow and
    // scroll to.
    setTextCursor(cursor);
    ensureCursorVisible();
}

void TRichView::showEvent(QShowEvent* event) {
    // QTextEdit scrolls to the caret when first shown; the editor has placed the text already.
    const int x = horizontalScrollBar()->value();
    // Both positions are taken before the base handler runs, because that handler may move them.
    const int y = verticalScrollBar()->value();
    QTextEdit::showEvent(event);
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
}
