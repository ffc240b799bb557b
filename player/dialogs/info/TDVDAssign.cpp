/*
 * A tool window that is not modal and shows what is kept in a disc's folder: the profile from
 * Info.xml, the aspect-ratio settings from AspectRatio.xml and the stop jacket picture. Fill is
 * the hub. It takes the folder, resets every control, reads the three sources when a folder is set
 * and a player exists, and enables each button from what it found. Every button handler writes or
 * removes files in the folder and then calls Fill({}) to read them again with the same folder.
 * Prompts come from strings_ by key, confirmations and file choosers come from IConfigChoosers,
 * and errors and the reload of the stop picture go to the host.
 */
#include "player/dialogs/info/TDVDAssign.h"

#include "foundation/TMemoryObject.h"
#include "foundation/XmlText.h"
#include "player/dialogs/info/DiscJacket.h"
#include "player/dialogs/info/IDiscInfoHost.h"
#include "player/model/controllers/AspectRatioXml.h"
#include "player/model/shell/ShellFiles.h"
#include "shared_ui/config/ConfigWidgets.h"
#include "shared_ui/config/IConfigChoosers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The fixed size handed to TCaptionlessDialog.
constexpr int kWidth = 420;
constexpr int kHeight = 330;

// The twelve value labels with their titles, in the order the settings fill them.
struct TValueLabel {
    const char* name;
    const char* title;
};
// The index order must match the numbers array in ShowAspectRatio. Entries 0 to 3 form the
// position row, 4 to 7 the blanking row and 8 to 11 the resolution row.
constexpr TValueLabel kValueLabels[12] = {
    {"Lb_AR_Left", "Left"},         {"Lb_AR_Top", "Top"},        {"Lb_AR_Width", "Width"},
    {"Lb_AR_Height", "Height"},     {"Lb_AR_BLeft", "Left"},     {"Lb_AR_BTop", "Top"},
    {"Lb_AR_BRight", "Right"},      {"Lb_AR_BBottom", "Bottom"}, {"Lb_AR_CustWidth", "Width"},
    {"Lb_AR_CustHeight", "Height"}, {"Lb_AR_CustBits", "Bits"},  {"Lb_AR_CustFreq", "Frequency"},
};
// The first index of each group of four in kValueLabels and values_.
enum { kPosition = 0, kBlanking = 4, kResolution = 8 };

// A check box that only shows a value: a click or a key puts back the state the dialog gave it (the
// dialog's own changes emit no click).
QCheckBox* ShownCheck(QWidget* parent, const char* name, const QString& text) {
    QCheckBox* box = ConfigWidgets::Check(parent, name, text);
    // clicked carries the state after the toggle, so setting its opposite undoes the user's
    // change. setChecked emits no clicked, so this does not loop.
    QObject::connect(box, &QCheckBox::clicked, box, [box](bool checked) { box->setChecked(!checked); });
    return box;
}

QString PictureFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        // The formats "png" and "jpg", for example, give "*.png;*.jpg".
        patterns << "*." + QString::fromLatin1(format);
    }
    // Descriptions and pattern lists alternate, separated by bars, and an "All files" entry comes
    // last.
    return "Pictures|" + patterns.join(';') + "|All files|*.*";
}

} // namespace

TDVDAssign::TDVDAssign(IDiscInfoHost& host, IConfigChoosers& choosers, QWidget* owner)
    : TCaptionlessDialog(owner, Qt::Tool, "DVD Information", QSize(kWidth, kHeight)), host_(host),
      choosers_(choosers) {
    setObjectName("DVDAssign");
    setWindowTitle("DVD Information");
    // The window is not modal, so it can stay open beside the main window while the player runs.
    setModal(false);
    strings_.Add("Str_SelectProfile", u"Select the profile...");
    strings_.Add("Str_ClearProfile", u"Do you want to clear the profile ?");
    strings_.Add("Str_ClearAR", u"Do you want to clear the Aspect Ratio settings ?");
    strings_.Add("Str_ClearJacket", u"Do you want to remove the Stop Jacket ?");
    BuildCaption();

    generalButton_ = ConfigWidgets::Toggle(this, "Bt_PgGeneral", "General");
    jacketButton_ = ConfigWidgets::Toggle(this, "Bt_PgJacket", "Jacket");
    auto* group = new QButtonGroup(this);
    group->addButton(generalButton_);
    group->addButton(jacketButton_);
    // Both buttons go through Bt_ChangePageClick, which sets both check states and the page, so
    // showEvent can use the same path.
    connect(generalButton_, &QToolButton::clicked, this, [this] { Bt_ChangePageClick(false); });
    connect(jacketButton_, &QToolButton::clicked, this, [this] { Bt_ChangePageClick(true); });
    auto* pageButtons = new QHBoxLayout;
    pageButtons->addWidget(generalButton_);
    pageButtons->addWidget(jacketButton_);
    pageButtons->addStretch();

    pages_ = new QStackedWidget(this);
    pages_->setObjectName("Pg_Control");
    pages_->addWidget(BuildGeneralPage());
    pages_->addWidget(BuildJacketPage());
    Body()->setContentsMargins(8, 4, 8, 0);
    Body()->addLayout(pageButtons);
    Body()->addWidget(pages_, 1);
    // With no folder yet, this leaves every button disabled and the aspect-ratio controls dimmed.
    Fill({});
}

TDVDAssign::~TDVDAssign() = default;

// The caption strip "Pn_Title" ends with the close link " x ".
void TDVDAssign::BuildCaption() {
    CaptionStrip()->setObjectName("Pn_Title");
    auto* closeLabel = ConfigWidgets::Link(CaptionStrip(), "Lb_Close", " x ");
    // The " x " link stands in for the missing system close button.
    ConfigWidgets::OnClick(closeLabel, [this] { close(); });
    CaptionRow()->addStretch();
    CaptionRow()->addWidget(closeLabel);
}

QWidget* TDVDAssign::BuildGeneralPage() {
    auto* page = new QWidget(this);
    page->setObjectName("Pg_General");
    auto* profileBox = new QGroupBox("DVD Profile", page);
    profileName_ = new QLineEdit(profileBox);
    profileName_->setObjectName("Ed_ProfileName");
    // The profile is only changed through Assign and Clear.
    profileName_->setReadOnly(true);
    assignProfile_ = ConfigWidgets::Button(profileBox, "Bt_AssignProfile", "Assign");
    clearProfile_ = ConfigWidgets::Button(profileBox, "Bt_ClearProfile", "Clear");
    connect(assignProfile_, &QPushButton::clicked, this, [this] { Bt_AssignProfileClick(); });
    connect(clearProfile_, &QPushButton::clicked, this, [this] { Bt_ClearProfileClick(); });
    auto* profileLayout = new QHBoxLayout(profileBox);
    profileLayout->addWidget(profileName_, 1);
    profileLayout->addWidget(assignProfile_);
    profileLayout->addWidget(clearProfile_);

    auto* aspectBox = new QGroupBox("Aspect Ratio", page);
    useDefaultSize_ = ShownCheck(aspectBox, "Ch_AR_UseDefaultSize", "Use default position / size");
    useBlanking_ = ShownCheck(aspectBox, "Ch_AR_UseBlanking", "Blanking on");
    useCustomRes_ = ShownCheck(aspectBox, "Ch_AR_UseCustomRes", "Use Custom Resolution");
    blankColour_ = new QFrame(aspectBox);
    blankColour_->setObjectName("Sh_AR_BlankCol");
    blankColour_->setFrameShape(QFrame::Box);
    blankColour_->setFixedSize(16, 16);
    clearAspectRatio_ = ConfigWidgets::Button(aspectBox, "Bt_ClearAspectRatio", "Clear");
    connect(clearAspectRatio_, &QPushButton::clicked, this, [this] { Bt_ClearAspectRatioClick(); });
    auto* grid = new QGridLayout(aspectBox);
    QCheckBox* const boxes[3] = {useDefaultSize_, useBlanking_, useCustomRes_};
    for (int row = 0; row < 3; ++row) {
        // Each check box spans eight columns on an even grid row. The four title and value pairs
        // sit on the odd row below it. For example, kValueLabels[6] ("Lb_AR_BRight") goes to grid
        // row 3, with its title in column 4 and its value in column 5.
        grid->addWidget(boxes[row], row * 2, 0, 1, 8);
        for (int column = 0; column < 4; ++column) {
            const TValueLabel& value = kValueLabels[row * 4 + column];
            auto* title =
                ConfigWidgets::Label(aspectBox, (std::string(value.name) + "Title").c_str(), value.title);
            values_[row * 4 + column] = ConfigWidgets::Label(aspectBox, value.name, "");
            // The titles are kept so EnableAspectRatio can dim them along with the values.
            aspectTitles_.push_back(title);
            grid->addWidget(title, row * 2 + 1, column * 2);
            grid->addWidget(values_[row * 4 + column], row * 2 + 1, column * 2 + 1);
        }
    }
    // The colour swatch sits on the blanking check box's row, after its eight columns.
    grid->addWidget(blankColour_, 2, 8);
    // The button goes on row 6, below the last value row, which is row 5.
    grid->addWidget(clearAspectRatio_, 6, 6, 1, 3, Qt::AlignRight);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(profileBox);
    layout->addWidget(aspectBox, 1);
    return page;
}

QWidget* TDVDAssign::BuildJacketPage() {
    auto* page = new QWidget(this);
    page->setObjectName("Pg_Jacket");
    jacket_ = ConfigWidgets::Label(page, "Im_Jacket", "");
    jacket_->setAlignment(Qt::AlignCenter);
    jacket_->setMinimumSize(1, 1);
    // The Ignored policy and the one-pixel minimum stop a large pixmap from forcing the window to
    // grow.
    jacket_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    assignJacket_ = ConfigWidgets::Button(page, "Bt_Jacket_Assign", "Assign");
    clearJacket_ = ConfigWidgets::Button(page, "Bt_Jacket_Clear", "Clear");
    connect(assignJacket_, &QPushButton::clicked, this, [this] { Bt_Jacket_AssignClick(); });
    connect(clearJacket_, &QPushButton::clicked, this, [this] { Bt_Jacket_ClearClick(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(assignJacket_);
    buttons->addWidget(clearJacket_);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(jacket_, 1);
    layout->addLayout(buttons);
    return page;
}

void TDVDAssign::showEvent(QShowEvent* event) {
    TCaptionlessDialog::showEvent(event);
    // Each showing starts on the General page.
    Bt_ChangePageClick(false);
}

void TDVDAssign::Bt_ChangePageClick(bool jacketPage) {
    generalButton_->setChecked(!jacketPage);
    jacketButton_->setChecked(jacketPage);
    pages_->setCurrentIndex(jacketPage ? 1 : 0);
}

QString TDVDAssign::Folder() const {
    return QString::fromStdU16String(discFolder_);
}

QString TDVDAssign::Text(const char* key) const {
    return QString::fromStdU16String(strings_.GetText(key));
}

void TDVDAssign::ResetControls() {
    // Everything is cleared first, so nothing from an earlier disc or reading remains when a file
    // is missing.
    info_.Clear();
    profileName_->clear();
    jacket_->clear();
    // These are the states shown when there are no aspect-ratio settings.
    useDefaultSize_->setChecked(true);
    useBlanking_->setChecked(false);
    useCustomRes_->setChecked(false);
    for (QLabel* value : values_) {
        value->clear();
    }
    // The swatch shows no colour until ShowAspectRatio turns its fill back on.
    blankColour_->setAutoFillBackground(false);
}

int TDVDAssign::Fill(const std::u16string& folder) {
    // An empty argument keeps the current folder; the handlers rely on this to read everything
    // again.
    if (!folder.empty()) {
        discFolder_ = folder;
    }
    ResetControls();
    // Without a player nothing is read, so the Clear buttons stay off, though Assign is still
    // enabled whenever a folder is set.
    const bool shown = !discFolder_.empty() && host_.HasPlayer();
    bool aspectRatio = false;
    bool jacket = false;
    if (shown) {
        info_.Load((discFolder_ + u"Info.xml").c_str());
        TMemoryObject profile(520);
        if (info_.GetProfile(&profile)) {
            profileName_->setText(QString::fromUtf16(profile.Text()));
        }
        aspectRatio = FillAspectRatio();
        jacket = FillJacket();
    }
    const bool folderSet = !discFolder_.empty();
    assignProfile_->setEnabled(folderSet);
    assignJacket_->setEnabled(folderSet);
    clearProfile_->setEnabled(folderSet && !profileName_->text().isEmpty());
    clearAspectRatio_->setEnabled(folderSet && aspectRatio);
    clearJacket_->setEnabled(folderSet && jacket);
    EnableAspectRatio(aspectRatio);
    // The result is always 1.
    return 1;
}

// Present when the file reads; its values are shown only when it parses.
bool TDVDAssign::FillAspectRatio() {
    std::u16string text;
    if (!ReadTextFileW((discFolder_ + u"AspectRatio.xml").c_str(), text)) {
        return false;
    }
    TAspectSettings settings;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The parser is given the primary screen's size, or a default-made TScreenSize when there is
    // no screen.
    const TScreenSize size =
        screen != nullptr ? TScreenSize{screen->size().width(), screen->size().height()} : TScreenSize{};
    if (ParseAspectRatioXml(text.c_str(), &settings, size) != 0) {
        ShowAspectRatio(settings);
    }
    // This is true even when parsing fails, so the Clear button can still remove a file that
    // cannot be parsed.
    return true;
}

void TDVDAssign::ShowAspectRatio(const TAspectSettings& settings) {
    useDefaultSize_->setChecked(settings.PosInUse == 0);
    useBlanking_->setChecked(settings.BlankingInUse != 0);
    useCustomRes_->setChecked(settings.SwitchInUse != 0);
    const int32_t numbers[12] = {
        settings.Left,         settings.Top,          settings.Width,         settings.Height,
        settings.BlankingLeft, settings.BlankingTop,  settings.BlankingRight, settings.BlankingBottom,
        settings.SwitchWidth,  settings.SwitchHeight, settings.SwitchBits,    settings.SwitchFrequency};
    for (int i = 0; i < 12; ++i) {
        values_[i]->setText(QString::number(numbers[i]));
    }
    // The colour is kept as 0x00BBGGRR.
    const auto colour = static_cast<uint32_t>(settings.BlankingColor);
    QPalette palette = blankColour_->palette();
    // For example, 0x000080FF gives red 0xFF, green 0x80 and blue 0x00.
    palette.setColor(QPalette::Window, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    blankColour_->setPalette(palette);
    blankColour_->setAutoFillBackground(true);
}

bool TDVDAssign::FillJacket() {
    // Find returns only the file name, so it is joined with the folder here.
    const QString name = discjacket::Find(Folder());
    if (name.isEmpty()) {
        return false;
    }
    QImageReader reader(Folder() + name);
    const QImage picture = reader.read();
    // A jacket that does not decode leaves the label empty but still counts as present, so Clear
    // stays enabled for it.
    if (!picture.isNull()) {
        // The pixmap is scaled to the label's size but to at least 200 by 200, since the label can
        // still be tiny before the page has been laid out.
        jacket_->setPixmap(QPixmap::fromImage(picture).scaled(jacket_->size().expandedTo(QSize(200, 200)),
                                                              Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    return true;
}

void TDVDAssign::EnableAspectRatio(bool present) {
    // The swatch and the Clear button are not in this list; Fill sets the Clear button on its own.
    for (QWidget* widget : std::initializer_list<QWidget*>{useDefaultSize_, useBlanking_, useCustomRes_}) {
        widget->setEnabled(present);
    }
    for (QLabel* value : values_) {
        value->setEnabled(present);
    }
    for (QLabel* title : aspectTitles_) {
        title->setEnabled(present);
    }
}

bool TDVDAssign::Confirm(const char* key) {
    return choosers_.Confirm(Text(key));
}

void TDVDAssign::SaveProfile(const std::u16string& profile) {
    // A disc's first information may need the folders above its own as well.
    QDir().mkpath(Folder());
    // A separate TDVDInfo is read from the file and changed, and info_ is filled again afterwards
    // by the caller's Fill.
    TDVDInfo info;
    info.Load((discFolder_ + u"Info.xml").c_str());
    info.SetProfile(profile.c_str());
    // On a failed save the host is not told, so the player's information still matches the file on
    // disk.
    if (!info.Save()) {
        host_.ShowError(u"The disc information " + discFolder_ + u"Info.xml cannot be written");
        return;
    }
    // The host applies the profile only when this folder is the disc now loaded.
    host_.DiscProfileChanged(discFolder_, profile);
}

void TDVDAssign::Bt_AssignProfileClick() {
    if (!host_.HasPlayer() || discFolder_.empty()) {
        return;
    }
    const QString chosen = choosers_.ChooseOpenFile(Text("Str_SelectProfile"), kProfileFilter, "ZDS", {});
    // An empty result means the user cancelled, so nothing is written.
    if (!chosen.isEmpty()) {
        SaveProfile(chosen.toStdU16String());
        Fill({});
    }
}

void TDVDAssign::Bt_ClearProfileClick() {
    if (!host_.HasPlayer() || discFolder_.empty()) {
        return;
    }
    if (Confirm("Str_ClearProfile")) {
        // Clearing writes an empty profile into Info.xml rather than removing the file.
        SaveProfile({});
        Fill({});
    }
}

void TDVDAssign::Bt_ClearAspectRatioClick() {
    // The question is asked only when a folder is set.
    if (discFolder_.empty() || !Confirm("Str_ClearAR")) {
        return;
    }
    QFile file(Folder() + "AspectRatio.xml");
    // A file that is already gone is not an error, and Fill reads the folder again either way.
    if (file.exists() && !file.remove()) {
        host_.ShowError(u"The aspect-ratio settings " + file.fileName().toStdU16String() +
                        u" cannot be removed: " + file.errorString().toStdU16String());
    }
    Fill({});
}

void TDVDAssign::Bt_Jacket_AssignClick() {
    if (discFolder_.empty()) {
        return;
    }
    const QString chosen = choosers_.ChooseOpenFile({}, PictureFilter(), {}, {});
    if (!chosen.isEmpty()) {
        QString error;
        // Replace leaves the old jacket in place on every outcome except Replaced.
        switch (discjacket::Replace(Folder(), chosen, error)) {
        case discjacket::Outcome::Replaced:
            // The main window reads the stop picture again only after a successful replace.
            host_.LoadJacketPicture();
            break;
        case discjacket::Outcome::Failed:
            host_.ShowError(error.toStdU16String());
            break;
        case discjacket::Outcome::NoExtension:
            break;
        }
    }
    // This runs after every outcome, cancel included, so the page always shows what the folder now
    // holds.
    Fill({});
}

void TDVDAssign::Bt_Jacket_ClearClick() {
    if (discFolder_.empty() || !Confirm("Str_ClearJacket")) {
        return;
    }
    const std::u16string mask = discFolder_ + u"Jacket.*";
    // Every file matching the mask is deleted in one call, whatever its extension.
    DeleteFilesW(mask.c_str());
    Fill({});
}
