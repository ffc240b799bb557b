#pragma once
// A named action of a form: its caption, its shortcut and where that shortcut works, run by the handler
// when one is given (the caller adds it to the widget whose shortcuts it joins).
#include <QAction>
#include <QKeySequence>
#include <QString>

#include <functional>

QAction* NewFormAction(QObject* owner, const char* name, const QString& caption, const QKeySequence& shortcut,
                       Qt::ShortcutContext context, std::function<void()> handler);
