/*
 * Runs the loaded skin. Load prepares a separate package, and only after that succeeds does Adopt
 * clear the old skin, copy the borrowed bitmaps and pass each record to TSkinBuilder, which fills
 * the form, control and label lists as a friend. Forms are shown, hidden and swapped by object
 * name. The place of the last unanchored form hidden is kept, so the next form shown takes it.
 * ArrangeForms sets anchored forms in the video window's corners, and unanchored ones follow its
 * edges through their docking. Display setters store each value and pass it to the labels and seek
 * bars of the matching kind.
 */
#include "player/ui/skin/TSkinScript.h"

#include "player/ui/skin/ISkinActionSink.h"
#include "player/ui/skin/SkinText.h"
#include "player/ui/skin/TSkinBuilder.h"
#include "player/ui/skin/TSkinPackage.h"

#include <QApplication>
#include <QRect>
#include <QScreen>

#include <optional>
#include <vector>

TSkinScript::TSkinScript(ISkinActionSink& sink) : sink_(sink) {}

TSkinScript::~TSkinScript() {
    Clear();
}

void TSkinScript::Clear() {
    mainForm_ = nullptr;
    // Labels and seek bars are built as children of their forms while owned here, so they are
    // destroyed before forms_. A QWidget that is deleted leaves its parent, which then does not
    // delete it again.
    buttons_.clear();
    speedButtons_.clear();
    seekBars_.clear();
    for (auto& list : labels_) {
        list.clear();
    }
    forms_.clear();
    // Restarts the FirstForm/NextForm walk, whose index would otherwise outlast the old list.
    walk_ = 0;
}

bool TSkinScript::Load(const std::string& scriptName, const std::string& archivePath) {
    TSkinPackage package;
    std::u16string message;
    // The package is read in full before anything is cleared, so a failing skin leaves the running
    // one in place.
    if (!package.Prepare(scriptName, archivePath, message)) {
        sink_.ReportError(message);
        return false;
    }
    Adopt(package, archivePath);
    return true;
}

void TSkinScript::Adopt(TSkinPackage& package, const std::string& archivePath) {
    Clear();
    messages_ = package.Messages();
    menuLeft_ = package.MenuLeft();
    videoBackground_ = package.VideoBackground();
    // The builder may set these names from the script. Without them there is no screen-mode swap.
    windowForm_.clear();
    fullScreenForm_.clear();
    archivePath_ = archivePath;
    TSkinBuilder builder(*this, sink_, package);
    for (const SkinObjectRecord& record : package.Records()) {
        builder.Build(record);
    }
    // A script that names no main form gets its first form as main. That form is renamed
    // "MainForm", saves its place when destroyed, and is placed now from the saved position.
    if (mainForm_ == nullptr && !forms_.empty()) {
        TSkinForm& first = *forms_.front();
        first.setObjectName(QStringLiteral("MainForm"));
        first.SetMainForm(true);
        mainForm_ = &first;
        sink_.LoadFormPosition(first);
    }
    // New labels and seek bars start blank, so the values kept from before are pushed into them.
    RefreshDisplays();
}

void TSkinScript::UpdateForms() {
    for (const auto& form : forms_) {
        form->repaint();
    }
}

// The interface is the main skin form: the one the loader shows, and the one hidden at start when a
// setting hides the interface.
void TSkinScript::HideInterface() {
    // A second call would overwrite the saved visibility with false.
    if (interfaceHidden_) {
        return;
    }
    if (mainForm_ != nullptr) {
        // Records whether the form was shown, so ShowInterface reopens it only in that case.
        mainForm_->SetVisibleMark(mainForm_->isVisible());
        mainForm_->hide();
    }
    interfaceHidden_ = true;
}

void TSkinScript::ShowInterface() {
    if (mainForm_ != nullptr && mainForm_->VisibleMark()) {
        mainForm_->show();
    }
    interfaceHidden_ = false;
}

void TSkinScript::ShowForm(const QString& name) {
    for (const auto& form : forms_) {
        if (form->objectName() != name) {
            continue;
        }
        if (!interfaceHidden_) {
            form->show();
        }
        form->SetVisibleMark(true);
        // The form takes the place of the last unanchored form hidden, or the origin before any
        // was hidden.
        form->move(form->x(), lastHidden_.y());
        form->move(lastHidden_.x(), form->y());
    }
}

void TSkinScript::HideForm(const QString& name) {
    for (const auto& form : forms_) {
        if (form->objectName() != name) {
            continue;
        }
        form->hide();
        form->SetVisibleMark(false);
        // A form that stands in the video has no place of its own for the next form to take.
        if (form->Anchor() == SkinAnchor::None) {
            // An anchored form's place comes from ArrangeForms, so it is not recorded.
            lastHidden_ = form->pos();
        }
    }
}

void TSkinScript::SwitchScreenMode(bool fullScreen) {
    fullScreen_ = fullScreen;
    if (fullScreen) {
        // Hiding runs first, so the form shown takes the hidden one's place. Then anchored forms
        // are moved to the video window.
        HideForm(windowForm_);
        ShowForm(fullScreenForm_);
    } else {
        HideForm(fullScreenForm_);
        ShowForm(windowForm_);
    }
    ArrangeForms(Arrange::Move);
}

bool TSkinScript::ArrangeForms(Arrange kind) {
    // Moving, showing and raising windows can cause a nested call. That call returns false and
    // changes nothing while the outer one runs.
    if (arranging_) {
        return false;
    }
    arranging_ = true;
    const QRect video = sink_.VideoWindowRect();
    for (const auto& form : forms_) {
        if (form->Anchor() == SkinAnchor::None) {
            continue;
        }
        const int w = form->width();
        const int h = form->height();
        // With a 100, 50, 800 by 600 video window and a 200 by 40 BottomRight form, the target is
        // (700, 610).
        QPoint target(video.left(), video.top());
        if (form->Anchor() == SkinAnchor::TopRight || form->Anchor() == SkinAnchor::BottomRight) {
            target.setX(video.left() + video.width() - w);
        }
        if (form->Anchor() == SkinAnchor::BottomLeft || form->Anchor() == SkinAnchor::BottomRight) {
            target.setY(video.top() + video.height() - h);
        }
        const bool visible = form->isVisible();
        if (kind == Arrange::Hide) {
            // A form that is the active window stays shown.
            if (visible && QApplication::activeWindow() != form.get()) {
                form->SetVisibleMark(false);
                form->hide();
            }
            continue;
        }
        // Show reveals hidden forms without taking focus, except the other screen mode's form, and
        // never moves forms already visible. Move moves only visible forms.
        if (kind == Arrange::Show && !visible && !IsOtherScreenModeForm(*form)) {
            form->setAttribute(Qt::WA_ShowWithoutActivating);
            form->show();
            form->SetVisibleMark(true);
        } else if (!(kind == Arrange::Move && visible)) {
            continue;
        }
        form->move(target);
        form->raise();
    }
    arranging_ = false;
    return true;
}

// The form of the full-screen swap that belongs to the screen mode the player is not in: only the swap
// shows it.
bool TSkinScript::IsOtherScreenModeForm(const TSkinForm& form) const {
    const QString& other = fullScreen_ ? windowForm_ : fullScreenForm_;
    // An empty name never matches, so a skin without the swap has no such form.
    return !other.isEmpty() && form.objectName() == other;
}

void TSkinScript::FollowVideoWindow(const QRect& before, const QRect& after) {
    std::vector<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens.push_back(screen->availableGeometry());
    }
    for (const auto& form : forms_) {
        if (form->Anchor() != SkinAnchor::None || !form->isVisible()) {
            continue;
        }
        const QRect frame = form->frameGeometry();
        const std::optional<QPoint> place = form->Docking().Follow(frame, before, after, screens);
        // Without a place, the window stays where it is.
        if (!place) {
            continue;
        }
        form->move(*place);
        // Stopped by the screen's edge over the video window, the window stays in sight over it.
        if (QRect(*place, frame.size()).intersects(after)) {
            form->raise();
        }
    }
}

void TSkinScript::RestoreForms() {
    for (const auto& form : forms_) {
        // Secondary forms come first and the main form last, so the main form ends on top.
        if (form.get() != mainForm_ && form->isVisible()) {
            form->showNormal();
            form->raise();
        }
    }
    if (mainForm_ != nullptr && mainForm_->isVisible()) {
        mainForm_->showNormal();
        mainForm_->raise();
    }
}

TSkinForm* TSkinScript::FormOfButton(QObject* sender) const {
    if (sender == nullptr) {
        return nullptr;
    }
    const QByteArray kind = sender->metaObject()->className();
    // Only these exact class names pass. A subclass reports its own name and is refused.
    if (kind != "TWinHoverButton" && kind != "THoverButton") {
        return nullptr;
    }
    // Returns null when the button's parent is not a skin form.
    return qobject_cast<TSkinForm*>(static_cast<QWidget*>(sender)->parentWidget());
}

void TSkinScript::RunFormToggle(QObject* sender) {
    TSkinForm* own = FormOfButton(sender);
    if (own == nullptr) {
        return;
    }
    const QString argument = static_cast<THoverButton*>(sender)->PrmData();
    if (argument == QStringLiteral("-")) {
        HideForm(own->objectName());
    } else {
        ShowForm(argument);
    }
}

void TSkinScript::RunFormSwitch(QObject* sender) {
    TSkinForm* own = FormOfButton(sender);
    if (own == nullptr) {
        return;
    }
    const QString argument = static_cast<THoverButton*>(sender)->PrmData();
    // Hiding first records the place of an unanchored own form, which the form shown then takes.
    HideForm(own->objectName());
    ShowForm(argument);
}

QString TSkinScript::Cut(const QString& text, std::size_t length) {
    // Keeps at most length characters. Shorter text is returned whole.
    return text.left(static_cast<qsizetype>(length));
}

void TSkinScript::PassLabels(const char* kind, const QString& text) {
    for (std::size_t i = 0; i < kLabelKinds.size(); ++i) {
        if (SkinText::SameText(kLabelKinds[i], kind)) {
            for (const auto& label : labels_[i]) {
                label->SetText(text);
            }
        }
    }
}

void TSkinScript::SetTime(int64_t ms) {
    time_ = ms;
    for (const auto& label : labels_[kTimeDisplayList]) {
        label->ShowTime(ms);
    }
}

void TSkinScript::SetTitle(const QString& text) {
    // The stored copy is cut, but labels get the full text. "123456" is kept as "12345", which
    // RefreshDisplays later passes on.
    title_ = Cut(text, kMaxTitle);
    PassLabels("TitleDisplay", text);
}

void TSkinScript::SetChapter(const QString& text) {
    chapter_ = Cut(text, kMaxChapter);
    PassLabels("ChapterDisplay", text);
}

void TSkinScript::SetProfileName(const QString& text) {
    profileName_ = Cut(text, kMaxProfileName);
    PassLabels("ProfileNameDisplay", text);
}

void TSkinScript::SetVolume(const QString& text) {
    volume_ = Cut(text, kMaxVolume);
    PassLabels("VolumeDisplay", text);
}

void TSkinScript::SetDuration(int64_t ms) {
    duration_ = ms;
    for (const auto& bar : seekBars_) {
        bar->SetDuration(ms);
    }
    for (const auto& label : labels_[kTimeDisplayList]) {
        label->SetDuration(ms);
    }
}

void TSkinScript::SetPosition(int64_t ms) {
    position_ = ms;
    for (const auto& bar : seekBars_) {
        bar->SetPosition(ms);
    }
}

void TSkinScript::RefreshDisplays() {
    SetTime(time_);
    SetTitle(title_);
    SetChapter(chapter_);
    SetProfileName(profileName_);
    SetVolume(volume_);
    SetDuration(duration_);
    SetPosition(position_);
}

void TSkinScript::SetModeButtons(bool dvdMode, bool down) {
    const int action = sink_.ModeAction(dvdMode);
    // kNoAction means the mode has no button to press.
    if (action == ISkinActionSink::kNoAction) {
        return;
    }
    auto press = [action, down](THoverButton& button) {
        // Only buttons with that action tag that are still up are set. A button already down is
        // left as it is.
        if (button.ActionTag() == action && !button.Down()) {
            button.SetDown(down);
        }
    };
    for (const auto& button : buttons_) {
        press(button->Button());
    }
    for (const auto& button : speedButtons_) {
        press(button->Button());
    }
}

TSkinForm* TSkinScript::FirstForm() {
    // The walk uses one shared index, so two walks cannot run interleaved.
    walk_ = 0;
    return NextForm();
}

TSkinForm* TSkinScript::NextForm() {
    if (walk_ >= forms_.size()) {
        return nullptr;
    }
    return forms_[walk_++].get();
}
