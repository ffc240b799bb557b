/*
 * Builds and runs the aspect ratio and zoom dialog. Its controls are the working copy of a
 * TAspectSettings record: GetSettingsFromControls reads them, SetControls writes them, and
 * ApplySettings hands the record to the video control. Two flags stop handlers from reacting to
 * changes the code makes itself: loading_ while SetControls fills the controls, and adjusting_
 * while the size and position spins are set together. Profiles are files in the media context's
 * folder, listed with row 0 standing for no profile. Step buttons 1-18 feed TStepRepeat, which
 * triggers the matching step action.
 */
#include "player/dialogs/aspect/TZoom.h"

#include "foundation/IniFile.h"
#include "platform/display/DisplayModes.h"
#include "player/dialogs/aspect/IZoomHost.h"
#include "player/dialogs/aspect/TResolutionPage.h"
#include "player/dialogs/aspect/TStepRepeat.h"
#include "player/dialogs/aspect/TZoomPage.h"
#include "player/model/controllers/IVideoControl.h"
#include "shared_ui/config/IConfigChoosers.h"
#include "shared_ui/config/TColorSwatch.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using plat::display::DisplayMode;

namespace {

constexpr int kWidth = 330;
// A step button carries its tag in this dynamic property; eventFilter treats any watched object
// without it as something other than a step button.
constexpr const char* kTagProperty = "Tag";
// Indices into position_, in the order the screen page builds the spins.
enum TPosition { kLeft, kTop, kWidthIndex, kHeightIndex };
// Indices into blanking_, in the order the blanking page builds them; the tag pairs 11-12, 13-14,
// 15-16 and 17-18 follow the same order.
enum TBlanking { kBlTop, kBlBottom, kBlLeft, kBlRight };

struct TStepSpec {
    const char* action;
    const char* button;
    const char* glyph;
};
// In tag order (1-18).
constexpr std::array<TStepSpec, TZoom::kStepCount> kSteps = {{
    {"Window_Up", "Bt_PosUp", "\u2191"},
    {"Window_Down", "Bt_PosDown", "\u2193"},
    {"Window_Left", "Bt_PosLeft", "\u2190"},
    {"Window_Right", "Bt_PosRight", "\u2192"},
    {"Window_IncHeight", "Bt_IncHeight", "H+"},
    {"Window_DecHeight", "Bt_DecHeight", "H-"},
    {"Window_IncWidth", "Bt_IncWidth", "W+"},
    {"Window_DecWidth", "Bt_DecWidth", "W-"},
    {"Window_Expand", "Bt_Expand", "+"},
    {"Window_Shrink", "Bt_Shrink", "-"},
    {"Blanking_TopInc", "Bt_BlTopInc", "+"},
    {"Blanking_TopDec", "Bt_BlTopDec", "-"},
    {"Blanking_BottomInc", "Bt_BlBottomInc", "+"},
    {"Blanking_BottomDec", "Bt_BlBottomDec", "-"},
    {"Blanking_LeftInc", "Bt_BlLeftInc", "+"},
    {"Blanking_LeftDec", "Bt_BlLeftDec", "-"},
    {"Blanking_RightInc", "Bt_BlRightInc", "+"},
    {"Blanking_RightDec", "Bt_BlRightDec", "-"},
}};
// From this tag on, the steps are blanking steps: tag 11 + 2i raises blanking_[i] and the tag
// after it lowers it.
constexpr int kFirstBlankingTag = 11;
// The width and height steps of the sizing tags 5-10.
constexpr std::array<std::pair<int, int>, 6> kSizeSteps = {
    {{0, 2}, {0, -2}, {2, 0}, {-2, 0}, {2, 2}, {-2, -2}}};

QPushButton* MakeButton(const char* name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QCheckBox* MakeCheck(const char* name, const QString& text, QWidget* parent) {
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(name);
    return check;
}

// An edit with its up-down: the spin box is the up-down, its line edit the edit.
QSpinBox* MakeSpin(const char* upDown, const char* edit, int minimum, int maximum, QWidget* parent) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(upDown);
    spin->setRange(minimum, maximum);
    // The spin box's own line edit is found as a child and given the edit's name.
    if (auto* line = spin->findChild<QLineEdit*>()) {
        line->setObjectName(edit);
    }
    return spin;
}

QLabel* MakeLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// Truncated toward zero and kept within the position's range.
int PositionValue(double value) {
    // Clamped before truncating, so an out-of-range quotient cannot overflow the int: 1282 / 1.78
    // = 720.22 gives 720, and -3.7 gives -3.
    return static_cast<int>(
        std::trunc(std::clamp(value, double{TZoom::kPositionMin}, double{TZoom::kPositionMax})));
}

} // namespace

TZoom::TZoom(IZoomHost& host, IConfigChoosers& choosers, plat::display::DisplayModes* displayModes,
             QWidget* owner)
    : TCaptionlessDialog(owner, Qt::Tool, QStringLiteral("Aspect Ratio & Zoom control"),
                         QSize(kWidth, kClientHeight)),
      host_(host), choosers_(choosers) {
    setObjectName("Zoom");
    setWindowTitle(QStringLiteral("Aspect Ratio & Zoom control"));
    // The repeat and the resolution page are made before the pages that use them are built.
    // Changes on the resolution page apply only when no profile is loading.
    repeat_ = new TStepRepeat(this, [this](int tag) { RunStepAction(tag); });
    resolutionPage_ = new TResolutionPage(displayModes, [this] { ApplyUnlessLoading(); });
    zoomPage_ = new TZoomPage;
    BuildCaption();
    BuildStepActions();
    control_ = new QStackedWidget(this);
    control_->setObjectName("Cn_Control");
    // Each stack's first page is shown as it is added, which polishes everything in it: the pages are
    // added empty and filled after, so that this waits for the dialog's own first show.
    auto* aspectPage = new QWidget;
    control_->addWidget(aspectPage);
    BuildAspectPage(aspectPage);
    control_->addWidget(zoomPage_);
    Body()->addWidget(control_, 1);
    Connect();

    // With no media folder yet, FillProfileList returns at once, so the profile list stays empty
    // until SetMediaContext.
    FillProfileList(std::nullopt);
    // SetDefaults loads through the list handler. Without a folder, that puts the default settings
    // into the controls.
    SetDefaults();
    setFixedHeight(kClientHeight);
    host_.LoadFormPosition(this);
    strings_.Add("Str_DeleteSetting", u"Do you want to delete this screen setting  ?");
    // The mode lists are filled only here, after the settings, so they end on the display's
    // current mode.
    resolutionPage_->FillResolutions();
    delSetting_->setEnabled(false);
    update_->setEnabled(false);
    // With no video control the media file is empty, so this reselects the remembered row and
    // loads its profile if no row is current.
    ApplyMediaAspectProfile(false);
}

TZoom::~TZoom() {
    host_.SaveFormPosition(this);
    // Written only with a media folder; the row kept is the selected one, or 0 when none is
    // selected.
    if (const QString file = SettingsFilePath(); !file.isEmpty()) {
        IniFile ini;
        const std::string path = file.toStdString();
        ini.Load(path.c_str());
        ini.WriteInteger("Main", "LastLoadedProfile", std::max(profileList_->currentRow(), 0));
        ini.Save(path.c_str());
    }
}

void TZoom::BuildCaption() {
    aspectRatioButton_ = MakeButton("Bt_AspectRatio", QStringLiteral("A / R"), CaptionStrip());
    aspectRatioButton_->setCheckable(true);
    aspectRatioButton_->setChecked(true);
    zoomButton_ = MakeButton("Bt_Zoom", QStringLiteral("Zoom"), CaptionStrip());
    zoomButton_->setCheckable(true);
    zoomButton_->setEnabled(false);
    // The A / R and Zoom buttons share an exclusive group, so checking one unchecks the other;
    // Zoom starts disabled.
    auto* group = new QButtonGroup(this);
    group->addButton(aspectRatioButton_);
    group->addButton(zoomButton_);
    auto* hide = MakeButton("Bt_Hide", QStringLiteral("X"), CaptionStrip());
    for (QPushButton* button : {aspectRatioButton_, zoomButton_, hide}) {
        button->setFlat(true);
        CaptionRow()->addWidget(button);
    }
    connect(hide, &QPushButton::clicked, this, &QWidget::hide);
    // Page 0 of control_ is the aspect page.
    connect(aspectRatioButton_, &QPushButton::clicked, this, [this] { control_->setCurrentIndex(0); });
    connect(zoomButton_, &QPushButton::clicked, this, [this] { control_->setCurrentWidget(zoomPage_); });
}

void TZoom::BuildStepActions() {
    for (size_t i = 0; i < kSteps.size(); ++i) {
        auto* action = new QAction(QString::fromUtf8(kSteps[i].glyph), this);
        action->setObjectName(kSteps[i].action);
        stepActions_[i] = action;
        // Tags run from 1, so a step action's index in stepActions_ is its tag minus one.
        const int tag = static_cast<int>(i) + 1;
        connect(action, &QAction::triggered, this, [this, tag] {
            // Tags 1-4 move by one: tags 1 (up) and 3 (left) subtract and tags 2 and 4 add; tags
            // 1-2 move Top, tags 3-4 move Left.
            if (tag <= 4) {
                const int delta = tag == 1 || tag == 3 ? -1 : 1;
                ChangeSpin(position_[tag <= 2 ? kTop : kLeft], delta);
            } else if (tag < kFirstBlankingTag) {
                // kSizeSteps is indexed from tag 5, so tag 7 (W+) grows the width by 2. The
                // relative step is followed by UpdateMargin, which recentres when Centered is on
                // and then applies.
                const auto [dw, dh] = kSizeSteps[static_cast<size_t>(tag - 5)];
                AdjustSize(dw, dh, lockRatioCheck_->isChecked(), true, centered_->isChecked(), false);
                UpdateMargin();
            } else {
                // Tag 14 gives index 3, so blanking_[1] (Bottom) is lowered by 1.
                const int index = tag - kFirstBlankingTag;
                ChangeSpin(blanking_[static_cast<size_t>(index / 2)], index % 2 == 0 ? 1 : -1);
            }
        });
    }
}

QToolButton* TZoom::MakeStepButton(int tag, const char* name, const QString& glyph, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(glyph);
    // The button has no clicked connection: its presses reach the repeat through the event filter.
    // It is stored at tag - 1, where the enable loops look it up by tag.
    button->setProperty(kTagProperty, tag);
    button->installEventFilter(this);
    stepButtons_[static_cast<size_t>(tag - 1)] = button;
    return button;
}

QWidget* TZoom::BuildProfileRow() {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    getFromMedia_ = MakeButton("Bt_GetFromMedia", QStringLiteral("Get From Media"), box);
    assignToMedia_ = MakeButton("Bt_AssignToMedia", QStringLiteral("Assign to Media"), box);
    unassign_ = MakeButton("Bt_UnassignMediaSetting", QStringLiteral("Unassign"), box);
    profileList_ = new QListWidget(box);
    profileList_->setObjectName("Lbx_AspectProfile");
    setName_ = new QLineEdit(box);
    setName_->setObjectName("Ed_SetName");
    setName_->setMaxLength(kNameLength);
    okNewSet_ = MakeButton("Bt_OkNewSet", QStringLiteral("New"), box);
    update_ = MakeButton("Bt_Update", QStringLiteral("Update"), box);
    delSetting_ = MakeButton("Bt_DelSetting", QStringLiteral("\u2715"), box);
    grid->addWidget(getFromMedia_, 0, 0);
    grid->addWidget(assignToMedia_, 0, 1);
    grid->addWidget(unassign_, 0, 2);
    grid->addWidget(profileList_, 1, 0, 1, 3);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(setName_, 1);
    nameRow->addWidget(okNewSet_);
    nameRow->addWidget(update_);
    nameRow->addWidget(delSetting_);
    grid->addLayout(nameRow, 2, 0, 1, 3);
    return box;
}

void TZoom::BuildScreenPage(QWidget* page) {
    page->setObjectName("Tb_Screen");
    auto* grid = new QGridLayout(page);
    useDefaultSize_ = MakeCheck("Ch_UseDefaultSize", QStringLiteral("Use default position"), page);
    grid->addWidget(useDefaultSize_, 0, 0, 1, 4);
    const std::array<const char*, 4> names = {"Left", "Top", "Width", "Height"};
    for (size_t i = 0; i < names.size(); ++i) {
        const QByteArray upDown = QByteArray("Ud_") + names[i];
        const QByteArray edit = QByteArray("Ed_") + names[i];
        position_[i] = MakeSpin(upDown.constData(), edit.constData(), kPositionMin, kPositionMax, page);
        // Two spins per row: Left and Top on row 1, Width and Height on row 2, each with its label
        // in column 0 or 2.
        const int row = 1 + static_cast<int>(i) / 2;
        const int column = (static_cast<int>(i) % 2) * 2;
        grid->addWidget(new QLabel(QString::fromLatin1(names[i]) + " :", page), row, column);
        grid->addWidget(position_[i], row, column + 1);
    }
    auto* steps = new QHBoxLayout;
    for (int tag = 1; tag < kFirstBlankingTag; ++tag) {
        const TStepSpec& spec = kSteps[static_cast<size_t>(tag - 1)];
        steps->addWidget(MakeStepButton(tag, spec.button, QString::fromUtf8(spec.glyph), page));
    }
    grid->addLayout(steps, 3, 0, 1, 4);
    resetSetting_ = MakeButton("Bt_ResetSetting", QStringLiteral("Reset"), page);
    lockRatioCheck_ = MakeCheck("Ch_LockRatio", QStringLiteral("Lock Ratio"), page);
    lockRatioText_ = new QComboBox(page);
    lockRatioText_->setObjectName("Cb_LockRatio");
    lockRatioText_->setEditable(true);
    // Typed ratios are not added to the list; ParseLockRatio reads the edit's text instead.
    lockRatioText_->setInsertPolicy(QComboBox::NoInsert);
    lockRatioText_->addItems({" 1.33:1", " 1.77:1", " 1.85:1", " 2.00:1"});
    lockRatioText_->setCurrentText(" 1.33:1");
    centered_ = MakeCheck("Ch_Centered", QStringLiteral("Centered"), page);
    // A 4 by 4 button without text. Clicking it re-reads the ratio, as Enter in the ratio edit
    // does.
    enter_ = MakeButton("Bt_Enter", QString(), page);
    enter_->setFixedSize(4, 4);
    grid->addWidget(resetSetting_, 4, 0);
    grid->addWidget(lockRatioCheck_, 4, 1);
    grid->addWidget(lockRatioText_, 4, 2);
    grid->addWidget(enter_, 4, 3);
    grid->addWidget(centered_, 5, 0, 1, 2);
    grid->setRowStretch(6, 1);
}

QWidget* TZoom::BuildBlankingPage() {
    auto* page = new QWidget;
    page->setObjectName("Tb_Blanking");
    auto* grid = new QGridLayout(page);
    blankingOn_ = MakeCheck("Ch_BlankingOn", QStringLiteral("Blanking on"), page);
    grid->addWidget(blankingOn_, 0, 0, 1, 4);
    const std::array<const char*, 4> names = {"Top", "Bottom", "Left", "Right"};
    for (size_t i = 0; i < names.size(); ++i) {
        const QByteArray upDown = QByteArray("Ud_Bl") + names[i];
        const QByteArray edit = QByteArray("Ed_Bl") + names[i];
        blanking_[i] = MakeSpin(upDown.constData(), edit.constData(), 0, kBlankingMax, page);
        const int row = 1 + static_cast<int>(i);
        grid->addWidget(new QLabel(QString::fromLatin1(names[i]) + " :", page), row, 0);
        grid->addWidget(blanking_[i], row, 1);
        for (int step = 0; step < 2; ++step) {
            // Row i gets the increase tag 11 + 2i in column 2 and the decrease tag in column 3.
            const int tag = kFirstBlankingTag + static_cast<int>(i) * 2 + step;
            const TStepSpec& spec = kSteps[static_cast<size_t>(tag - 1)];
            grid->addWidget(MakeStepButton(tag, spec.button, QString::fromUtf8(spec.glyph), page), row,
                            2 + step);
        }
    }
    blankColour_ = new TColorSwatch("Sh_BlankCol", page);
    blankSelect_ = MakeButton("Bt_BlankSelect", QStringLiteral("Select..."), page);
    grid->addWidget(blankColour_, 5, 0);
    grid->addWidget(blankSelect_, 5, 1);
    grid->setRowStretch(6, 1);
    return page;
}

void TZoom::BuildAspectPage(QWidget* page) {
    page->setObjectName("Pg_AspectRatio");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(BuildProfileRow(), 1);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(MakeLabel("Lb_AspectRatio", QStringLiteral("Aspect ratio :"), page));
    aspectRatioMode_ = new QComboBox(page);
    aspectRatioMode_->setObjectName("Cb_AspectRatioMode");
    aspectRatioMode_->addItems({"Letter Box", "Stretched", "Crop", "No Scale"});
    modeRow->addWidget(aspectRatioMode_, 1);
    layout->addLayout(modeRow);
    auto* tabs = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    // The button order matches the page order of pageControl_, which ShowSubPage relies on.
    const std::array<std::pair<const char*, const char*>, 3> buttons = {
        {{"Bt_Screen", "Size && position"}, {"Bt_Blanking", "Blanking"}, {"Bt_Resolution", "Resolution"}}};
    for (size_t i = 0; i < buttons.size(); ++i) {
        subPageButtons_[i] = MakeButton(buttons[i].first, QString::fromLatin1(buttons[i].second), page);
        subPageButtons_[i]->setCheckable(true);
        group->addButton(subPageButtons_[i]);
        tabs->addWidget(subPageButtons_[i]);
    }
    subPageButtons_[0]->setChecked(true);
    layout->addLayout(tabs);
    pageControl_ = new QStackedWidget(page);
    pageControl_->setObjectName("PageControl");
    auto* screenPage = new QWidget;
    pageControl_->addWidget(screenPage);
    BuildScreenPage(screenPage);
    pageControl_->addWidget(BuildBlankingPage());
    // resolutionPage_ is made in the constructor and only placed here, as the third page.
    pageControl_->addWidget(resolutionPage_);
    layout->addWidget(pageControl_, 2);
}

void TZoom::Connect() {
    for (QPushButton* button : subPageButtons_) {
        // The page follows once the button is down, as a posted message would.
        connect(button, &QPushButton::clicked, this, [this] {
            QMetaObject::invokeMethod(
                this, [this] { ShowSubPage(); }, Qt::QueuedConnection);
        });
    }
    connect(profileList_, &QListWidget::currentRowChanged, this, [this] { Lbx_AspectProfileClick(); });
    connect(setName_, &QLineEdit::returnPressed, this, [this] { Bt_OkNewSetClick(); });
    connect(okNewSet_, &QPushButton::clicked, this, [this] { Bt_OkNewSetClick(); });
    connect(update_, &QPushButton::clicked, this, [this] { Bt_UpdateClick(); });
    connect(delSetting_, &QPushButton::clicked, this, [this] { Bt_DelSettingClick(); });
    connect(getFromMedia_, &QPushButton::clicked, this, [this] { Bt_GetFromMediaClick(); });
    connect(assignToMedia_, &QPushButton::clicked, this, [this] { Bt_AssignToMediaClick(); });
    connect(unassign_, &QPushButton::clicked, this, [this] { Bt_UnassignMediaSettingClick(); });
    // currentIndexChanged also fires for changes made from code, hence the loading_ check.
    connect(aspectRatioMode_, &QComboBox::currentIndexChanged, this, [this] { ApplyUnlessLoading(); });
    connect(useDefaultSize_, &QCheckBox::clicked, this, [this] { Ch_UseDefaultSizeClick(); });
    for (QSpinBox* spin : position_) {
        // Every position change re-runs the size logic and applies. AdjustSize sets adjusting_, so
        // its own changes do not come back through here.
        connect(spin, &QSpinBox::valueChanged, this, [this] { UpdateMargin(); });
    }
    for (QSpinBox* spin : blanking_) {
        connect(spin, &QSpinBox::valueChanged, this, [this] { ApplyUnlessLoading(); });
    }
    connect(resetSetting_, &QPushButton::clicked, this, [this] { Bt_ResetSettingClick(); });
    connect(lockRatioCheck_, &QCheckBox::clicked, this, [this] { Ch_LockRatioClick(); });
    // The Centered box, the small Enter button and Enter in the ratio edit all re-read the ratio
    // and re-lay the rectangle, as the Lock Ratio box does.
    connect(centered_, &QCheckBox::clicked, this, [this] { Ch_LockRatioClick(); });
    connect(enter_, &QPushButton::clicked, this, [this] { Ch_LockRatioClick(); });
    connect(lockRatioText_->lineEdit(), &QLineEdit::returnPressed, this, [this] { Ch_LockRatioClick(); });
    connect(blankingOn_, &QCheckBox::clicked, this, [this] { Ch_BlankingOnClick(); });
    connect(blankColour_, &TColorSwatch::clicked, this, [this] { Bt_BlankSelectClick(); });
    connect(blankSelect_, &QPushButton::clicked, this, [this] { Bt_BlankSelectClick(); });
}

void TZoom::ShowSubPage() {
    for (size_t i = 0; i < subPageButtons_.size(); ++i) {
        if (subPageButtons_[i]->isChecked()) {
            // Takes the index of the checked button; the group is exclusive, so only one is
            // checked.
            pageControl_->setCurrentIndex(static_cast<int>(i));
        }
    }
}

void TZoom::SetDefaults() {
    useDefaultSize_->setChecked(true);
    aspectRatioMode_->setCurrentIndex(0);
    // Row 0 is selected with signals blocked, so the load it would trigger is run explicitly.
    SelectProfileRow(0);
    Lbx_AspectProfileClick();
    zoomPage_->Zoom()->setCurrentIndex(0);
    zoomPage_->Cb_ZoomChange();
    // Enables the position and blanking controls to match the boxes just set.
    EnablePositionControls();
    EnableBlankingControls();
}

TAspectSettings TZoom::DefaultSettings() const {
    return DefaultAspectSettings(host_.ScreenSize());
}

QString TZoom::SettingsFilePath() const {
    // Empty without a media folder, in which case the destructor writes nothing.
    return folder_ ? folder_->Folder() + QLatin1String(kSettingsFile) : QString();
}

// ---- Entry points of the main window

bool TZoom::SetMediaContext(const std::optional<QString>& folder, IVideoControl* video,
                            const QString& profile) {
    // The folder is reset first, so a call without one drops any earlier folder. The result comes
    // from FillProfileList, which is false exactly when there is no folder.
    folder_.reset();
    if (folder) {
        folder_.emplace(*folder);
    }
    video_ = video;
    return FillProfileList(profile);
}

bool TZoom::LoadAspectProfile(const std::optional<QString>& path, bool fromMedia, bool quiet) {
    if (fromMedia) {
        // From media, row 0 is first selected quietly, so the list is not left on an earlier
        // profile.
        SelectProfileRow(0);
    }
    const std::optional<QString> file = path ? path : ProfileFileName(std::nullopt);
    // The default entry has no file, so both a missing file name and the default path count as
    // Unreadable, which leads to the default settings.
    const bool isDefault = !file || (folder_ && *file == folder_->DefaultPath());
    TAspectSettings settings{};
    const auto read = isDefault ? TAspectProfileFolder::TReadResult::Unreadable
                                : TAspectProfileFolder::Read(*file, host_.ScreenSize(), settings);
    // Applied once: here when the settings come from the media, else below.
    if (read == TAspectProfileFolder::TReadResult::Parsed) {
        SetControls(settings, !fromMedia);
    } else if (read == TAspectProfileFolder::TReadResult::Unreadable) {
        // A quiet load leaves the controls and the list untouched when nothing can be read.
        if (quiet) {
            return false;
        }
        SelectProfileRow(0);
        SetControls(DefaultSettings(), !fromMedia);
    }
    // Not from media, the controls are applied here, also after NotParsed, which changed no
    // control.
    if (!fromMedia) {
        ApplySettings();
    }
    if (profileList_->currentRow() >= 0) {
        // Remembered so that ApplyMediaAspectProfile can reselect this row once no media profile
        // is in use.
        profileListTag_ = profileList_->currentRow();
    }
    return true;
}

void TZoom::ApplyMediaAspectProfile(bool explicitly) {
    const bool exists = video_ != nullptr && video_->AspectRatioFileExists();
    const std::u16string mediaFile = video_ != nullptr ? video_->AspectRatioFile() : std::u16string();
    // A media profile is loaded quietly, and the list is then left without a current row, since no
    // listed profile is in use.
    if (!mediaFile.empty()) {
        LoadAspectProfile(QString::fromStdU16String(mediaFile), explicitly, true);
        SelectProfileRow(-1);
    } else if (profileList_->currentRow() < 0) {
        SelectProfileRow(profileListTag_);
        LoadAspectProfile(std::nullopt, false, false);
    }
    // Get and Unassign need the media's file to exist, not only a path for it.
    getFromMedia_->setEnabled(exists);
    unassign_->setEnabled(exists);
}

QString TZoom::GetSelectedProfileName() const {
    const int row = profileList_->currentRow();
    // Without a folder there is no profile name at all.
    if (row < 0 || !ProfileFileName(std::nullopt)) {
        return {};
    }
    // Row 0 is reported as the default name, not by its text in the list.
    return row == 0 ? QString::fromLatin1(TAspectProfileFolder::kDefaultName)
                    : profileList_->item(row)->text();
}

void TZoom::Ch_UseDefaultSizeClick() {
    EnablePositionControls();
    ApplyUnlessLoading();
}

void TZoom::ToggleDefaultSize() {
    // Toggled from code, and setChecked emits no clicked, so the click handler is run explicitly.
    useDefaultSize_->setChecked(!useDefaultSize_->isChecked());
    Ch_UseDefaultSizeClick();
}

void TZoom::MoveVideo(int dx, int dy) {
    // Each move goes through the spin, so it is clamped to the spin's range and applied through
    // UpdateMargin.
    if (dx != 0) {
        ChangeSpin(position_[kLeft], dx);
    }
    if (dy != 0) {
        ChangeSpin(position_[kTop], dy);
    }
}

void TZoom::ResetScreenPreview() {
    zoomPage_->ResetScreenPreview(host_.ColorKey());
}

bool TZoom::MapZoomFrameToScreen() {
    return zoomPage_->MapZoomFrameToScreen();
}

// ---- The settings record

void TZoom::ApplySettings() {
    // Without a video control, the controls change nothing.
    if (video_ != nullptr) {
        const TAspectSettings settings = GetSettingsFromControls();
        video_->SetAspectSettings(&settings);
    }
}

void TZoom::ApplyUnlessLoading() {
    if (!loading_) {
        ApplySettings();
    }
}

TAspectSettings TZoom::GetSettingsFromControls() const {
    TAspectSettings s{};
    // With no mode selected, the result is 0, the first mode.
    s.Mode = std::max(aspectRatioMode_->currentIndex(), 0);
    s.SwitchInUse = resolutionPage_->ResSwitch()->isChecked() ? 1 : 0;
    DisplayMode mode;
    // The switch fields stay 0 when no display mode is selected, which SetControls reads back as
    // no mode.
    if (GetSelectedDisplayMode(&mode)) {
        s.SwitchWidth = mode.width;
        s.SwitchHeight = mode.height;
        s.SwitchBits = mode.bitsPerPixel;
        s.SwitchFrequency = mode.frequency;
    }
    // Inverted: a checked default-size box means the position is not in use.
    s.PosInUse = useDefaultSize_->isChecked() ? 0 : 1;
    s.Left = position_[kLeft]->value();
    s.Top = position_[kTop]->value();
    s.Width = position_[kWidthIndex]->value();
    s.Height = position_[kHeightIndex]->value();
    s.BlankingInUse = blankingOn_->isChecked() ? 1 : 0;
    s.BlankingLeft = blanking_[kBlLeft]->value();
    s.BlankingTop = blanking_[kBlTop]->value();
    s.BlankingRight = blanking_[kBlRight]->value();
    s.BlankingBottom = blanking_[kBlBottom]->value();
    s.BlankingColor = static_cast<int32_t>(blankColour_->Colour());
    return s;
}

void TZoom::SetControls(const TAspectSettings& s, bool noApply) {
    // Set for the whole fill, so no control's change signal applies or re-lays the rectangle
    // partway through, with values only half set.
    loading_ = true;
    // A mode outside the list falls back to index 0.
    aspectRatioMode_->setCurrentIndex(s.Mode >= 0 && s.Mode < aspectRatioMode_->count() ? s.Mode : 0);
    useDefaultSize_->setChecked(s.PosInUse == 0);
    position_[kLeft]->setValue(s.Left);
    position_[kTop]->setValue(s.Top);
    position_[kWidthIndex]->setValue(s.Width);
    position_[kHeightIndex]->setValue(s.Height);
    blanking_[kBlLeft]->setValue(s.BlankingLeft);
    blanking_[kBlTop]->setValue(s.BlankingTop);
    blanking_[kBlRight]->setValue(s.BlankingRight);
    blanking_[kBlBottom]->setValue(s.BlankingBottom);
    blankingOn_->setChecked(s.BlankingInUse != 0);
    blankColour_->SetColour(static_cast<uint32_t>(s.BlankingColor));
    // A 0 by 0 mode means the profile names no mode; the note shows only for a named mode that is
    // not found.
    const bool hasMode = s.SwitchWidth != 0 || s.SwitchHeight != 0;
    const bool found =
        SelectDisplayMode(s.SwitchWidth, s.SwitchHeight, s.SwitchBits, s.SwitchFrequency, nullptr);
    resolutionPage_->ShowMissingMode(
        hasMode && !found
            ? std::optional(DisplayMode{s.SwitchWidth, s.SwitchHeight, s.SwitchBits, s.SwitchFrequency})
            : std::nullopt);
    resolutionPage_->ResSwitch()->setChecked(s.SwitchInUse != 0);
    EnablePositionControls();
    EnableBlankingControls();
    // Cleared before the single apply at the end.
    loading_ = false;
    if (!noApply) {
        ApplySettings();
    }
}

// ---- Profiles

bool TZoom::FillProfileList(const std::optional<QString>& name) {
    if (!folder_) {
        return false;
    }
    ListProfiles();
    int row = 0;
    // Names are compared case-insensitively with the listed names; without a name, or without a
    // match, row 0 is selected.
    if (name) {
        for (int i = 0; i < profileList_->count(); ++i) {
            if (profileList_->item(i)->text().compare(*name, Qt::CaseInsensitive) == 0) {
                row = i;
                break;
            }
        }
    }
    // Selected with signals blocked, so refilling never loads a profile and the controls keep what
    // they hold.
    SelectProfileRow(row);
    profileListTag_ = row;
    EnableProfileButtons();
    return true;
}

int TZoom::ListProfiles() {
    // Blocked so that clearing and refilling report no row changes and load no profiles.
    const QSignalBlocker blocker(profileList_);
    profileList_->clear();
    // Row 0 has no path data; ProfileFileName maps it to the folder's default path.
    profileList_->addItem(QString::fromLatin1(kNoProfile));
    if (folder_) {
        for (const TAspectProfileFolder::TEntry& entry : folder_->List()) {
            auto* item = new QListWidgetItem(entry.name, profileList_);
            // The listed file's own path is kept, so a file whose name the escaping would not
            // produce is still opened and updated in place.
            item->setData(Qt::UserRole, entry.path);
        }
    }
    return profileList_->count();
}

std::optional<QString> TZoom::ProfileFileName(const std::optional<QString>& name) const {
    if (!folder_) {
        return std::nullopt;
    }
    if (name) {
        // A given name is escaped into a path whether or not such a file is listed.
        return folder_->PathOf(*name);
    }
    const int row = profileList_->currentRow();
    if (row < 0) {
        return std::nullopt;
    }
    if (row == 0) {
        return folder_->DefaultPath();
    }
    return profileList_->item(row)->data(Qt::UserRole).toString();
}

bool TZoom::SaveProfile(const QString& nameOrPath, bool refill, bool isPath) {
    // A name equal to the default entry's name is refused; a path is taken as given.
    if (!isPath && TAspectProfileFolder::IsDefaultName(nameOrPath)) {
        return false;
    }
    const std::optional<QString> path = isPath ? std::optional(nameOrPath) : ProfileFileName(nameOrPath);
    if (!path || !TAspectProfileFolder::Write(*path, GetSettingsFromControls())) {
        return false;
    }
    if (refill) {
        // Reselects the saved name; the callers that pass a path do not refill.
        FillProfileList(nameOrPath);
    }
    return true;
}

bool TZoom::DeleteSelectedProfile() {
    const std::optional<QString> path = ProfileFileName(std::nullopt);
    // Row 0 has no file and is never removed. The list is refilled even when nothing was removed,
    // and it ends on row 0.
    const bool deleted = path && profileList_->currentRow() > 0 && QFile::remove(*path);
    FillProfileList(std::nullopt);
    return deleted;
}

void TZoom::SelectProfileRow(int row) {
    const QSignalBlocker blocker(profileList_);
    profileList_->setCurrentRow(row);
    // Row -1 leaves no current row, and the selection is cleared as well, so no entry stays
    // highlighted.
    if (row < 0) {
        profileList_->clearSelection();
    }
}

void TZoom::EnableProfileButtons() {
    // Update and delete need a listed file, which row 0 lacks.
    const bool named = profileList_->currentRow() > 0;
    update_->setEnabled(named);
    delSetting_->setEnabled(named);
}

void TZoom::Lbx_AspectProfileClick() {
    // While loading, a row change only updates the remembered row and the buttons.
    if (!loading_) {
        LoadAspectProfile(std::nullopt, false, false);
    }
    profileListTag_ = profileList_->currentRow();
    EnableProfileButtons();
}

void TZoom::Bt_OkNewSetClick() {
    const QString name = setName_->text();
    if (!name.isEmpty()) {
        // Saved from the current controls, creating or replacing the named file, then reselected
        // by name without being reloaded.
        SaveProfile(name, true, false);
    }
}

void TZoom::Bt_UpdateClick() {
    const int row = profileList_->currentRow();
    if (row <= 0 || !choosers_.Confirm(QStringLiteral("Do you want to save the modifications ?"))) {
        return;
    }
    // Into the file the entry was listed from, whatever its name.
    const QString name = profileList_->item(row)->text();
    if (const std::optional<QString> path = ProfileFileName(std::nullopt)) {
        SaveProfile(*path, false, true);
    }
    FillProfileList(name);
}

void TZoom::Bt_DelSettingClick() {
    if (choosers_.Confirm(QString::fromStdU16String(strings_.GetText("Str_DeleteSetting")))) {
        DeleteSelectedProfile();
    }
}

void TZoom::Bt_AssignToMediaClick() {
    const std::u16string mediaFile = video_ != nullptr ? video_->AspectRatioFile() : std::u16string();
    if (mediaFile.empty()) {
        return;
    }
    const QString path = QString::fromStdU16String(mediaFile);
    // Makes the profile's folder before writing; QDir::mkdir makes only that last level.
    QDir().mkdir(QFileInfo(path).absolutePath());
    SaveProfile(path, false, true);
    // Reloads from the written file as a media load, which applies it.
    ApplyMediaAspectProfile(true);
}

void TZoom::Bt_GetFromMediaClick() {
    ApplyMediaAspectProfile(true);
}

void TZoom::Bt_UnassignMediaSettingClick() {
    const std::u16string mediaFile = video_ != nullptr ? video_->AspectRatioFile() : std::u16string();
    if (mediaFile.empty()) {
        return;
    }
    // The file is removed, then the media state is read again, updating the buttons and the
    // controls.
    QFile::remove(QString::fromStdU16String(mediaFile));
    ApplyMediaAspectProfile(false);
}

// ---- Size and position, blanking

void TZoom::EnablePositionControls() {
    const bool enabled = !useDefaultSize_->isChecked();
    for (QSpinBox* spin : position_) {
        spin->setEnabled(enabled);
    }
    // Tags 1-10 are the size and position steps.
    for (int tag = 1; tag < kFirstBlankingTag; ++tag) {
        StepButton(tag)->setEnabled(enabled);
    }
    for (QWidget* widget :
         std::initializer_list<QWidget*>{resetSetting_, lockRatioCheck_, lockRatioText_, centered_, enter_}) {
        widget->setEnabled(enabled);
    }
}

void TZoom::EnableBlankingControls() {
    const bool enabled = blankingOn_->isChecked();
    for (QSpinBox* spin : blanking_) {
        spin->setEnabled(enabled);
    }
    // Tags 11-18 are the blanking steps.
    for (int tag = kFirstBlankingTag; tag <= kStepCount; ++tag) {
        StepButton(tag)->setEnabled(enabled);
    }
    blankColour_->setEnabled(enabled);
    blankSelect_->setEnabled(enabled);
}

void TZoom::Ch_BlankingOnClick() {
    EnableBlankingControls();
    ApplyUnlessLoading();
}

void TZoom::Bt_BlankSelectClick() {
    if (const std::optional<QColor> colour = choosers_.ChooseColour(blankColour_->ToQColor())) {
        blankColour_->SetColour(TColorSwatch::FromQColor(*colour));
        // Applied at once, without the loading check; a cancelled chooser changes nothing.
        ApplySettings();
    }
}

void TZoom::Bt_ResetSettingClick() {
    const TScreenSize screen = host_.ScreenSize();
    // adjusting_ stops each of the four setValue calls from re-laying the rectangle, and one
    // UpdateMargin follows with all four set. On a 1920 by 1080 screen the rectangle becomes 0, 0,
    // 1920, 1080.
    adjusting_ = true;
    position_[kLeft]->setValue(0);
    position_[kTop]->setValue(0);
    position_[kWidthIndex]->setValue(screen.Width);
    position_[kHeightIndex]->setValue(screen.Height);
    adjusting_ = false;
    UpdateMargin();
}

void TZoom::Ch_LockRatioClick() {
    ParseLockRatio();
    UpdateMargin();
}

double TZoom::ParseLockRatio() {
    std::string text = lockRatioText_->currentText().toStdString();
    // Read keeps the stored ratio while the text is the one shown for it. So " 1.33:1" reads as
    // 1.33, not 4/3, and a typed "16:9" is shown as " 1.78:1" while 16/9 is kept.
    const double ratio = ratio_.Read(text);
    const QString shown = QString::fromStdString(text);
    // Only a changed text is written back, so an unchanged edit is left alone.
    if (shown != lockRatioText_->currentText()) {
        lockRatioText_->setCurrentText(shown);
    }
    return ratio;
}

void TZoom::UpdateMargin() {
    // Skipped while a profile fills the controls or AdjustSize sets the spins.
    if (loading_ || adjusting_) {
        return;
    }
    // Absolute with no deltas keeps the size, so the lock has nothing to follow; only Centered
    // moves the rectangle, to the middle of the screen.
    AdjustSize(0, 0, lockRatioCheck_->isChecked(), true, centered_->isChecked(), true);
    ApplySettings();
}

void TZoom::AdjustSize(int dw, int dh, bool lock, bool keepCentre, bool centred, bool absolute) {
    const double ratio = ParseLockRatio();
    const int oldWidth = position_[kWidthIndex]->value();
    const int oldHeight = position_[kHeightIndex]->value();
    int width = oldWidth + (absolute ? 0 : dw);
    int height = oldHeight + (absolute ? 0 : dh);
    // When both deltas are set, as for Expand, the height follows the width. Example: 1280 by 720
    // at ratio 1.78 with W+ (dw 2) gives width 1282 and height trunc(1282 / 1.78) = 720.
    if (lock && dw != 0) {
        height = PositionValue(width / ratio);
    } else if (lock && dh != 0) {
        width = PositionValue(height * ratio);
    }
    int left = position_[kLeft]->value();
    int top = position_[kTop]->value();
    if (centred) {
        // The core lays the position out against the screen size, whatever the monitor the video is
        // on, so a rectangle centred in that frame is a picture centred in the video window.
        const TScreenSize screen = host_.ScreenSize();
        // Centred on a 1920 by 1080 screen, that rectangle gets left (1920 - 1282) / 2 = 319 and
        // top (1080 - 720) / 2 = 180.
        left = (screen.Width - width) / 2;
        top = (screen.Height - height) / 2;
    }
    if (keepCentre) {
        // Keeping the centre shifts by half the size change, truncated toward zero: -2 gives -1,
        // so left 319 becomes 318. The UpdateMargin that follows a step recentres it to 319.
        left += (oldWidth - width) / 2;
        top += (oldHeight - height) / 2;
    }
    // The four values are set under adjusting_, width first; each spin clamps its value to its
    // range.
    adjusting_ = true;
    position_[kWidthIndex]->setValue(width);
    position_[kHeightIndex]->setValue(height);
    position_[kLeft]->setValue(left);
    position_[kTop]->setValue(top);
    adjusting_ = false;
}

void TZoom::ChangeSpin(QSpinBox* spin, int delta) {
    // The spin clamps the new value, and its change signal carries the update on.
    spin->setValue(spin->value() + delta);
}

void TZoom::RunStepAction(int tag) {
    // Tags outside 1-18 are ignored; the action's handler does the step.
    if (tag >= 1 && tag <= kStepCount) {
        stepActions_[static_cast<size_t>(tag - 1)]->trigger();
    }
}

// ---- Display modes

bool TZoom::SelectDisplayMode(int32_t width, int32_t height, int32_t bits, int32_t frequency,
                              DisplayMode* mode) {
    return resolutionPage_->SelectDisplayMode(width, height, bits, frequency, mode);
}

bool TZoom::GetSelectedDisplayMode(DisplayMode* mode) const {
    return resolutionPage_->GetSelectedDisplayMode(mode);
}

bool TZoom::SwitchDisplayMode(bool restore) {
    return resolutionPage_->SwitchDisplayMode(restore);
}

// ---- Window events

void TZoom::showEvent(QShowEvent* event) {
    // Shortcuts are off while the dialog shows, and hideEvent turns them back on.
    host_.DisableShortcuts();
    if (video_ != nullptr) {
        TAspectSettings settings{};
        video_->GetAspectSettings(&settings);
        // The controls take the video's present settings without applying them back.
        SetControls(settings, true);
    }
    ResetScreenPreview();
    // The first time, the dialog comes up on the monitor that shows the video.
    const QRect monitor = host_.VideoMonitor();
    // Only on the first show, and only when the dialog's centre is off the video's monitor, is the
    // dialog moved to that monitor's centre.
    if (!shownBefore_ && !monitor.isEmpty() && !monitor.contains(geometry().center())) {
        move(monitor.center() - rect().center());
    }
    shownBefore_ = true;
    TCaptionlessDialog::showEvent(event);
}

void TZoom::hideEvent(QHideEvent* event) {
    // Stops a held step, so no repeat runs while the dialog is hidden.
    repeat_->Release();
    host_.EnableShortcuts();
    TCaptionlessDialog::hideEvent(event);
}

bool TZoom::eventFilter(QObject* watched, QEvent* event) {
    const QVariant tag = watched->property(kTagProperty);
    // Objects without the Tag property are not step buttons.
    if (!tag.isValid()) {
        return TCaptionlessDialog::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // Only the left button starts a repeat; a release of any button ends it.
            repeat_->Press(tag.toInt());
        }
        break;
    case QEvent::MouseButtonRelease:
        repeat_->Release();
        break;
    case QEvent::Enter:
        repeat_->Enter();
        break;
    case QEvent::Leave:
        repeat_->Leave();
        break;
    default:
        break;
    }
    // Step events are passed on to the base filter rather than consumed here.
    return TCaptionlessDialog::eventFilter(watched, event);
}
