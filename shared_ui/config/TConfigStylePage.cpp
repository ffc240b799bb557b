/*
 * Builds the subtitle style page on a single grid. Rows 0 to 4 hold the font, colours, border,
 * margins and alignment, and row 5 holds the script-default box. With overrides, rows 6 and 7 hold
 * the shadow and outline overrides and row 8 the outline method, and the force row moves to 9;
 * without overrides it is at 6. Each Build step fetches the grid through layout(), so the grid
 * must be created first. Beyond naming its controls, the page keeps only the enabling rules of the
 * two overrides, held in shadow_ and outline_.
 */
#include "shared_ui/config/TConfigStylePage.h"

#include "shared_ui/config/ConfigWidgets.h"
#include "shared_ui/config/TColorSwatch.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

using namespace ConfigWidgets;

TConfigStylePage::TConfigStylePage(IConfigChoosers& choosers, bool overrides, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Pg_StyleOverride"));
    auto* grid = new QGridLayout(this);
    // Column 1 takes the spare width, while column 0 holds the captions.
    grid->setColumnStretch(1, 1);
    BuildFont(choosers);
    BuildColours(choosers);
    BuildBorderAndMargins();
    BuildAlignment();
    grid->addWidget(Check(this, "Ch_UseScriptDef", tr("Use script default style if available")), 5, 0, 1, 2);
    if (overrides) {
        BuildOverrides();
    }
    // With overrides, rows 6 to 8 are taken, so the force row goes to 9; without them, row 6 is
    // free.
    BuildForce(overrides ? 9 : 6);
    // rowCount() is one past the last used row, so this empty stretching row pushes every control
    // to the top.
    grid->setRowStretch(grid->rowCount(), 1);
    // Without overrides this returns at once, because shadow_.Force is still null.
    ApplyRules();
}

void TConfigStylePage::BuildFont(IConfigChoosers& choosers) {
    // The constructor set the grid as this page's layout, which is why the cast holds.
    auto* grid = static_cast<QGridLayout*>(layout());
    auto* face = Label(this, "Lb_FontFace", {});
    auto* size = Label(this, "Lb_FontSize", {});
    // This label is never shown; it only carries the character set value under its name, starting
    // at "0".
    auto* encoding = Label(this, "Lb_Encoding", QStringLiteral("0"));
    encoding->hide();
    auto* select = Button(this, "Bt_FontSelect", tr("Select..."));
    auto* bold = Toggle(this, "Bt_Bold", tr("B"));
    auto* italic = Toggle(this, "Bt_Italic", tr("I"));
    // The character set number of Lb_Encoding has no place in a font here: it is kept as it is.
    connect(select, &QPushButton::clicked, this, [&choosers, face, size, bold, italic] {
        ChooseFontInto(choosers, *face, *size, *bold, *italic);
    });
    // Clicking the face or size label behaves like clicking Select... and opens the same font
    // chooser.
    OnClick(face, [select] { select->click(); });
    OnClick(size, [select] { select->click(); });
    auto* row = new QHBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{face, size, select, bold, italic}) {
        row->addWidget(widget);
    }
    row->addStretch();
    grid->addWidget(new QLabel(tr("Font"), this), 0, 0);
    grid->addLayout(row, 0, 1);
}

void TConfigStylePage::BuildColours(IConfigChoosers& choosers) {
    auto* grid = static_cast<QGridLayout*>(layout());
    const struct {
        const char* shape;
        const char* label;
        QString text;
        QString number;
    } colours[] = {
        {"Sh_PriCol", "Lb_DefPri", tr("Primary color"), QStringLiteral(" 1 ")},
        {"Sh_SecCol", "Lb_DefSec", tr("Secondary color"), QStringLiteral(" 2 ")},
        {"Sh_TriCol", "Lb_DefTer", tr("Tertiary color "), QStringLiteral(" 3 ")},
        {"Sh_BackCol", "Lb_DefBack", tr("Back color"), {}},
    };
    auto* row = new QHBoxLayout;
    for (const auto& colour : colours) {
        // The swatch takes the shape name, and both the swatch and its link label open the colour
        // chooser for that one swatch.
        auto* swatch = new TColorSwatch(QString::fromLatin1(colour.shape), this);
        // The number is appended to the caption, giving for example "Primary color 1 "; the back
        // colour has no number.
        auto* label = Link(this, colour.label, colour.text + colour.number);
        const auto choose = [&choosers, swatch] { ChooseColourInto(choosers, *swatch); };
        connect(swatch, &TColorSwatch::clicked, this, choose);
        OnClick(label, choose);
        row->addWidget(label);
        row->addWidget(swatch);
    }
    row->addStretch();
    grid->addLayout(row, 1, 0, 1, 2);
}

void TConfigStylePage::BuildBorderAndMargins() {
    auto* grid = static_cast<QGridLayout*>(layout());
    auto* border = new QHBoxLayout;
    border->addWidget(Choice(this, "Co_BorderStyle", {tr("None"), tr("Outline & Shadow"), tr("Opaque box")}));
    border->addWidget(new QLabel(tr("Outline :"), this));
    border->addWidget(Spin(this, "Ud_Outline"));
    border->addWidget(new QLabel(tr("Shadow :"), this));
    border->addWidget(Spin(this, "Ud_Shadow"));
    border->addStretch();
    grid->addWidget(new QLabel(tr("Border style"), this), 2, 0);
    grid->addLayout(border, 2, 1);

    auto* margins = new QHBoxLayout;
    margins->addWidget(new QLabel(tr("L :"), this));
    margins->addWidget(Spin(this, "Ud_LeftMargin"));
    margins->addWidget(new QLabel(tr("R :"), this));
    margins->addWidget(Spin(this, "Ud_RightMargin"));
    margins->addWidget(new QLabel(tr("V :"), this));
    margins->addWidget(Spin(this, "Ud_VertMargin"));
    margins->addStretch();
    grid->addWidget(new QLabel(tr("Margins"), this), 3, 0);
    grid->addLayout(margins, 3, 1);
}

void TConfigStylePage::BuildAlignment() {
    auto* grid = static_cast<QGridLayout*>(layout());
    auto* row = new QHBoxLayout;
    const struct {
        QString caption;
        std::initializer_list<std::pair<const char*, QString>> buttons;
    } sets[] = {
        {tr("H:"), {{"Bt_Left", tr("Left")}, {"Bt_Center", tr("Center")}, {"Bt_Right", tr("Right")}}},
        {tr("V:"), {{"Bt_Top", tr("Top")}, {"Bt_Mid", tr("Middle")}, {"Bt_Sub", tr("Bottom")}}},
    };
    for (const auto& set : sets) {
        row->addWidget(new QLabel(set.caption, this));
        // A button group is exclusive by default, so within one axis at most one checkable toggle
        // stays checked.
        auto* group = new QButtonGroup(this);
        for (const auto& [name, text] : set.buttons) {
            auto* button = Toggle(this, name, text);
            group->addButton(button);
            row->addWidget(button);
        }
    }
    row->addStretch();
    grid->addWidget(new QLabel(tr("Alignment "), this), 4, 0);
    grid->addLayout(row, 4, 1);
}

TConfigStylePage::Override TConfigStylePage::BuildOverride(const char* force, const QString& forceText,
                                                           const char* disable, const QString& disableText,
                                                           const char* value, int row) {
    auto* grid = static_cast<QGridLayout*>(layout());
    // The label is set just below because its text depends on the row: row 0 is the shadow line
    // and row 1 the outline line.
    Override item{Check(this, force, forceText), Check(this, disable, disableText), nullptr,
                  Spin(this, value)};
    item.Label = new QLabel(row == 0 ? tr("Shadow :") : tr("Outline :"), this);
    auto* line = new QHBoxLayout;
    line->addWidget(item.Force);
    line->addWidget(item.Label);
    line->addWidget(item.Value);
    line->addWidget(item.Disable);
    line->addStretch();
    // The override lines take grid rows 6 and 7 and span both columns.
    grid->addLayout(line, 6 + row, 0, 1, 2);
    // Override is captured by value, but it holds only pointers, so every copy drives the same
    // four widgets.
    connect(item.Force, &QCheckBox::toggled, this, [item] { OverrideRules(item); });
    // Checking Disable sets the value to 0 first, so a disabled override stores 0, which
    // ApplyRules later reads back as disabled.
    connect(item.Disable, &QCheckBox::toggled, this, [item](bool disabled) {
        if (disabled) {
            item.Value->setValue(0);
        }
        OverrideRules(item);
    });
    return item;
}

void TConfigStylePage::BuildOverrides() {
    // This must run before ApplyRules; otherwise shadow_.Force stays null and ApplyRules does
    // nothing.
    shadow_ = BuildOverride("Ch_ForceShadow", tr("Override shadow"), "Ch_DisableShadows",
                            tr("Disable Shadows"), "Ud_OverShadow", 0);
    outline_ = BuildOverride("Ch_ForceOutline", tr("Override outline"), "Ch_DisableOutlines",
                             tr("Disable Outlines"), "Ud_OverOutline", 1);
    auto* methods = new QGridLayout;
    const struct {
        const char* name;
        QString text;
        QString note;
    } radios[] = {
        {"Rb_CalcOutlines", tr("Calculated Outlines"), tr("Alternate method")},
        {"Rb_FastOutlines", tr("Fast Outlines"), tr("Very Fast , some visual glitchs")},
        {"Rb_BestOutlines", tr("Precalculated Outlines"), tr("Recomended Method")},
    };
    // The post-increment puts each radio and its note on a row of its own: 0, 1 and 2.
    int line = 0;
    for (const auto& radio : radios) {
        methods->addWidget(Radio(this, radio.name, radio.text), line, 0);
        methods->addWidget(new QLabel(radio.note, this), line++, 1);
    }
    // The method radios go in row 8, under the two override lines.
    static_cast<QGridLayout*>(layout())->addLayout(methods, 8, 0, 1, 2);
}

void TConfigStylePage::BuildForce(int row) {
    auto* grid = static_cast<QGridLayout*>(layout());
    auto* force = new QHBoxLayout;
    force->addWidget(Check(this, "Ch_ForceSubs", tr("Force subtitles to appear on video")));
    force->addWidget(Check(this, "Ch_OnlyInWindow", tr("only in window")));
    force->addStretch();
    grid->addLayout(force, row, 0, 1, 2);
}

void TConfigStylePage::ApplyRules() {
    // A null Force marks a page built without overrides, which has no override controls to update.
    if (shadow_.Force == nullptr) {
        return;
    }
    for (const Override* item : {&shadow_, &outline_}) {
        // A value of 0 means disabled: Ud_OverShadow at 0 checks "Disable Shadows", and at 2
        // unchecks it. A change of state fires the toggled handler, which also runs OverrideRules.
        item->Disable->setChecked(item->Value->value() == 0);
        OverrideRules(*item);
    }
}

void TConfigStylePage::OverrideRules(const Override& item) {
    // With Force off, Disable, the label and the value are all disabled. With Force on and Disable
    // checked, only Disable is enabled. With Force on and Disable unchecked, all three are
    // enabled.
    const bool forced = item.Force->isChecked();
    item.Disable->setEnabled(forced);
    const bool valueOn = forced && !item.Disable->isChecked();
    item.Label->setEnabled(valueOn);
    item.Value->setEnabled(valueOn);
}
