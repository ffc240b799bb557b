/*
 * Builds the settings dialog's controls and wires their behaviour through event filters. Each
 * control gets an object name and a Qt parent that owns it. LinkHover restyles a link label as the
 * pointer enters and leaves it, and ClickFilter turns a left-button release into a callback. The
 * Choose*Into functions read the controls' current state and pass it to an IConfigChoosers chooser
 * as the starting value. They write the answer back only when the chooser returns one, so
 * cancelling leaves the controls untouched.
 */
#include "shared_ui/config/ConfigWidgets.h"

#include "shared_ui/config/IConfigChoosers.h"
#include "shared_ui/config/TColorSwatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace ConfigWidgets {
namespace {

// Sets the object name from the Latin-1 bytes of `name`. TConfigBindings finds controls again by
// this name, so a control built without the right name is silently skipped there.
template <class Control> Control* Named(Control* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// Colours the link label as the pointer enters and leaves it.
class LinkHover : public QObject {
public:
    using QObject::QObject;

protected:
    // Installed only by Link, so `watched` is always a label. The hover and normal styles each
    // replace the whole style sheet that Link set.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
            const bool over = event->type() == QEvent::Enter;
            static_cast<QWidget*>(watched)->setStyleSheet(
                over ? QStringLiteral("color: #008000; text-decoration: underline;")
                     : QStringLiteral("color: #0000FF; text-decoration: none;"));
        }
        // Returns the base result (false), so the label still receives Enter and Leave.
        return QObject::eventFilter(watched, event);
    }
};

// Runs an action when the watched widget is clicked.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}

protected:
    // Fires on any left-button release the widget receives, wherever the pointer is, then lets the
    // event pass on to the widget.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            action_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

} // namespace

void OnClick(QWidget* widget, std::function<void()> action) {
    // The filter is parented to the widget, so it is deleted with it. Each call adds another
    // filter, so two calls on one widget run both actions.
    widget->installEventFilter(new ClickFilter(widget, std::move(action)));
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& text) {
    return Named(new QCheckBox(text, parent), name);
}

QRadioButton* Radio(QWidget* parent, const char* name, const QString& text) {
    return Named(new QRadioButton(text, parent), name);
}

QSpinBox* Spin(QWidget* parent, const char* name) {
    return Named(new QSpinBox(parent), name);
}

QComboBox* Choice(QWidget* parent, const char* name, const QStringList& items) {
    auto* choice = Named(new QComboBox(parent), name);
    choice->addItems(items);
    return choice;
}

QLabel* Label(QWidget* parent, const char* name, const QString& text) {
    return Named(new QLabel(text, parent), name);
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
    return Named(new QPushButton(text, parent), name);
}

QToolButton* Toggle(QWidget* parent, const char* name, const QString& text) {
    auto* button = Named(new QToolButton(parent), name);
    button->setText(text);
    button->setCheckable(true);
    return button;
}

QLabel* Link(QWidget* parent, const char* name, const QString& text) {
    auto* link = Label(parent, name, text);
    link->setStyleSheet(QStringLiteral("color: #0000FF;"));
    link->setCursor(Qt::PointingHandCursor);
    link->installEventFilter(new LinkHover(link));
    return link;
}

void ChooseColourInto(IConfigChoosers& choosers, TColorSwatch& swatch) {
    if (const std::optional<QColor> chosen = choosers.ChooseColour(swatch.ToQColor())) {
        swatch.SetColour(TColorSwatch::FromQColor(*chosen));
    }
}

void ChooseFontInto(IConfigChoosers& choosers, QLabel& name, QLabel& size, QAbstractButton& bold,
                    QAbstractButton& italic) {
    QFont initial(name.text());
    // A size label that is empty or not a number gives 0. Clamping to 1 keeps the point size
    // valid, e.g. "" opens the chooser at 1 pt.
    initial.setPointSize(std::max(1, size.text().toInt()));
    initial.setBold(bold.isChecked());
    initial.setItalic(italic.isChecked());
    if (const std::optional<QFont> chosen = choosers.ChooseFont(initial)) {
        name.setText(chosen->family());
        size.setText(QString::number(chosen->pointSize()));
        bold.setChecked(chosen->bold());
        italic.setChecked(chosen->italic());
    }
}

void ChooseFolderInto(IConfigChoosers& choosers, QLineEdit& edit, const QString& title,
                      const QString& initialFolder) {
    const QString chosen = choosers.ChooseFolder(title, initialFolder);
    if (!chosen.isEmpty()) {
        edit.setText(chosen);
    }
}

} // namespace ConfigWidgets
