/*
 * Gives the translator a view of a Qt form as named components, each with a class name and a text
 * and hint reached through Qt's property system by name. FormComponents walks the widget tree
 * recursively, dropping objects that are unnamed or carry Qt's "qt_"/"_q_" prefixes, then appends
 * the actions and other objects registered through RegisterForm and RegisterComponent. A shared
 * seen set keeps each object listed once across both passes. ComponentClass picks a class in three
 * steps: a name set with SetComponentClass, then whether an action is shown in a menu, then the
 * widget's Qt type. TextProperty then uses that class and the object's meta-object to choose the
 * property that ComponentText and SetComponentText read and write.
 */
#include "subtitles/translator/FormComponents.h"

#include "subtitles/translator/FormComponentList.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringList>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <unordered_set>

namespace translator {
namespace {

// Order matters: TextProperty returns the first of these that the object declares as writable, so
// an object with both "text" and "title" is handled through "text".
constexpr const char* kTextProperties[] = {"text", "title", "plainText"};
// Used for hover buttons whatever their meta-object declares; if the property is not declared,
// Qt's setProperty stores it as a dynamic property.
constexpr char kHoverTextProperty[] = "Texto";
constexpr char kHintProperty[] = "toolTip";

bool IsHoverButton(const QString& className) {
    return className == u"TWinHoverButton" || className == u"TTexHoverButton" ||
           className == u"TStaticHoverButton";
}

// associatedObjects lists the widgets the action has been added to; being in any menu or menu bar
// is enough to count as a menu item.
bool ShownInMenu(const QAction* action) {
    const QList<QObject*> shownIn = action->associatedObjects();
    return std::any_of(shownIn.begin(), shownIn.end(), [](const QObject* object) {
        return qobject_cast<const QMenu*>(object) || qobject_cast<const QMenuBar*>(object);
    });
}

// The checks run from specific to general: QCheckBox, QRadioButton and QToolButton all derive from
// QAbstractButton, so they must be tested before it. A QPushButton falls through to "TButton".
QString ClassOfWidget(const QObject* component) {
    if (qobject_cast<const QCheckBox*>(component)) {
        return QStringLiteral("TCheckBox");
    }
    if (qobject_cast<const QRadioButton*>(component)) {
        return QStringLiteral("TRadioButton");
    }
    if (qobject_cast<const QToolButton*>(component)) {
        return QStringLiteral("TSpeedButton");
    }
    if (qobject_cast<const QAbstractButton*>(component)) {
        return QStringLiteral("TButton");
    }
    if (qobject_cast<const QLabel*>(component)) {
        return QStringLiteral("TLabel");
    }
    if (qobject_cast<const QGroupBox*>(component)) {
        return QStringLiteral("TGroupBox");
    }
    if (qobject_cast<const QLineEdit*>(component)) {
        return QStringLiteral("TEdit");
    }
    if (qobject_cast<const QPlainTextEdit*>(component) || qobject_cast<const QTextEdit*>(component)) {
        return QStringLiteral("TMemo");
    }
    if (qobject_cast<const QMenu*>(component)) {
        return QStringLiteral("TMenuItem");
    }
    // An empty class is not in IsMappedClass's list, so any other Qt type, such as a spin box or a
    // scroll area, is never translated unless a class is set explicitly.
    return {};
}

// The name of the property that carries the component's text, or nullptr when it has none.
const char* TextProperty(const QObject* component, const QString& className) {
    if (IsHoverButton(className)) {
        return kHoverTextProperty;
    }
    const QMetaObject* meta = component->metaObject();
    // indexOfProperty gives -1 for an undeclared name. A declared but read-only property is
    // skipped, and the loop moves on to the next name.
    for (const char* name : kTextProperties) {
        const int index = meta->indexOfProperty(name);
        if (index >= 0 && meta->property(index).isWritable()) {
            return name;
        }
    }
    return nullptr;
}

// A named object that is not one of those Qt makes inside its own widgets, which Qt names "qt_..." (a
// spin box's line edit, a scroll area's viewport) or, for a few, "_q_...".
bool IsComponent(const QObject* object) {
    // An unnamed object is never a component, because the language file addresses components by
    // name.
    const QString& name = object->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1StringView("qt_")) &&
           !name.startsWith(QLatin1StringView("_q_"));
}

// The components among the descendants, in tree order; those inside Qt's inner objects (the contents of
// a scroll area's viewport) too.
void AddDescendants(QObject* parent, std::vector<QObject*>& out, std::unordered_set<QObject*>& seen) {
    // The recursion also descends into children that are not components themselves, so a named
    // label inside a scroll area's "qt_" viewport is still listed.
    for (QObject* child : parent->children()) {
        if (IsComponent(child) && seen.insert(child).second) {
            out.push_back(child);
        }
        AddDescendants(child, out, seen);
    }
}

} // namespace

// Built once, on the first call. QStringList::contains compares case-sensitively by default, so
// "tlabel" is not mapped.
bool IsMappedClass(const QString& className) {
    static const QStringList mapped = {
        QStringLiteral("TLabel"),       QStringLiteral("TPanel"),         QStringLiteral("TGroupBox"),
        QStringLiteral("TSpeedButton"), QStringLiteral("TCheckBox"),      QStringLiteral("TButton"),
        QStringLiteral("TMemo"),        QStringLiteral("TEdit"),          QStringLiteral("TAction"),
        QStringLiteral("TTntAction"),   QStringLiteral("TEditCopy"),      QStringLiteral("TEditPaste"),
        QStringLiteral("TEditCut"),     QStringLiteral("TEditSelectAll"), QStringLiteral("TMenuItem"),
    };
    return IsHoverButton(className) || mapped.contains(className);
}

void SetComponentClass(QObject* component, const char* className) {
    // Stored as a dynamic QString property, which ComponentClass reads back before any type-based
    // guess.
    component->setProperty(kClassProperty, QString::fromUtf8(className));
}

QString ComponentClass(const QObject* component) {
    const QVariant named = component->property(kClassProperty);
    // An explicitly set class takes precedence over both the action rule and the widget-type rule.
    if (named.isValid()) {
        return named.toString();
    }
    if (const auto* action = qobject_cast<const QAction*>(component)) {
        return ShownInMenu(action) ? QStringLiteral("TMenuItem") : QStringLiteral("TAction");
    }
    return ClassOfWidget(component);
}

void RegisterForm(QWidget* form) {
    // findChildren searches recursively by default. The form is prepended so that actions added
    // directly to the form are registered too.
    QList<QWidget*> widgets = form->findChildren<QWidget*>();
    widgets.prepend(form);
    for (QWidget* widget : widgets) {
        for (QAction* action : widget->actions()) {
            RegisterComponent(form, action); // listing ignores the ones the form owns anyway
        }
    }
}

void RegisterComponent(QWidget* form, QObject* component) {
    // Registering goes through Of, while FormComponents uses Find and handles a null result. A
    // form that was never registered therefore lists only its descendants.
    FormComponentList::Of(form)->Add(component);
}

std::vector<QObject*> FormComponents(QWidget* form) {
    std::vector<QObject*> components;
    std::unordered_set<QObject*> seen;
    AddDescendants(form, components, seen);
    const FormComponentList* registered = FormComponentList::Find(form);
    for (QObject* component : registered ? registered->Components() : std::vector<QObject*>()) {
        // Registered actions that the form also owns were already found in the tree walk, and the
        // seen set skips them. Unnamed registered objects are dropped here as well.
        if (IsComponent(component) && seen.insert(component).second) {
            components.push_back(component);
        }
    }
    return components;
}

QString ComponentText(const QObject* component, const QString& className) {
    const char* property = TextProperty(component, className);
    // A property that is declared but unset gives an invalid QVariant, which converts to an empty
    // string.
    return property ? component->property(property).toString() : QString();
}

void SetComponentText(QObject* component, const QString& className, const QString& text) {
    // Without a text property nothing is set, so no dynamic property is created on such a
    // component.
    if (const char* property = TextProperty(component, className)) {
        component->setProperty(property, text);
    }
}

QString ComponentHint(const QObject* component) {
    // The same property name is used for every component. An object that does not declare it gives
    // an empty hint here, and SetComponentHint adds it as a dynamic property.
    return component->property(kHintProperty).toString();
}

void SetComponentHint(QObject* component, const QString& hint) {
    component->setProperty(kHintProperty, hint);
}

} // namespace translator
