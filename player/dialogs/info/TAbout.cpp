/*
 * Builds the about dialog in its constructor. A box frame fills the borderless window and holds
 * the name in a doubled bold font, a version grid, two text lines, the web site line and the two
 * buttons; the window is then centred on the primary screen. The version and date labels stay
 * empty until SetVersion fills them. The three click handlers only forward: OK ends the dialog
 * with result 1, while the version check and the web link are handed to the host, which does the
 * work.
 */
#include "player/dialogs/info/TAbout.h"

#include "player/dialogs/info/IAboutHost.h"
#include "shared_ui/config/ConfigWidgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The fixed size is set before centring, so the centre is worked out from these numbers.
constexpr int kWidth = 360;
constexpr int kHeight = 230;

} // namespace

TAbout::TAbout(IAboutHost& host, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), host_(host),
      version_(ConfigWidgets::Label(this, "Lb_Version", "")),
      date_(ConfigWidgets::Label(this, "Lb_Date", "")) {
    setObjectName("About");
    setWindowTitle("About");
    auto* name = ConfigWidgets::Label(this, "Lb_Name", "Tovrin");
    QFont large = name->font();
    large.setBold(true);
    large.setPointSize(large.pointSize() * 2);
    name->setFont(large);
    auto* details = new QGridLayout;
    details->addWidget(ConfigWidgets::Label(this, "Lb_VersionTitle", "Version : "), 0, 0);
    details->addWidget(version_, 0, 1);
    // The date goes under the version value in column 1, leaving column 0 of that row empty.
    details->addWidget(date_, 1, 1);
    // The stretching third column keeps the title and value columns packed to the left.
    details->setColumnStretch(2, 1);
    auto* webSite = ConfigWidgets::Link(this, "Lb_WebSite", kWebSite);
    // The link is a label and reports clicks through ConfigWidgets::OnClick, not through a button
    // signal.
    ConfigWidgets::OnClick(webSite, [this] { Lb_WebSiteClick(); });
    auto* site = new QHBoxLayout;
    site->addWidget(ConfigWidgets::Label(this, "Lb_Site", "Official web site : "));
    site->addWidget(webSite);
    site->addStretch();
    auto* check = ConfigWidgets::Button(this, "Bt_CheckForUpdate", "Check for new version");
    auto* ok = ConfigWidgets::Button(this, "Bt_Ok", "OK");
    // Enter presses OK.
    ok->setDefault(true);
    connect(check, &QPushButton::clicked, this, [this] { Bt_CheckForUpdateClick(); });
    connect(ok, &QPushButton::clicked, this, [this] { Bt_OkClick(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(check);
    buttons->addStretch();
    buttons->addWidget(ok);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(name);
    layout->addLayout(details);
    layout->addWidget(
        ConfigWidgets::Label(this, "Lb_Question", "If you have any question or to download the"));
    layout->addWidget(
        ConfigWidgets::Label(this, "Lb_Latest", "latest version or bug fixes please go to the "));
    layout->addLayout(site);
    layout->addStretch();
    layout->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    // With no margins the frame's box line is the window's edge, since the window has no system
    // border.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    resize(kWidth, kHeight);
    // The offset between the screen's centre and the dialog's own centre moves a 360 by 230 window
    // to the middle. Without a primary screen the window stays where the system puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->geometry().center() - rect().center());
    }
}

void TAbout::SetVersion(const QString& version, const QString& date) {
    version_->setText(version);
    date_->setText(date);
}

void TAbout::Bt_OkClick() {
    // Ends the dialog with result 1, the value a modal caller gets back.
    done(1);
}

void TAbout::Bt_CheckForUpdateClick() {
    // The host makes the check and always reports its result.
    host_.CheckForNewVersion();
}

void TAbout::Lb_WebSiteClick() {
    host_.OpenWebPage(kWebSite);
}
