/*
 * The action is owned by `owner` and named for lookup. A non-empty handler is connected with
 * `owner` as context, so the connection ends when `owner` is destroyed.
 */
#include "editor/ui/FormAction.h"

QAction* NewFormAction(QObject* owner, const char* name, const QString& caption, const QKeySequence& shortcut,
                       Qt::ShortcutContext context, std::function<void()> handler) {
    auto* action = new QAction(caption, owner);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setShortcutContext(context);
    if (handler) {
        QObject::connect(action, &QAction::triggered, owner, std::move(handler));
    }
    return action;
}
