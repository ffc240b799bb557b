#include "editor/ui/TWaitForm.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// How long showing waits for the window system at most (a window manager that never maps the form).
constexpr int kExposeLimitMs = 2000;
// The info line's width in letters "n": a longer info (a deep path) gives way in its middle.
constexpr int kInfoLineChars = 64;

// Ends an event loop when the window it watches is exposed.
class TExposeWatch : public QObject {
public:
    explicit TExposeWatch(QEventLoop& loop) : loop_(loop) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            loop_.quit();
        }
        return false;
    }

private:
    QEventLoop& loop_;
};

} // namespace

TWaitForm::TWaitForm() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool) {
    setObjectName("WaitForm");
    setWindowTitle("Wait...");
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel("Pellit", this);
    QFont big = title->font();
    big.setPointSize(20);
    big.setBold(true);
    big.setItalic(true);
    title->setFont(big);
    layout->addWidget(title);
    layout->addWidget(new QLabel("The Subtitles Editor ", this));
    layout->addWidget(new QLabel("Please wait...", this));
    action_ = new QLabel("----", this);
    action_->setObjectName("Lb_Action");
    layout->addWidget(action_);
    auto* panel = new QWidget(this);
    panel->setObjectName("Pn_ActInfo");
    auto* panelLayout = new QVBoxLayout(panel);
    info_ = new QLabel("---", panel);
    info_->setObjectName("Lb_ActInfo");
    info_->setTextFormat(Qt::PlainText);
    info_->setFixedWidth(info_->fontMetrics().horizontalAdvance(QString(kInfoLineChars, QLatin1Char('n'))));
    panelLayout->addWidget(info_);
    layout->addWidget(panel);
    // The form is as large as its lines need, whatever the info: it is sized before it is first shown, and
    // the busy editor does not lay it out again while it shows.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->activate();
    setCursor(Qt::WaitCursor);
}

void TWaitForm::ShowWait(std::u16string_view action, std::u16string_view info) {
    action_->setText(QString::fromStdU16String(std::u16string(action)));
    SetWaitInfo(info);
    if (!cursorSaved_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cursorSaved_ = true;
    }
    show();
    raise();
    WaitUntilExposed();
    repaint();
}

void TWaitForm::WaitUntilExposed() {
    QWindow* window = windowHandle();
    if (window == nullptr || window->isExposed()) {
        return;
    }
    QEventLoop loop;
    TExposeWatch watch(loop);
    window->installEventFilter(&watch);
    QTimer::singleShot(kExposeLimitMs, &loop, &QEventLoop::quit);
    // No input reaches the editor while it waits: the user cannot start anything in between.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    window->removeEventFilter(&watch);
}

void TWaitForm::SetWaitInfo(std::u16string_view info) {
    // A path keeps its start and its file name.
    const QString text = QString::fromStdU16String(std::u16string(info));
    info_->setText(info_->fontMetrics().elidedText(text, Qt::ElideMiddle, info_->contentsRect().width()));
    repaint();
}

void TWaitForm::HideWait() {
    if (cursorSaved_) {
        QApplication::restoreOverrideCursor();
        cursorSaved_ = false;
    }
    hide();
}
