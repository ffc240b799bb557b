#pragma once
// The aspect ratio dialog: how the video is fitted on the screen (the aspect mode, an explicit place
// and size for the picture with an optional locked ratio, blanking margins with their colour, and
// the display mode for full screen, see TResolutionPage). Every change goes to the video controller at
// once. The settings are kept as named profiles ("*.tovar" files of the settings folder) and per disc
// or file (the media's "AspectRatio.xml"). The zoom page exists but its button stays disabled.
#include "player/dialogs/TCaptionlessDialog.h"
#include "player/dialogs/aspect/TAspectProfileFolder.h"
#include "player/dialogs/aspect/TLockRatio.h"
#include "player/model/controllers/TAspectSettings.h"
#include "subtitles/translator/TStringCollection.h"

#include <array>
#include <optional>
#include <string>

class IConfigChoosers;
class IVideoControl;
class IZoomHost;
class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class TColorSwatch;
class TResolutionPage;
class TStepRepeat;
class TZoomPage;
namespace plat::display {
class DisplayModes;
struct DisplayMode;
} // namespace plat::display

class TZoom : public TCaptionlessDialog {
public:
    static constexpr int kClientHeight = 430;
    static constexpr int kNameLength = 60;
    // The position's range: wider than any screen of today (files keep the values as decimal text).
    static constexpr int kPositionMin = -16384;
    static constexpr int kPositionMax = 16384;
    static constexpr int kBlankingMax = 16384;
    static constexpr const char* kNoProfile = ">> No Profile <<";
    static constexpr const char* kSettingsFile = "Aspect Ratio.ini";
    // Step button tags: 1-10 move and size the picture, 11-18 the blanking margins.
    static constexpr int kStepCount = 18;

    // The display modes (none: no switching) outlive the dialog.
    TZoom(IZoomHost& host, IConfigChoosers& choosers, plat::display::DisplayModes* displayModes,
          QWidget* owner = nullptr);
    // Keeps its place and the selected list index ("Aspect Ratio.ini", [Main] LastLoadedProfile).
    ~TZoom() override;

    // The profile folder (none: no profiles), the video controller (none: nothing is applied) and the
    // profile to select; false without a folder.
    bool SetMediaContext(const std::optional<QString>& folder, IVideoControl* video, const QString& profile);
    // The video controller is about to go: nothing is applied from now on.
    void UnbindVideo() { video_ = nullptr; }
    // Loads a profile file (none: the selected entry's); `quiet` leaves everything as it is when it
    // cannot be read.
    bool LoadAspectProfile(const std::optional<QString>& path, bool fromMedia, bool quiet);
    // Shows the current media's aspect file when it has one, else the selected profile.
    void ApplyMediaAspectProfile(bool explicitly);
    // The selected entry's profile name ("|Default|" for the first entry); empty without a selection.
    QString GetSelectedProfileName() const;
    void Ch_UseDefaultSizeClick();
    // The main window's commands: "Use default position" flipped, the picture moved by one pixel.
    void ToggleDefaultSize();
    void MoveVideo(int dx, int dy);
    void ResetScreenPreview();
    bool MapZoomFrameToScreen();

    void ApplySettings();
    TAspectSettings GetSettingsFromControls() const;
    void SetControls(const TAspectSettings& settings, bool noApply);
    bool FillProfileList(const std::optional<QString>& name);
    int ListProfiles();
    std::optional<QString> ProfileFileName(const std::optional<QString>& name) const;
    bool SaveProfile(const QString& nameOrPath, bool refill, bool isPath);
    bool DeleteSelectedProfile();
    void AdjustSize(int dw, int dh, bool lock, bool keepCentre, bool centred, bool absolute);
    double ParseLockRatio();
    bool SelectDisplayMode(int32_t width, int32_t height, int32_t bits, int32_t frequency,
                           plat::display::DisplayMode* mode);
    bool GetSelectedDisplayMode(plat::display::DisplayMode* mode) const;
    bool SwitchDisplayMode(bool restore);
    // The step of a button tag (1-18).
    void RunStepAction(int tag);
    void UpdateMargin();

    void Bt_OkNewSetClick();
    void Bt_UpdateClick();
    void Bt_DelSettingClick();
    void Bt_AssignToMediaClick();
    void Bt_GetFromMediaClick();
    void Bt_UnassignMediaSettingClick();
    void Bt_BlankSelectClick();
    void Bt_ResetSettingClick();
    void Lbx_AspectProfileClick();
    void Ch_BlankingOnClick();
    void Ch_LockRatioClick();

    TStringCollection& Strings() { return strings_; }
    TResolutionPage* ResolutionPage() const { return resolutionPage_; }
    TZoomPage* ZoomPage() const { return zoomPage_; }
    TStepRepeat& StepRepeat() const { return *repeat_; }
    QToolButton* StepButton(int tag) const { return stepButtons_[static_cast<size_t>(tag - 1)]; }
    QListWidget* ProfileList() const { return profileList_; }
    int ProfileListTag() const { return profileListTag_; }
    bool Loading() const { return loading_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildCaption();
    void BuildAspectPage(QWidget* page);
    QWidget* BuildProfileRow();
    void BuildScreenPage(QWidget* page);
    QWidget* BuildBlankingPage();
    void BuildStepActions();
    QToolButton* MakeStepButton(int tag, const char* name, const QString& glyph, QWidget* parent);
    void Connect();
    void ShowSubPage();
    void SetDefaults();
    void EnablePositionControls();
    void EnableBlankingControls();
    void EnableProfileButtons();
    void SelectProfileRow(int row);
    void ApplyUnlessLoading();
    void ChangeSpin(QSpinBox* spin, int delta);
    TAspectSettings DefaultSettings() const;
    QString SettingsFilePath() const;

    IZoomHost& host_;
    IConfigChoosers& choosers_;
    IVideoControl* video_ = nullptr;
    std::optional<TAspectProfileFolder> folder_;
    TStringCollection strings_{"Zoom"};
    TLockRatio ratio_;
    bool loading_ = false;
    // Set while AdjustSize rewrites the position, which it applies once at the end.
    bool adjusting_ = false;
    int profileListTag_ = 0;
    bool shownBefore_ = false;

    QStackedWidget* control_ = nullptr;
    QPushButton* aspectRatioButton_ = nullptr;
    QPushButton* zoomButton_ = nullptr;
    QListWidget* profileList_ = nullptr;
    QLineEdit* setName_ = nullptr;
    QPushButton* okNewSet_ = nullptr;
    QPushButton* update_ = nullptr;
    QPushButton* delSetting_ = nullptr;
    QPushButton* getFromMedia_ = nullptr;
    QPushButton* assignToMedia_ = nullptr;
    QPushButton* unassign_ = nullptr;
    QComboBox* aspectRatioMode_ = nullptr;
    std::array<QPushButton*, 3> subPageButtons_{};
    QStackedWidget* pageControl_ = nullptr;
    QCheckBox* useDefaultSize_ = nullptr;
    // Left, top, width, height.
    std::array<QSpinBox*, 4> position_{};
    QPushButton* resetSetting_ = nullptr;
    QCheckBox* lockRatioCheck_ = nullptr;
    QComboBox* lockRatioText_ = nullptr;
    QCheckBox* centered_ = nullptr;
    QPushButton* enter_ = nullptr;
    QCheckBox* blankingOn_ = nullptr;
    // Top, bottom, left, right (the order of the step buttons).
    std::array<QSpinBox*, 4> blanking_{};
    TColorSwatch* blankColour_ = nullptr;
    QPushButton* blankSelect_ = nullptr;
    std::array<QToolButton*, kStepCount> stepButtons_{};
    std::array<QAction*, kStepCount> stepActions_{};
    TStepRepeat* repeat_ = nullptr;
    TResolutionPage* resolutionPage_ = nullptr;
    TZoomPage* zoomPage_ = nullptr;
};
