/*
 * Turns parsed skin script records into live widgets held by a TSkinScript. Build dispatches each
 * record by kind. A form record creates a TSkinForm and makes it current_, and the buttons, labels
 * and seek bars that follow are parented to that form. Each record's column values are applied in
 * their written order, so a later column overrides an earlier one. ApplyPlace and ApplyFont handle
 * the columns that widgets share. The per-kind methods handle the rest and ignore unknown columns.
 * Actions, menus, saved form positions and click handling all go through the sink.
 */
#include "player/ui/skin/TSkinBuilder.h"

#include "player/ui/skin/ISkinActionSink.h"
#include "player/ui/skin/SkinMask.h"
#include "player/ui/skin/SkinText.h"
#include "player/ui/skin/TSkinPackage.h"
#include "player/ui/skin/TSkinScript.h"
#include "shared_ui/buttons/SkinColours.h"

#include <QLabel>
#include <QRegularExpression>

namespace {

QString Text(const std::string& value) {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

bool Is(const SkinColumnValue& value, std::string_view column) {
    return SkinText::SameText(value.column, column);
}

int Number(const SkinColumnValue& value) {
    return SkinText::Number(value.value);
}

bool Flag(const SkinColumnValue& value) {
    return SkinText::Flag(value.value);
}

void SetWindowColour(QWidget& widget, skincolour::Value colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, SkinColours::ToQColor(colour));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

} // namespace

TSkinBuilder::TSkinBuilder(TSkinScript& skin, ISkinActionSink& sink, const TSkinPackage& package)
    : skin_(skin), sink_(sink), package_(package) {}

void TSkinBuilder::Build(const SkinObjectRecord& record) {
    // Controls need a form to live on, so any records that come before the first form are dropped.
    // Form and full-screen records need no form.
    if (record.kind != SkinObjectKind::Form && record.kind != SkinObjectKind::FullScreenSwap &&
        current_ == nullptr) {
        return;
    }
    switch (record.kind) {
    case SkinObjectKind::Form:
        BuildForm(record);
        break;
    case SkinObjectKind::SpeedButton:
        BuildButton(record, true);
        break;
    case SkinObjectKind::Button:
        BuildButton(record, false);
        break;
    case SkinObjectKind::Label:
        BuildLabel(record);
        break;
    case SkinObjectKind::SeekBar:
        BuildSeekBar(record);
        break;
    case SkinObjectKind::FullScreenSwap:
        BuildFullScreenSwap(record);
        break;
    }
}

// Each column changes one coordinate and keeps the other. The return value tells callers that the
// column was consumed, so they stop trying other meanings.
bool TSkinBuilder::ApplyPlace(QWidget& widget, const SkinColumnValue& value) {
    const int number = Number(value);
    if (Is(value, "Top")) {
        widget.move(widget.x(), number);
    } else if (Is(value, "Left")) {
        widget.move(number, widget.y());
    } else if (Is(value, "Width")) {
        widget.resize(number, widget.height());
    } else if (Is(value, "Height")) {
        widget.resize(widget.width(), number);
    } else {
        return false;
    }
    return true;
}

bool TSkinBuilder::ApplyFont(QWidget& widget, const SkinColumnValue& value) {
    QFont font = widget.font();
    if (Is(value, "Font")) {
        font.setFamily(Text(value.value));
    } else if (Is(value, "FontSize")) {
        // A size of 0 or less leaves the font as it was, yet the column still counts as handled.
        if (Number(value) > 0) {
            font.setPointSize(Number(value));
        }
    } else if (Is(value, "FontBold")) {
        font.setBold(Flag(value));
    } else if (Is(value, "FontItalic")) {
        font.setItalic(Flag(value));
    } else {
        return false;
    }
    widget.setFont(font);
    return true;
}

// ---- forms ----

void TSkinBuilder::NameForm(TSkinForm& form, const std::string& value) {
    // Only the first form named MainForm becomes the main form and gets its saved position. A
    // later one falls through to the checks below, where the first form's name blocks it.
    if (SkinText::SameText(value, "MainForm") && skin_.mainForm_ == nullptr) {
        form.setObjectName(QStringLiteral("MainForm"));
        form.SetMainForm(true);
        skin_.mainForm_ = &form;
        sink_.LoadFormPosition(form);
        return;
    }
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QString name = Text(value);
    // Names that are not identifiers, or that match another form's name ignoring case, leave the
    // form with no object name.
    if (!identifier.match(name).hasMatch()) {
        return;
    }
    for (const auto& other : skin_.forms_) {
        if (other.get() != &form && other->objectName().compare(name, Qt::CaseInsensitive) == 0) {
            return;
        }
    }
    form.setObjectName(name);
}

void TSkinBuilder::BuildForm(const SkinObjectRecord& record) {
    // The form is owned by the skin's list, and current_ points into it for the records that
    // follow.
    skin_.forms_.push_back(std::make_unique<TSkinForm>(sink_));
    TSkinForm& form = *skin_.forms_.back();
    current_ = &form;
    for (const SkinColumnValue& value : record.values) {
        if (Is(value, "Caption")) {
            form.setWindowTitle(Text(value.value));
        } else if (Is(value, "Name")) {
            NameForm(form, value.value);
        } else if (Is(value, "Width")) {
            form.resize(Number(value), form.height());
        } else if (Is(value, "Height")) {
            form.resize(form.width(), Number(value));
        } else if (Is(value, "Mask") && !value.value.empty()) {
            // Mask mode is set even when the bitmap is missing from the package; the region is
            // applied only when the bitmap is found.
            form.SetMaskMode();
            if (const QImage* mask = package_.Bitmap(value.value)) {
                form.SetWindowRegion(SkinMask::BuildMaskRegion(*mask));
            }
        } else if (Is(value, "Background") && !value.value.empty()) {
            if (const QImage* background = package_.Bitmap(value.value)) {
                form.SetBackground(*background);
            }
        } else if (Is(value, "BackgroundColor") && !value.value.empty()) {
            SetWindowColour(form, Number(value));
        } else if (Is(value, "InVideo")) {
            // Any value other than the four corners gives None.
            SkinAnchor anchor = SkinAnchor::None;
            if (SkinText::SameText(value.value, "TopLeft")) {
                anchor = SkinAnchor::TopLeft;
            } else if (SkinText::SameText(value.value, "TopRight")) {
                anchor = SkinAnchor::TopRight;
            } else if (SkinText::SameText(value.value, "BottomLeft")) {
                anchor = SkinAnchor::BottomLeft;
            } else if (SkinText::SameText(value.value, "BottomRight")) {
                anchor = SkinAnchor::BottomRight;
            }
            form.SetAnchor(anchor);
        }
    }
    // Only the main form starts visible, and only while the interface is not hidden. The visible
    // mark records the intended state either way.
    const bool shown = form.IsMainForm();
    form.SetVisibleMark(shown);
    form.setVisible(shown && !skin_.interfaceHidden_);
}

// ---- buttons ----

void TSkinBuilder::ApplyAction(THoverButton& button, const std::string& value, bool speed) {
    // The caption is saved first and set again at the end, so the button keeps the script's
    // caption whatever the calls in between may set.
    const QString caption = button.Caption();
    ISkinActionSink* sink = &sink_;
    std::string argument;
    // FindActionByCommand also fills argument with the part of the command that names no action.
    const int action = sink_.FindActionByCommand(value, argument);
    if (action != ISkinActionSink::kNoAction) {
        button.SetAction(action, [sink, action] { sink->ExecuteAction(action); });
    } else {
        button.SetAction(THoverButton::kNoAction, {});
    }
    // A speed button whose command carries an argument has its action cleared again. Such a button
    // relies on its click handler and the stored argument instead.
    if (!argument.empty() && speed) {
        button.SetAction(THoverButton::kNoAction, {});
    }
    // The button is linked to the sink's action only while it still has one.
    button.LinkAction(button.ActionTag() != THoverButton::kNoAction ? sink_.ActionAt(action) : nullptr);
    if (SkinText::StartsWithText(value, "FormOpen")) {
        // These handlers capture the sink by pointer, so the sink must outlive the button.
        button.OnClick = [sink](THoverButton* sender) { sink->FormToggleClick(sender); };
    } else if (SkinText::StartsWithText(value, "FormSwap")) {
        button.OnClick = [sink](THoverButton* sender) { sink->FormSwitchClick(sender); };
        button.setToolTip(QStringLiteral("Switch to other form"));
    }
    button.SetPrmData(Text(argument));
    if (SkinText::SameText(value, "Play")) {
        button.SetPopupMenu(sink_.PlayMenu());
    }
    button.SetTexto(caption);
}

void TSkinBuilder::ApplyButtonColumn(THoverButton& button, const SkinColumnValue& value, bool speed) {
    if (ApplyPlace(button, value) || ApplyFont(button, value)) {
        return;
    }
    const std::string& text = value.value;
    // Hover-font columns change this copy; it is applied at the end only if it differs from the
    // button's hover font.
    QFont hover = button.FontHover();
    if (Is(value, "Caption")) {
        button.SetTexto(Text(text));
    } else if (Is(value, "HoverCaption") && speed) {
        button.SetCaptionHover(Text(text));
    } else if (Is(value, "NumGlyph")) {
        button.SetNumGlyphs(Number(value));
    } else if (Is(value, "CenterGlyph")) {
        // Margin -1 centres the glyph, and 0 keeps the default margin.
        button.SetMargin(Flag(value) ? -1 : 0);
    } else if (Is(value, "Glyph") || Is(value, "GlyphHover")) {
        if (const QImage* strip = text.empty() ? nullptr : package_.Bitmap(text)) {
            if (Is(value, "Glyph")) {
                button.SetGlyph(*strip);
            } else {
                button.SetGlyphHover(*strip);
            }
            button.SetTransparentGlyph(true);
        }
    } else if (Is(value, "Action")) {
        ApplyAction(button, text, speed);
    } else if (Is(value, "DrawBorder")) {
        button.SetDrawBorder(Flag(value));
    } else if (Is(value, "Flat")) {
        button.SetFlat(Flag(value));
    } else if (Is(value, "AllowAllUp")) {
        button.SetAllowAllUp(Flag(value));
    } else if (Is(value, "Down")) {
        button.SetDown(Flag(value));
    } else if (Is(value, "Color")) {
        button.SetColor(Number(value));
    } else if (Is(value, "ColorHover")) {
        button.SetColorHover(Number(value));
    } else if (Is(value, "GroupIndex")) {
        button.SetGroupIndex(Number(value));
    } else if (Is(value, "Transparent") && speed) {
        button.SetTransparent(Flag(value));
    } else if (Is(value, "Mask") && !speed && !text.empty()) {
        if (const QImage* mask = package_.Bitmap(text)) {
            static_cast<TWinHoverButton&>(button).SetRegion(SkinMask::BuildMaskRegion(*mask));
        }
    } else if (Is(value, "FontColor")) {
        button.SetFontColour(Number(value));
    } else if (Is(value, "FontHover")) {
        hover.setFamily(Text(text));
    } else if (Is(value, "FontHoverSize")) {
        if (Number(value) > 0) {
            hover.setPointSize(Number(value));
        }
    } else if (Is(value, "FontColorHover")) {
        button.SetFontHoverColour(Number(value));
    } else if (Is(value, "FontBoldHover")) {
        // The hover font takes the italic flag from the normal font before setting bold; the
        // FontItalicHover branch below does the same for bold.
        hover.setItalic(button.font().italic());
        hover.setBold(Flag(value));
    } else if (Is(value, "FontItalicHover")) {
        hover.setBold(button.font().bold());
        hover.setItalic(Flag(value));
    }
    if (hover != button.FontHover()) {
        button.SetFontHover(hover);
    }
}

void TSkinBuilder::BuildButton(const SkinObjectRecord& record, bool speed) {
    THoverButton* button = nullptr;
    if (speed) {
        // The button is parented to the current form and owned by the skin's button list.
        skin_.speedButtons_.push_back(std::make_unique<TSkinSpeedButton>(*current_));
        button = &skin_.speedButtons_.back()->Button();
    } else {
        skin_.buttons_.push_back(std::make_unique<TSkinButton>(*current_));
        button = &skin_.buttons_.back()->Button();
    }
    for (const SkinColumnValue& value : record.values) {
        ApplyButtonColumn(*button, value, speed);
    }
    // Loaded runs only after every column is applied, then the button is shown.
    button->Loaded();
    button->show();
}

// ---- labels ----

void TSkinBuilder::ApplyLabelColumn(TSkinLabel& label, const SkinColumnValue& value) {
    QWidget& control = label.Control();
    // Place columns apply to the label's control even when the label has no text label.
    if (ApplyPlace(control, value)) {
        return;
    }
    QLabel* text = label.TextLabel();
    if (text == nullptr) {
        return;
    }
    if (ApplyFont(*text, value)) {
        // A font change re-sizes the text only when it has text and auto-size is on, so column
        // order matters. AutoSize written before Caption re-sizes at Caption; AutoSize written
        // after re-sizes at once.
        if (text->text().isEmpty() == false && text->property("autoSize").toBool()) {
            text->adjustSize();
        }
        return;
    }
    if (Is(value, "AutoSize")) {
        // Auto-size is kept as a dynamic property on the QLabel, because the Font and Caption
        // columns check it later.
        text->setProperty("autoSize", Flag(value));
        if (Flag(value)) {
            text->adjustSize();
        }
    } else if (Is(value, "Caption")) {
        text->setText(Text(value.value));
        if (text->property("autoSize").toBool()) {
            text->adjustSize();
        }
    } else if (Is(value, "FontColor")) {
        QPalette palette = text->palette();
        palette.setColor(QPalette::WindowText, SkinColours::ToQColor(Number(value)));
        text->setPalette(palette);
    }
}

void TSkinBuilder::BuildLabel(const SkinObjectRecord& record) {
    std::string kind;
    TSkinLabel* label = nullptr;
    for (const SkinColumnValue& value : record.values) {
        // Once IsText has created the label, every further column is applied to it. Columns before
        // IsText other than Type are ignored.
        if (label != nullptr) {
            ApplyLabelColumn(*label, value);
            continue;
        }
        if (Is(value, "Type")) {
            // A Type longer than kMaxKindName bytes is ignored, and kind keeps any earlier value.
            if (value.value.size() < TSkinLabel::kMaxKindName + 1) {
                kind = value.value;
            }
        } else if (Is(value, "IsText")) {
            std::size_t list = TSkinScript::kLabelKinds.size();
            // The loop does not stop at a match, so the last matching kind in kLabelKinds wins.
            for (std::size_t i = 0; i < TSkinScript::kLabelKinds.size(); ++i) {
                if (SkinText::SameText(kind, TSkinScript::kLabelKinds[i])) {
                    list = i;
                }
            }
            // A label of no known kind is not built, and the rest of its line is dropped.
            if (list == TSkinScript::kLabelKinds.size()) {
                return;
            }
            // The label goes into the list of its kind, and IsText decides whether it shows text.
            skin_.labels_[list].push_back(std::make_unique<TSkinLabel>(*current_, kind, Flag(value)));
            label = skin_.labels_[list].back().get();
        }
    }
    if (label != nullptr) {
        label->Control().show();
    }
}

// ---- seek bars and screen modes ----

void TSkinBuilder::BuildSeekBar(const SkinObjectRecord& record) {
    skin_.seekBars_.push_back(std::make_unique<TSkinSeekBar>(*current_, sink_));
    TSkinSeekBar& bar = *skin_.seekBars_.back();
    for (const SkinColumnValue& value : record.values) {
        // Place columns come first; the rest set the bar's colours and direction.
        if (ApplyPlace(bar, value)) {
            continue;
        }
        if (Is(value, "FrameColor")) {
            bar.SetFrameColour(Number(value));
        } else if (Is(value, "BackgroundColor")) {
            bar.SetBackgroundColour(Number(value));
        } else if (Is(value, "SeekZoneColor")) {
            bar.SetSeekZoneColour(Number(value));
        } else if (Is(value, "Vertical")) {
            bar.SetVertical(Flag(value));
        } else if (Is(value, "Invert")) {
            bar.SetInvert(Flag(value));
        }
    }
    bar.show();
}

void TSkinBuilder::BuildFullScreenSwap(const SkinObjectRecord& record) {
    for (const SkinColumnValue& value : record.values) {
        if (Is(value, "WindowForm")) {
            // Only the form names are stored here. Both columns may be absent, which leaves the
            // earlier values in place.
            skin_.windowForm_ = Text(value.value);
        } else if (Is(value, "FullScreenForm")) {
            skin_.fullScreenForm_ = Text(value.value);
        }
    }
}
