/*
 * Builds the multi-event form and keeps, for each setting, a touched flag in flags_ that Touch
 * sets from the widgets' change signals and ShowTouched paints. The constructor lays out the
 * style, shift, margin and text-option rows and ends with Reset. Showing the form resets it again.
 * Load refills the style list, and updating_ keeps that refill from counting as a user edit.
 * Changes gathers the flags and the current control values into a TMultiEventChanges, which
 * ApplyToEvents hands to each event together with an optional rewrap step. The OK button only
 * notifies the events listing, which decides when to apply.
 */
#include "editor/ui/TEventMultiEdit.h"

#include "editor/TEventSoftWrap.h"
#include "editor/ui/TEventsListing.h"
#include "foundation/TPointer.h"
#include "subtitles/scripts/ScrUtils.h"
#include "subtitles/scripts/TStyles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace {

constexpr int kRepeatMs = 100;
// Upper bound of each margin spin box; margins start at 0.
constexpr int kMaxMargin = 2000;
// The layer spin box spans -10000 to 10000.
constexpr int kLayerLimit = 10000;
const QColor kTouchedColour(0x00, 0x80, 0x00);

// How a touched setting shows: an edit or option green with white text, a caption in green.
enum class TTouchedLook { kField, kOption, kCaption };

// Builds a fresh default palette on each call, so an untouched widget loses any colour set
// earlier, including the red of a negative shift. Only the option look fills its background, so
// auto-fill is switched on and off with it.
void ShowTouchedOn(QWidget* widget, bool touched, TTouchedLook look) {
    QPalette palette;
    if (touched) {
        switch (look) {
        case TTouchedLook::kField:
            palette.setColor(QPalette::Base, kTouchedColour);
            palette.setColor(QPalette::Text, Qt::white);
            break;
        case TTouchedLook::kOption:
            // A check box fills its background with its own background role, which is the role
            // auto-fill uses.
            palette.setColor(widget->backgroundRole(), kTouchedColour);
            palette.setColor(QPalette::WindowText, Qt::white);
            break;
        case TTouchedLook::kCaption:
            palette.setColor(QPalette::WindowText, kTouchedColour);
            palette.setColor(QPalette::ButtonText, kTouchedColour);
            break;
        }
    }
    widget->setAutoFillBackground(touched && look == TTouchedLook::kOption);
    widget->setPalette(palette);
}

} // namespace

// Reset comes last because it writes to and repaints every control, so all rows must exist first.
TEventMultiEdit::TEventMultiEdit(TEventsListing& listing) : listing_(listing) {
    setObjectName("EventMultiEdit");
    setWindowTitle("Multiple Events Changes");
    setWindowFlags(Qt::Tool);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(CreateStyleRow());
    layout->addLayout(CreateShiftRow());
    layout->addLayout(CreateMarginsRow());
    layout->addWidget(CreateTextOptions());
    auto* ok = new QPushButton("Update the selected events", this);
    ok->setObjectName("Bt_Ok");
    ok->setAutoDefault(false);
    // The button applies nothing itself; the listing receives kMultiEdit and does the applying.
    connect(ok, &QPushButton::clicked, this, [this] { listing_.Notify(TEventsListing::kMultiEdit, true); });
    layout->addWidget(ok);
    Reset();
}

QToolButton* TEventMultiEdit::AddToolButton(const char* name, const QString& caption) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(caption);
    return button;
}

QLayout* TEventMultiEdit::CreateStyleRow() {
    auto* row = new QHBoxLayout;
    styleLabel_ = new QLabel("Style :", this);
    styleLabel_->setObjectName("Lb_Style");
    styles_ = new QComboBox(this);
    styles_->setObjectName("Cb_StylesList");
    // Any change of the current text goes through Touch, including the clear and refill in Load;
    // updating_ keeps those out.
    connect(styles_, &QComboBox::currentTextChanged, this, [this] { Touch(flags_.StyleChanged); });
    dialogue_ = AddToolButton("Bt_Dialogue", "D");
    comment_ = AddToolButton("Bt_Comment", "#");
    for (QToolButton* button : {dialogue_, comment_}) {
        button->setCheckable(true);
    }
    // D and # act as a pair: a click on either checks that one, unchecks the other and marks the
    // kind touched. Reset leaves both up.
    connect(dialogue_, &QToolButton::clicked, this, [this] { SetKind(false); });
    connect(comment_, &QToolButton::clicked, this, [this] { SetKind(true); });
    layerLabel_ = new QLabel("Layer :", this);
    layerLabel_->setObjectName("Lb_Layer");
    row->addWidget(styleLabel_);
    row->addWidget(styles_, 1);
    row->addWidget(dialogue_);
    row->addWidget(comment_);
    row->addWidget(layerLabel_);
    // The flag is bound by reference to a field of flags_. Reset assigns flags_ but never moves
    // it, so the reference stays valid for the form's life.
    layer_ = AddNumber(this, "Ed_Layer", "Ud_Layer", -kLayerLimit, kLayerLimit, flags_.LayerChanged);
    row->addWidget(layer_);
    return row;
}

QLayout* TEventMultiEdit::CreateShiftRow() {
    auto* grid = new QGridLayout;
    shiftLabel_ = new QLabel("Time shift :", this);
    shiftLabel_->setObjectName("Lb_Shift");
    sign_ = AddToolButton("Bt_Sign", "+");
    // The sign flips through ShowShift, which rewrites the field with the current clamped
    // magnitude. The shift is then marked touched.
    connect(sign_, &QToolButton::clicked, this, [this] {
        ShowShift(!negative_, ShiftMagnitude());
        Touch(flags_.ShiftChanged);
    });
    shift_ = new QLineEdit(this);
    shift_->setObjectName("Ed_Shift");
    // Each digit may be left blank; blanks read as 0.
    shift_->setInputMask("0:00:00.00; ");
    // ShowShift's own setText also fires this signal, so a programmatic rewrite counts as a touch
    // unless updating_ is set, as it is in Reset.
    connect(shift_, &QLineEdit::textChanged, this, [this] { Touch(flags_.ShiftChanged); });
    auto* decrement = AddToolButton("Bt_DecSec", "-0.5[s]");
    auto* increment = AddToolButton("Bt_IncSec", "+0.5[s]");
    // The tag tells the shared handler which way to step: 2 increments, any other value
    // decrements.
    decrement->setProperty("tag", 1);
    increment->setProperty("tag", 2);
    for (QToolButton* button : {decrement, increment}) {
        // Held down, the step repeats every 100 ms; off the button it pauses.
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(kRepeatMs);
        button->setAutoRepeatInterval(kRepeatMs);
        connect(button, &QToolButton::clicked, this,
                [this, button] { StepShift(button->property("tag") == 2); });
    }
    shiftStart_ = new QCheckBox("Shift Start Time", this);
    shiftStart_->setObjectName("Ch_ShiftStart");
    shiftEnd_ = new QCheckBox("Shift End Time", this);
    shiftEnd_->setObjectName("Ch_ShiftEnd");
    // Both shift targets start checked, and Reset leaves them alone, so they keep the user's
    // choice between uses.
    shiftStart_->setChecked(true);
    shiftEnd_->setChecked(true);
    grid->addWidget(shiftLabel_, 0, 0);
    grid->addWidget(sign_, 0, 1);
    grid->addWidget(shift_, 0, 2);
    grid->addWidget(decrement, 0, 3);
    grid->addWidget(increment, 0, 4);
    grid->addWidget(shiftStart_, 1, 2);
    grid->addWidget(shiftEnd_, 1, 3, 1, 2);
    return grid;
}

QLayout* TEventMultiEdit::CreateMarginsRow() {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel("Margin override :", this);
    label->setObjectName("Lb_Margins");
    row->addWidget(label);
    // Each margin gets a caption named Lb_ plus its letter (Lb_L, Lb_R, Lb_V) and a spin box from
    // 0 to kMaxMargin, tied to its own touched flag.
    const auto add = [&](const char* caption, const char* edit, const char* upDown, bool& flag) {
        auto* marginLabel = new QLabel(caption, this);
        marginLabel->setObjectName(QString("Lb_") + caption);
        row->addWidget(marginLabel);
        QSpinBox* box = AddNumber(this, edit, upDown, 0, kMaxMargin, flag);
        row->addWidget(box);
        return box;
    };
    marginL_ = add("L", "Ed_LeftMargin", "Ud_LeftMargin", flags_.MarginLChanged);
    marginR_ = add("R", "Ed_RightMargin", "Ud_RightMargin", flags_.MarginRChanged);
    marginV_ = add("V", "Ed_VertMargin", "Ud_VertMargin", flags_.MarginVChanged);
    row->addStretch(1);
    return row;
}

QSpinBox* TEventMultiEdit::AddNumber(QWidget* parent, const char* editName, const char* upDownName,
                                     int minimum, int maximum, bool& flag) {
    // The spin box takes the up-down name, and its inner line edit, when one is found, takes the
    // edit name, so both can be looked up by name.
    auto* box = new QSpinBox(parent);
    box->setObjectName(upDownName);
    box->setRange(minimum, maximum);
    // The spin box's own edit carries the edit's name.
    if (auto* edit = box->findChild<QLineEdit*>()) {
        edit->setObjectName(editName);
    }
    // The flag is captured by reference, so it must be a field of flags_, which lives as long as
    // the form.
    connect(box, &QSpinBox::valueChanged, this, [this, &flag] { Touch(flag); });
    return box;
}

QWidget* TEventMultiEdit::CreateTextOptions() {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // Both removal options share RemoveChanged, and Changes folds them into one RemoveOverrides,
    // so checking either one asks for the same removal.
    removeAll_ = AddOption("Ch_RemoveAllPar", "Remove everything between { }", flags_.RemoveChanged);
    removeStyles_ = AddOption("Ch_RemStyles", "Remove styles overrides", flags_.RemoveChanged);
    softToHard_ =
        AddOption("Ch_SoftToForceLF", "Change soft linefeed by forced ones.", flags_.SoftToHardChanged);
    wordwrap_ = AddOption("Ch_AutoWordwrap", "Automatic soft-wordwrap", flags_.WordwrapChanged);
    // The options are created with the form as parent and are moved into the box here, so they lay
    // out inside it.
    for (QCheckBox* option : {removeAll_, removeStyles_, softToHard_, wordwrap_}) {
        option->setParent(box);
        layout->addWidget(option);
    }
    return box;
}

QCheckBox* TEventMultiEdit::AddOption(const char* name, const QString& caption, bool& flag) {
    auto* option = new QCheckBox(caption, this);
    option->setObjectName(name);
    connect(option, &QCheckBox::toggled, this, [this, &flag] { Touch(flag); });
    return option;
}

// The flag stays set until Reset clears it, or, for the style alone, until Load clears it.
void TEventMultiEdit::Touch(bool& flag) {
    if (!updating_) {
        flag = true;
        ShowTouched();
    }
}

// Repaints every setting from flags_. It runs after each touch and after the programmatic changes
// in ShowShift, Load and Reset.
void TEventMultiEdit::ShowTouched() {
    using enum TTouchedLook;
    ShowTouchedOn(styleLabel_, flags_.StyleChanged, kCaption);
    ShowTouchedOn(styles_, flags_.StyleChanged, kField);
    ShowTouchedOn(dialogue_, flags_.KindChanged, kCaption);
    ShowTouchedOn(comment_, flags_.KindChanged, kCaption);
    ShowTouchedOn(shiftLabel_, flags_.ShiftChanged, kCaption);
    ShowTouchedOn(shift_, flags_.ShiftChanged, kField);
    // This runs after the shift field's palette was reset above, and only while the shift is
    // untouched, so the green touched look wins over the red.
    if (!flags_.ShiftChanged && negative_) {
        // A negative shift is shown red.
        QPalette red;
        red.setColor(QPalette::Text, Qt::red);
        shift_->setPalette(red);
    }
    ShowTouchedOn(layer_, flags_.LayerChanged, kField);
    ShowTouchedOn(marginL_, flags_.MarginLChanged, kField);
    ShowTouchedOn(marginR_, flags_.MarginRChanged, kField);
    ShowTouchedOn(marginV_, flags_.MarginVChanged, kField);
    ShowTouchedOn(removeAll_, flags_.RemoveChanged, kOption);
    ShowTouchedOn(removeStyles_, flags_.RemoveChanged, kOption);
    ShowTouchedOn(softToHard_, flags_.SoftToHardChanged, kOption);
    ShowTouchedOn(wordwrap_, flags_.WordwrapChanged, kOption);
}

void TEventMultiEdit::SetKind(bool comment) {
    dialogue_->setChecked(!comment);
    comment_->setChecked(comment);
    Touch(flags_.KindChanged);
}

// The sign is kept apart from the field: the button shows it, and the field holds only the
// magnitude, formatted from milliseconds by FormatTimeMs.
void TEventMultiEdit::ShowShift(bool negative, int32_t magnitude) {
    negative_ = negative;
    sign_->setText(negative ? "-" : "+");
    std::string text;
    scrutils::FormatTimeMs(magnitude, text);
    shift_->setText(QString::fromStdString(text));
    ShowTouched();
}

int32_t TEventMultiEdit::ShiftMagnitude() const {
    // Reads the displayed text, where mask blanks show as spaces, parses it as a time in ms and
    // clamps it to 0..kMaxShift, so a value out of that range never reaches the events.
    const int32_t magnitude = scrutils::ParseTimeTextW(shift_->displayText().toStdU16String(), true);
    return std::clamp(magnitude, 0, TMultiEventChanges::kMaxShift);
}

// TMultiEventChanges::StepShift receives the sign and the magnitude by reference, so one step can
// change both. Both are then shown and the shift is marked touched.
void TEventMultiEdit::StepShift(bool increment) {
    bool negative = negative_;
    int32_t magnitude = ShiftMagnitude();
    TMultiEventChanges::StepShift(negative, magnitude, increment);
    ShowShift(negative, magnitude);
    Touch(flags_.ShiftChanged);
}

void TEventMultiEdit::Load(const TPointer<TStyles>* styles, bool advanced) {
    updating_ = true;
    // The layer caption and box show only in advanced mode.
    for (QWidget* widget : std::initializer_list<QWidget*>{layerLabel_, layer_}) {
        widget->setVisible(advanced);
    }
    // A style the user chose stays chosen while the selection changes under the form.
    const QString chosen = flags_.StyleChanged ? styles_->currentText() : QString();
    styles_->clear();
    // Walks the styles from Head through Next; a null list pointer leaves the combo empty.
    for (const TStyles* style = styles != nullptr ? styles->Head : nullptr; style != nullptr;
         style = style->Next) {
        // The name is a fixed-size UTF-16 array. It ends at the first NUL, or fills the whole
        // array when it has none.
        const std::u16string_view field(style->Record.name, std::size(style->Record.name));
        styles_->addItem(QString::fromStdU16String(std::u16string(field.substr(0, field.find(u'\0')))));
    }
    // With no chosen style the index is -1, which leaves the combo with no current item.
    const int index =
        chosen.isEmpty() ? -1 : styles_->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive);
    styles_->setCurrentIndex(index);
    if (index < 0 && flags_.StyleChanged) {
        // The chosen style is not among the new ones: no empty name is written for it.
        flags_.StyleChanged = false;
        ShowTouched();
    }
    updating_ = false;
}

// updating_ keeps each programmatic setValue, setChecked and setText from marking its setting
// touched, and ShowTouched repaints once at the end. The style combo keeps its current item, but
// StyleChanged is cleared, so that item is not applied.
void TEventMultiEdit::Reset() {
    updating_ = true;
    flags_ = TMultiEventChanges{};
    ShowShift(false, 0);
    for (QSpinBox* box : {layer_, marginL_, marginR_, marginV_}) {
        box->setValue(0);
    }
    for (QCheckBox* option : {removeAll_, removeStyles_, softToHard_, wordwrap_}) {
        option->setChecked(false);
    }
    dialogue_->setChecked(false);
    comment_->setChecked(false);
    ShowTouched();
    updating_ = false;
}

// Each showing starts from a clean form, so touches from an earlier use do not carry over.
void TEventMultiEdit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Reset();
}

TMultiEventChanges TEventMultiEdit::Changes() const {
    // Every value is copied whether or not it was touched; the flags copied from flags_ tell the
    // apply step which values to use.
    TMultiEventChanges changes = flags_;
    changes.Negative = negative_;
    changes.Shift = ShiftMagnitude();
    changes.ShiftStart = shiftStart_->isChecked();
    changes.ShiftEnd = shiftEnd_->isChecked();
    changes.Style = styles_->currentText().toStdU16String();
    changes.MarginL = marginL_->value();
    changes.MarginR = marginR_->value();
    changes.MarginV = marginV_->value();
    changes.Comment = comment_->isChecked();
    changes.Layer = layer_->value();
    changes.RemoveOverrides = removeAll_->isChecked() || removeStyles_->isChecked();
    changes.AutoWordwrap = wordwrap_->isChecked();
    changes.SoftToHard = softToHard_->isChecked();
    return changes;
}

// The soft-wrap is built only when automatic word-wrap is checked. It is sized from the primary
// screen, or from an empty size when there is none. The rewrap callback refers to the local
// optional, so it is valid only during this call.
bool TEventMultiEdit::ApplyToEvents(const std::vector<TSubEvents*>& events,
                                    const TPointer<TStyles>* styles) const {
    const TMultiEventChanges changes = Changes();
    TMultiEventChanges::TRewrap rewrap;
    std::optional<TEventSoftWrap> wrap;
    if (changes.AutoWordwrap) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize size = screen != nullptr ? screen->size() : QSize();
        wrap.emplace(styles, TScreenSize{size.width(), size.height()});
        rewrap = [&wrap](TTextEvent& event) { wrap->Rewrap(event); };
    }
    bool any = false;
    for (TSubEvents* event : events) {
        // Apply comes before the ||, so every event is changed even after an earlier one has
        // reported a change.
        any = changes.Apply(*event, rewrap) || any;
    }
    return any;
}
