/*
 * Installs one event filter on the application that gives program menus the shared flat style on
 * each widget's Polish event, unless the widget was already given a style. Install first looks for
 * an existing instance among the application's children, so the filter and its style exist once
 * however often it is called. IsProgramMenu decides which menus count, walking up through the
 * menus a sub-menu hangs in.
 */
#include "subtitles/menus/TNetMenuLook.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

constexpr QLatin1StringView kQtNamePrefix("qt_");

// An empty name or one starting with "qt_" counts as Qt's own, so such a menu needs a program menu
// above it.
bool IsNamedByTheProgram(const QWidget& menu) {
    const QString& name = menu.objectName();
    return !name.isEmpty() && !name.startsWith(kQtNamePrefix);
}

} // namespace

TNetMenuLook::TNetMenuLook(QObject* application) : QObject(application) {}

TNetMenuLook& TNetMenuLook::Install() {
    QCoreApplication* application = QCoreApplication::instance();
    // QCoreApplication::instance() is dereferenced, so an application must exist before Install is
    // called.
    for (QObject* child : application->children()) {
        if (auto* installed = dynamic_cast<TNetMenuLook*>(child)) {
            return *installed;
        }
    }
    auto* look = new TNetMenuLook(application);
    application->installEventFilter(look);
    return *look;
}

bool TNetMenuLook::IsProgramMenu(const QWidget& widget) {
    if (qobject_cast<const QMenuBar*>(&widget)) {
        return true;
    }
    if (!qobject_cast<const QMenu*>(&widget)) {
        return false;
    }
    if (IsNamedByTheProgram(widget)) {
        return true;
    }
    // A sub-menu counts only when its parent is a menu or menu bar that counts itself. A menu bar
    // parent always does, and the recursion stops at the first parent that is neither.
    const QWidget* holder = widget.parentWidget();
    return holder != nullptr &&
           (qobject_cast<const QMenu*>(holder) || qobject_cast<const QMenuBar*>(holder)) &&
           IsProgramMenu(*holder);
}

bool TNetMenuLook::eventFilter(QObject* watched, QEvent* event) {
    // Polishing comes before the menu's own handling of it, which polishes it with the style set here.
    if (event->type() == QEvent::Polish && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // WA_SetStyle is set once setStyle was called on the widget, so a menu's own style is
        // kept. The event is not consumed: the base filter's answer is returned.
        if (!widget->testAttribute(Qt::WA_SetStyle) && IsProgramMenu(*widget)) {
            widget->setStyle(&style_);
        }
    }
    return QObject::eventFilter(watched, event);
}
