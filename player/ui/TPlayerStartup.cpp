#include "player/ui/TPlayerStartup.h"

#include "platform/forms/DialogRunner.h"
#include "platform/win/Message.h"
#include "platform/win/NamedMutex.h"
#include "platform/win/Peer.h"
#include "player/dialogs/TErrMessage.h"
#include "player/dialogs/TYesNo.h"
#include "player/dialogs/aspect/TZoom.h"
#include "player/dialogs/bookmarks/TBookMark.h"
#include "player/dialogs/config/TConfig.h"
#include "player/dialogs/info/TAbout.h"
#include "player/dialogs/info/TGoToPos.h"
#include "player/dialogs/info/TMediaFileInfo.h"
#include "player/dialogs/info/TTipsOfTheDay.h"
#include "player/model/binding/PlayerGlobals.h"
#include "player/model/binding/TCommandFrame.h"
#include "player/model/binding/TMainControl.h"
#include "player/ui/StartCommandLine.h"
#include "player/ui/TAspectDialog.h"
#include "player/ui/TBookmarkDialog.h"
#include "player/ui/TChaptersWindow.h"
#include "player/ui/TDVDMain.h"
#include "player/ui/TFileManHost.h"
#include "player/ui/TFiltersExplorer.h"
#include "player/ui/TFullscreen.h"
#include "player/ui/TInfoDialogs.h"
#include "player/ui/TPlaylistWindow.h"
#include "player/ui/TVideo.h"
#include "shared_ui/windows/THiddenFramePlaces.h"
#include "subtitles/menus/TNetMenuLook.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMessageBox>

#include <fontconfig/fontconfig.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <future>
#include <thread>

namespace win = plat::win;

namespace {

using TFormMaker = std::unique_ptr<QWidget> (*)(TPlayerStartup::TForms& forms);

std::unique_ptr<QWidget> MakeVideo(TPlayerStartup::TForms& forms) {
    auto video = std::make_unique<TVideo>(*forms.Main);
    forms.Main->SetVideoForm(video.get());
    return video;
}

std::unique_ptr<QWidget> MakeErrMessage(TPlayerStartup::TForms& forms) {
    auto box = std::make_unique<TErrMessage>();
    forms.Main->LoadFormPosition(box.get());
    return box;
}

std::unique_ptr<QWidget> MakeYesNo(TPlayerStartup::TForms&) {
    return std::make_unique<TYesNo>();
}

std::unique_ptr<QWidget> MakeZoom(TPlayerStartup::TForms& forms) {
    TAspectDialog& dialog = forms.Main->AspectDialog();
    auto zoom =
        std::make_unique<TZoom>(dialog, forms.Main->InfoDialogs().Choosers(), forms.Main->ScreenModes());
    dialog.SetForm(zoom.get());
    return zoom;
}

std::unique_ptr<QWidget> MakeFullscreen(TPlayerStartup::TForms& forms) {
    auto fullscreen = std::make_unique<TFullscreen>(*forms.Main);
    forms.Main->SetFullscreenForm(fullscreen.get());
    return fullscreen;
}

std::unique_ptr<QWidget> MakeTips(TPlayerStartup::TForms& forms) {
    auto tips = std::make_unique<TTipsOfTheDay>(forms.Main->InfoDialogs());
    forms.Main->InfoDialogs().SetTips(tips.get());
    return tips;
}

std::unique_ptr<QWidget> MakeGoToPos(TPlayerStartup::TForms& forms) {
    auto goToPos = std::make_unique<TGoToPos>(forms.Main->InfoDialogs());
    forms.Main->InfoDialogs().SetGoToPos(goToPos.get());
    return goToPos;
}

std::unique_ptr<QWidget> MakeBookMark(TPlayerStartup::TForms& forms) {
    auto bookMark = std::make_unique<TBookMark>(forms.Main->BookmarkDialog());
    forms.Main->BookmarkDialog().SetBookMark(bookMark.get());
    return bookMark;
}

std::unique_ptr<QWidget> MakeAbout(TPlayerStartup::TForms& forms) {
    auto about = std::make_unique<TAbout>(forms.Main->InfoDialogs());
    forms.Main->InfoDialogs().SetAbout(about.get());
    return about;
}

std::unique_ptr<QWidget> MakeMediaFileInfo(TPlayerStartup::TForms& forms) {
    auto mediaFileInfo = std::make_unique<TMediaFileInfo>();
    forms.Main->InfoDialogs().SetMediaFileInfo(mediaFileInfo.get());
    return mediaFileInfo;
}

// The forms after the main form, in the order they are created; forms are appended as they come.
constexpr std::array<TFormMaker, 10> kFormOrder = {
    &MakeVideo,   &MakeErrMessage, &MakeYesNo,      &MakeZoom,  &MakeTips,
    &MakeGoToPos, &MakeBookMark,   &MakeFullscreen, &MakeAbout, &MakeMediaFileInfo};

std::vector<std::string> Arguments(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i] != nullptr ? argv[i] : "");
    }
    return arguments;
}

int RunFirstInstance(int argc, char** argv, const std::string& commandLine, bool useDefaultSkin,
                     std::unique_ptr<win::NamedMutex> instanceLock) {
    if (!TPlayerStartup::HasDisplay()) {
        return 1;
    }
    // The core loads while Qt starts and the font configuration loads; the main form's start takes
    // it over where it needs it.
    CreatePlayerGlobals();
    SendToCore()->BeginLoad(TMainControl::kCoreFolder);
    // The font configuration is read, and Qt's font database filled from it once Qt has started, on a
    // thread of their own while Qt starts and the main form is made, which measure no text (Fontconfig's
    // start may run from any thread; Qt's font database guards itself).
    std::promise<void> qtStarted;
    std::jthread fontDatabase([started = qtStarted.get_future()] {
        FcInit();
        started.wait();
        QFontDatabase::families();
    });
    QApplication application(argc, argv);
    THiddenFramePlaces::Install();
    qtStarted.set_value();
    QApplication::setApplicationName(TDVDMain::kCaption);
    QApplication::setQuitOnLastWindowClosed(false);
    TPlayerStartup::RunGuarded([&] {
        TPlayerStartup::TForms forms = TPlayerStartup::CreateForms([&fontDatabase] {
            fontDatabase.join();
            // The first text measured loads the font the other forms need.
            QFontMetrics(QApplication::font()).height();
        });
        forms.Main->SetOnClosed([] { QCoreApplication::exit(0); });
        forms.Main->HoldInstanceLock(std::move(instanceLock));
        forms.Main->InitAfterForms(useDefaultSkin);
        forms.Main->ProcessCommandLine(commandLine, 0);
        forms.Main->StartPlugins(false);
        forms.Main->PostAutoexecScript();
        if (!forms.Main->IsClosing()) {
            QApplication::exec();
        }
        // The other forms go before the main form that they refer to; the message box keeps its place.
        forms.Main->SaveFormPosition(ErrMessage);
        if (forms.Main->ConfigForm() != nullptr) {
            forms.Main->SaveFormPosition(forms.Main->ConfigForm());
        }
        forms.Main->SetFullscreenForm(nullptr);
        forms.Main->SetConfigForm(nullptr);
        forms.Main->SetChaptersForm(nullptr);
        forms.Main->InfoDialogs().ClearForms();
        forms.Main->PlaylistWindow().SetForm(nullptr);
        forms.Main->PlaylistWindow().SaveQueue();
        forms.Main->AspectDialog().SetForm(nullptr);
        forms.Main->BookmarkDialog().SetBookMark(nullptr);
        forms.Main->FileManager().SetForm(nullptr);
        forms.Main->FiltersExplorer().SetForm(nullptr);
        forms.Main->SetVideoForm(nullptr);
        forms.Others.clear();
    });
    // A start that failed before the forms: the font database is filled before Qt goes.
    if (fontDatabase.joinable()) {
        fontDatabase.join();
    }
    return 0;
}

} // namespace

bool TPlayerStartup::HasDisplay() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    if (set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY")) {
        return true;
    }
    std::fprintf(stderr, "Tovrin: no display to show the player on (neither DISPLAY nor WAYLAND_DISPLAY is "
                         "set; QT_QPA_PLATFORM=offscreen runs it without one)\n");
    return false;
}

void TPlayerStartup::RunGuarded(const std::function<void()>& steps) {
    try {
        steps();
    } catch (const std::exception& error) {
        ShowStartError(error.what());
    } catch (...) {
        ShowStartError({});
    }
}

void TPlayerStartup::ShowStartError(const std::string& message) {
    std::fprintf(stderr, "Tovrin: %s\n", message.c_str());
    if (QApplication::instance() == nullptr) {
        return;
    }
    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(TDVDMain::kCaption),
                    QString::fromStdString(message), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ExceptionBox"));
    plat::forms::DialogRunner::Current().Run(box);
}

TPlayerStartup::TForms TPlayerStartup::CreateForms(const std::function<void()>& beforeOtherForms) {
    TNetMenuLook::Install();
    TForms forms;
    forms.Main = std::make_unique<TDVDMain>();
    forms.Main->FormCreate();
    if (beforeOtherForms) {
        beforeOtherForms();
    }
    for (const TFormMaker make : kFormOrder) {
        forms.Others.push_back(make(forms));
    }
    // The play queue of the last run is read now; the playlist window, the chapters window, the disc
    // information, the filters explorer, the file manager and the settings dialog (which would come last)
    // are made when first asked for.
    forms.Main->PlaylistWindow().LoadQueue();
    forms.Main->PlaylistWindow().MakeFormOnDemand();
    forms.Main->ChaptersWindow().MakeFormOnDemand();
    forms.Main->InfoDialogs().MakeDVDAssignOnDemand();
    forms.Main->FiltersExplorer().MakeFormOnDemand();
    forms.Main->FileManager().MakeFormOnDemand();
    forms.Main->MakeConfigFormOnDemand();
    return forms;
}

void TPlayerStartup::SendCommandLineToWindow(win::HWND target, const std::string& text) {
    const std::vector<uint8_t> frame = TCommandFrame::BuildText(text);
    const win::COPYDATASTRUCT copy{0, static_cast<win::DWORD>(frame.size()), frame.data()};
    win::SendMessage(target, win::WM_COPYDATA, 0, reinterpret_cast<win::LPARAM>(&copy));
}

int TPlayerStartup::Run(int argc, char** argv) {
    const std::vector<std::string> arguments = Arguments(argc, argv);
    std::error_code error;
    const std::string commandLine =
        StartCommandLine::Build(arguments, std::filesystem::current_path(error).string());
    std::unique_ptr<win::NamedMutex> mutex;
    auto taken = win::NamedMutex::TryAcquire(kMutexName, &mutex);
    if (taken == win::NamedMutex::Result::HeldElsewhere) {
        // The running player may still be starting: its window is waited for, and should it end
        // meanwhile, this start takes its place, so no file given here is dropped.
        const win::HWND running = win::WaitForPeerWindow(
            TDVDMain::kClassName, TDVDMain::kFindTitle, kHandOverWait, kLockRecheck, [&] {
                taken = win::NamedMutex::TryAcquire(kMutexName, &mutex);
                return taken != win::NamedMutex::Result::HeldElsewhere;
            });
        if (running != 0) {
            SendCommandLineToWindow(running, commandLine);
            return 0;
        }
        if (taken == win::NamedMutex::Result::HeldElsewhere) {
            std::fprintf(stderr, "Tovrin: another player holds the instance lock but shows no window; "
                                 "the command line was not handed over\n");
            return 1;
        }
    }
    if (taken == win::NamedMutex::Result::Failed) {
        std::fprintf(stderr,
                     "Tovrin: the runtime folder cannot be used; other starts will not find this player\n");
    }
    return RunFirstInstance(argc, argv, commandLine, StartCommandLine::UsesDefaultSkin(arguments),
                            std::move(mutex));
}
