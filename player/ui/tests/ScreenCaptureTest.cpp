// The screen capture command on a recording core that hands out a bitmap file image: the picture goes
// to the clipboard or to the next numbered file, as JPEG or bitmap, resized when asked, the on-screen
// display says where it went, and a capture that fails leaves no file and shows nothing.
#include "foundation/tests/TempDir.h"
#include "player/model/binding/TMainControl.h"
#include "player/model/controllers/TOSDControl.h"
#include "player/model/settings/Tag_PlayerConfig.h"
#include "player/model/tests/controllers/ControllerTestSupport.h"
#include "player/ui/TScreenCapture.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A picture with colour in both directions, so that a wrong row order or channel shows; smooth, so
// that JPEG's error stays small.
QImage Pattern(int width, int height) {
    // The three channels climb left to right, top to bottom and along the diagonal; in the 64 x 48
    // fixture picture the pixel at (32, 0) gets red 32*255/64 = 127, green 0 and blue 32*255/112 =
    // 72.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x + y) * 255 / (width + height)));
        }
    }
    return image;
}

// Encodes the picture as a whole BMP file in memory, header included; the fake core hands these
// bytes out as its current-picture block.
std::vector<uint8_t> BitmapFile(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return {bytes.begin(), bytes.end()};
}

// The largest difference of one channel between two pictures of the same size.
int LargestDifference(const QImage& a, const QImage& b) {
    // Alpha is ignored, and `b` is read at `a`'s coordinates, so callers first assert that the
    // sizes match.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

std::vector<std::string> FileNames(const fs::path& folder) {
    // Sorted so that comparisons do not depend on the order in which the directory lists its
    // entries.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class ScreenCaptureTest : public TControllerTest {
protected:
    // `saved_` is the first member, so it copies the global settings before this body changes
    // them; the destructor puts that copy back.
    ScreenCaptureTest() : saved_(PlayerConfig()) {
        core_->blocks[kOrderCurrentPicture] = BitmapFile(picture_);
        auto osd = std::make_unique<TFakeOSD>(log_);
        hub_.Controllers().OSD = std::move(osd);
        // Empties the log so that each test sees only the entries its own captures write.
        log_.Take();
        Tag_PlayerConfig& settings = PlayerConfig();
        // By default a capture goes to a JPEG file in the test's temporary folder; the 320 x 240
        // size applies only when ResizeCapture is turned on.
        settings.CapturePath = folder_.Folder().string();
        settings.CaptureToClipboard = false;
        settings.CaptureAsJPEG = true;
        settings.JPGQuality = 90;
        settings.ResizeCapture = false;
        settings.CaptureWidth = 320;
        settings.CaptureHeight = 240;
    }
    ~ScreenCaptureTest() override {
        // The fake display is dropped here so that no later test finds this fixture's display
        // still installed in the hub.
        hub_.Controllers().OSD.reset();
        PlayerConfig() = saved_;
    }

    void Capture() {
        capture_.Ac_ScreenCaptureExecute();
        // Each capture must hand the picture block back to the core, whether it succeeds or fails.
        EXPECT_EQ(core_->OutstandingBlocks(), 0) << "the block goes back to the core";
    }

    Tag_PlayerConfig saved_;
    TempDir folder_;
    QImage picture_ = Pattern(64, 48);
    TMainControl main_;
    // Declared after `main_` and the hub so that both exist before the lambdas can be called.
    TScreenCapture capture_{[this] { return &main_; }, [this] { return &hub_; }};
};

// An empty folder yields the bare name, and a trailing slash or backslash is not doubled; an empty
// name still gets one separator.
TEST(ScreenCaptureNamesTest, FoldersAndNamesJoinWithOneSeparator) {
    struct Case {
        const char* folder;
        const char* name;
        const char* joined;
    } const cases[] = {
        {"", "CAPT_00001.jpg", "CAPT_00001.jpg"},
        {"/tmp/shots", "a.jpg", "/tmp/shots/a.jpg"},
        {"/tmp/shots/", "a.jpg", "/tmp/shots/a.jpg"},
        {"C:\\shots\\", "a.jpg", "C:\\shots\\a.jpg"},
        {"/tmp/shots", "", "/tmp/shots/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TScreenCapture::JoinFolderAndName(c.folder, c.name), c.joined)
            << c.folder << " + " << c.name;
    }
}

// Only names that start exactly with "CAPT_" and have an extension count. The number may have a
// blank and a sign before it ("+8" gives 9). Negative numbers and numbers too large to read are
// passed over. The next number is the largest one found plus one, padded to five digits.
TEST(ScreenCaptureNamesTest, TheNextFileFollowsTheLargestCaptureNumberOfAnyFormat) {
    struct Case {
        const char* name;
        std::vector<const char*> files;
        const char* next;
    } const cases[] = {
        {"an empty folder", {}, "CAPT_00001.jpg"},
        {"jpeg and bitmap files count alike", {"CAPT_00007.jpg", "CAPT_00012.bmp"}, "CAPT_00013.jpg"},
        {"a name without a number", {"CAPT_x.jpg"}, "CAPT_00001.jpg"},
        {"a name without an extension", {"CAPT_00040"}, "CAPT_00001.jpg"},
        {"a prefix in other case", {"capt_00004.JPG"}, "CAPT_00001.jpg"},
        {"a blank and a sign before the number", {"CAPT_ +8.bmp"}, "CAPT_00009.jpg"},
        {"a number with more digits", {"CAPT_123456.jpg"}, "CAPT_123457.jpg"},
        {"a negative number", {"CAPT_-5.jpg", "CAPT_00002.jpg"}, "CAPT_00003.jpg"},
        {"a number too large to read", {"CAPT_99999999999.jpg", "CAPT_00009.bmp"}, "CAPT_00010.jpg"},
        {"other files", {"shot.jpg", "XCAPT_00050.jpg"}, "CAPT_00001.jpg"},
    };
    for (const Case& c : cases) {
        TempDir folder;
        for (const char* file : c.files) {
            folder.Write(file, "x");
        }
        // With `true` the expected next name ends in ".jpg", as every case shows.
        EXPECT_EQ(TScreenCapture::NextCaptureFile(folder.Folder().string(), true), folder.Path(c.next))
            << c.name;
    }
}

TEST(ScreenCaptureNamesTest, AnImageWhoseSizeRunsPastTheBlockIsRefused) {
    std::vector<uint8_t> file = BitmapFile(Pattern(8, 8));
    EXPECT_EQ(TScreenCapture::PictureFromBlock(file.data(), file.size()).size(), QSize(8, 8));
    // One byte short of the BMP file's length is refused, and so is a 10-byte block, which is
    // smaller than the 14-byte BMP file header.
    EXPECT_TRUE(TScreenCapture::PictureFromBlock(file.data(), file.size() - 1).isNull());
    EXPECT_TRUE(TScreenCapture::PictureFromBlock(file.data(), 10).isNull());
    EXPECT_TRUE(TScreenCapture::PictureFromBlock(nullptr, 100).isNull());
    const uint32_t tiny = 6;
    // Bytes 2 to 5 of a BMP file header hold the file's size; writing 6 there claims a size
    // smaller than the header itself, and such a block is refused.
    std::memcpy(file.data() + 2, &tiny, sizeof tiny);
    EXPECT_TRUE(TScreenCapture::PictureFromBlock(file.data(), file.size()).isNull());
}

TEST_F(ScreenCaptureTest, AJpegFileHoldsThePictureAndTheDisplaySaysWhere) {
    // The largest number found, 12, gives 13, whatever the extension of the file that holds it.
    folder_.Write("CAPT_00007.jpg", "x");
    folder_.Write("CAPT_00012.bmp", "x");
    Capture();
    const std::string file = folder_.Path("CAPT_00013.jpg");
    const QImage saved(QString::fromStdString(file), "JPG");
    ASSERT_EQ(saved.size(), picture_.size());
    // A smooth picture saved at JPEG quality 90 stays within 12 of the original in every channel.
    EXPECT_LE(LargestDifference(saved, picture_), 12);
    // The file's path is set as the CaptFile variable before the command shows, so the display's
    // text can name the file.
    EXPECT_EQ(log_.Take(), (std::vector<std::string>{"OSD.SetVariable(CaptFile, " + file + ")",
                                                     "OSD.ShowCommand(Osd_CaptureToFile)"}));
}

// On the real on-screen client: a script's file message shows after a file capture; a script written
// before there was one shows its clipboard message instead, which can name the file with $(CaptFile).
TEST_F(ScreenCaptureTest, AFileCaptureShowsTheScriptsFileMessageOrElseItsClipboardMessage) {
    struct Case {
        const char* name;
        const char* script;
        std::u16string shown;
    } const cases[] = {
        {"a script with both messages",
         "<OSDSCRIPT><Osd_CaptureToClipboard><Text>On the clipboard</Text></Osd_CaptureToClipboard>"
         "<Osd_CaptureToFile><Text>Saved to $(CaptFile)</Text></Osd_CaptureToFile></OSDSCRIPT>",
         u"Saved to $(CaptFile)"},
        {"a script with the clipboard message only",
         "<OSDSCRIPT><Osd_CaptureToClipboard><Text>Captured $(CaptFile)</Text></Osd_CaptureToClipboard>"
         "</OSDSCRIPT>",
         u"Captured $(CaptFile)"},
    };
    std::vector<std::u16string> shown;
    // Records the UTF-16 text of each on-screen item that the display sends to the core during a
    // capture.
    core_->during = [&shown](uint32_t order, void* record) {
        if (order == kOrderOsdItem) {
            shown.emplace_back(static_cast<const char16_t*>(static_cast<const TOrderOsdItem*>(record)->data));
        }
    };
    for (const Case& c : cases) {
        TempDir scripts;
        scripts.Write("osd.xml", c.script);
        auto osd = std::make_unique<TOSDControl>(hub_);
        ASSERT_TRUE(osd->LoadScript(scripts.WPath("osd.xml").c_str())) << c.name;
        hub_.Controllers().OSD = std::move(osd);
        shown.clear();
        Capture();
        EXPECT_EQ(shown, std::vector<std::u16string>{c.shown}) << c.name;
    }
    // Cleared because the callback holds a reference to `shown`, which ends with this test.
    core_->during = nullptr;
}

TEST_F(ScreenCaptureTest, ABitmapFileHoldsThePictureExactly) {
    PlayerConfig().CaptureAsJPEG = false;
    Capture();
    const QImage saved(QString::fromStdString(folder_.Path("CAPT_00001.bmp")), "BMP");
    ASSERT_EQ(saved.size(), picture_.size());
    // Bitmap is lossless, so every pixel must match exactly.
    EXPECT_EQ(LargestDifference(saved, picture_), 0);
}

TEST_F(ScreenCaptureTest, AResizedCaptureHasTheAskedSizeWhateverTheVideoSize) {
    PlayerConfig().ResizeCapture = true;
    Capture();
    // The 64 x 48 picture comes out as 320 x 240, both in a file and on the clipboard.
    EXPECT_EQ(QImage(QString::fromStdString(folder_.Path("CAPT_00001.jpg"))).size(), QSize(320, 240));
    PlayerConfig().CaptureToClipboard = true;
    Capture();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(320, 240));
}

TEST_F(ScreenCaptureTest, TheClipboardReceivesThePictureAndNoFileIsWritten) {
    PlayerConfig().CaptureToClipboard = true;
    Capture();
    const QImage pasted = QGuiApplication::clipboard()->image();
    ASSERT_EQ(pasted.size(), picture_.size());
    EXPECT_EQ(LargestDifference(pasted, picture_), 0);
    EXPECT_TRUE(FileNames(folder_.Folder()).empty());
    // A clipboard capture sets no CaptFile variable and shows only the clipboard command.
    EXPECT_EQ(log_.Take(), std::vector<std::string>{"OSD.ShowCommand(Osd_CaptureToClipboard)"});
}

TEST_F(ScreenCaptureTest, AnEmptyFolderMeansTheCurrentFolder) {
    const fs::path before = fs::current_path();
    // The working directory is set to the test folder and restored before the checks, so an empty
    // path lands the file there.
    fs::current_path(folder_.Folder());
    PlayerConfig().CapturePath.clear();
    Capture();
    fs::current_path(before);
    EXPECT_EQ(FileNames(folder_.Folder()), std::vector<std::string>{"CAPT_00001.jpg"});
}

TEST_F(ScreenCaptureTest, AFailedCaptureLeavesNoFileAndShowsNothing) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    } const cases[] = {
        {"no picture from the core", [this] { core_->answers[kOrderCurrentPicture] = -1; }},
        {"a block that is no picture",
         [this] { core_->blocks[kOrderCurrentPicture] = {'B', 'M', 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}; }},
        {"a folder that does not exist", [this] { PlayerConfig().CapturePath = folder_.Path("missing"); }},
        {"a resize to no size",
         [] {
             PlayerConfig().ResizeCapture = true;
             // A resize with zero width.
             PlayerConfig().CaptureWidth = 0;
         }},
    };
    for (const Case& c : cases) {
        c.arrange();
        Capture();
        EXPECT_TRUE(FileNames(folder_.Folder()).empty()) << c.name;
        EXPECT_TRUE(log_.Take().empty()) << c.name;
        // Each case's change is undone here, so that the next case fails for its own reason alone.
        core_->answers.erase(kOrderCurrentPicture);
        core_->blocks[kOrderCurrentPicture] = BitmapFile(picture_);
        PlayerConfig().CapturePath = folder_.Folder().string();
        PlayerConfig().ResizeCapture = false;
        PlayerConfig().CaptureWidth = 320;
    }
}

TEST_F(ScreenCaptureTest, NothingHappensWithoutTheCoreLinks) {
    // Each capture lacks one of its two links; neither may send an order to the core or write a
    // file.
    TScreenCapture noMain([] { return nullptr; }, [this] { return &hub_; });
    noMain.Ac_ScreenCaptureExecute();
    TScreenCapture noPlayer([this] { return &main_; }, [] { return nullptr; });
    noPlayer.Ac_ScreenCaptureExecute();
    EXPECT_TRUE(core_->TakeOrders().empty());
    EXPECT_TRUE(FileNames(folder_.Folder()).empty());
}

} // namespace
