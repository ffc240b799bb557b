// Loading skins from archives and plain files, hostile skins that must leave the running skin whole,
// the operations the main window drives the skin with, and the default skin drawn at build time.
#include "RecordingSkinSink.h"
#include "shared_ui/buttons/tests/SkinFixtures.h"

#include "player/ui/skin/SkinFirstLine.h"
#include "player/ui/skin/TSkinScript.h"
#include "subtitles/zip/tests/RawZip.h"

#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zlib.h>

#include <fstream>

namespace {

using namespace skintest;

const std::string kFormat = "[Format]\n"
                            "Form: Name, Caption, Width, Height, Mask, Background, InVideo\n"
                            "Button: Left, Top, Width, Height, Caption, Action, Glyph, NumGlyph\n"
                            "Label: Type, IsText, Left, Top, Width, Height, Caption\n"
                            "SeekBar: Left, Top, Width, Height, FrameColor, BackgroundColor, SeekZoneColor\n"
                            "FullScreenSwap: WindowForm, FullScreenForm\n";

// This script builds a masked main window with a background, a speed button with a five-glyph
// strip, a plain button, a time label, a seek bar, and a second window that FullScreenSwap pairs
// with MainForm. SpeedButton has no [Format] line of its own, yet LoadsArchive expects its values
// read in Button's order (geometry 10, 30, 20, 20 and 5 glyphs). Glyph.bmp is 100 wide, which is
// five glyphs of 20 pixels.
const std::string kGoodScript = "; Good skin\n" + kFormat +
                                "[Objects]\n"
                                "Form: MainForm, Good, 200, 60, Mask.bmp, Back.bmp\n"
                                "SpeedButton: 10, 30, 20, 20, , Pause, Glyph.bmp, 5\n"
                                "Button: 40, 30, 20, 20, Go, Play\n"
                                "Label: TimeDisplay, 1, 10, 5, 80, 16, x\n"
                                "SeekBar: 100, 8, 92, 8, 16777215, 0, 255\n"
                                "Form: Panel2, Second, 100, 40\n"
                                "FullScreenSwap: MainForm, Panel2\n";

class SkinLoadTest : public testing::Test {
protected:
    // The sink gets a pointer back to the skin. skin is declared after sink, so the sink is fully
    // built when skin's initializer takes it by reference.
    SkinLoadTest() { sink.skin = &skin; }

    // Every file a test writes lives in the temporary directory, so it goes away with the fixture.
    std::string Path(const std::string& name) const {
        return dir.filePath(QString::fromStdString(name)).toStdString();
    }

    // Writes a zip holding the extra entries plus the script under skin.txt. An empty script adds
    // no skin.txt entry, which is what MissingScript relies on. The check is non-fatal, so the
    // path is returned even when writing fails.
    std::string Archive(const std::string& name, const std::string& script,
                        std::map<std::string, std::string> extra = {}) {
        if (!script.empty()) {
            extra["skin.txt"] = script;
        }
        const std::string path = Path(name);
        EXPECT_TRUE(WriteZip(path, extra));
        return path;
    }

    // __Messages.bmp is the entry LoadsArchive expects to fill MessagesBitmap. No menu-left bitmap
    // is supplied, so MenuLeftBitmap stays null.
    std::string GoodArchive() {
        return Archive("good.zip", kGoodScript,
                       {{"Mask.bmp", BmpBytes(Filled(200, 60, Qt::black))},
                        {"Back.bmp", BmpBytes(Filled(200, 60, Qt::darkBlue))},
                        {"Glyph.bmp", BmpBytes(Filled(100, 20, Qt::gray))},
                        {"__Messages.bmp", BmpBytes(Filled(8, 8, Qt::red))}});
    }

    // Each reported message is followed by a newline. Tests can then compare the whole text
    // exactly (one message gives "text\n") or search it for a part.
    std::string Errors() const {
        std::string all;
        for (const std::u16string& text : sink.errors) {
            all += QString::fromStdU16String(text).toStdString() + "\n";
        }
        return all;
    }

    // Members are destroyed in reverse order: skin first, then sink, then the directory.
    QTemporaryDir dir;
    RecordingSkinSink sink;
    TSkinScript skin{sink};
};

TEST_F(SkinLoadTest, LoadsArchiveIntoWindowsAndWidgets) {
    // The script's name inside the archive comes first and the archive path second.
    ASSERT_TRUE(skin.Load("skin.txt", GoodArchive())) << Errors();
    ASSERT_EQ(skin.Forms().size(), 2u);
    TSkinForm* main = skin.MainForm();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->objectName(), QStringLiteral("MainForm"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Good"));
    EXPECT_EQ(main->size(), QSize(200, 60));
    // Only the window named MainForm is shown. The second window stays hidden, and the sink
    // records one place load, for MainForm.
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->Draggable());
    // A mask that is black over its whole 200 by 60 size gives a region covering the whole window.
    EXPECT_EQ(main->WindowRegion(), QRegion(0, 0, 200, 60));
    EXPECT_FALSE(main->Background().isNull());
    EXPECT_FALSE(skin.Forms()[1]->isVisible());
    EXPECT_EQ(sink.positionLoads, std::vector<std::string>{"MainForm"});
    EXPECT_FALSE(skin.MessagesBitmap().isNull());
    EXPECT_TRUE(skin.MenuLeftBitmap().isNull());
    ASSERT_EQ(skin.SpeedButtons().size(), 1u);
    THoverButton& pause = skin.SpeedButtons()[0]->Button();
    EXPECT_EQ(pause.geometry(), QRect(10, 30, 20, 20));
    // The NumGlyph column reaches the button as its glyph count.
    EXPECT_EQ(pause.NumGlyphs(), 5);
    EXPECT_TRUE(pause.TransparentGlyph());
    ASSERT_EQ(skin.Buttons().size(), 1u);
    EXPECT_EQ(skin.Buttons()[0]->Button().Caption(), QStringLiteral("Go"));
    EXPECT_EQ(skin.Labels(TSkinScript::kTimeDisplayList).size(), 1u);
    EXPECT_EQ(skin.SeekBars().size(), 1u);
    // The FullScreenSwap line yields these names for window and full-screen mode.
    EXPECT_EQ(skin.WindowFormName(), QStringLiteral("MainForm"));
    EXPECT_EQ(skin.FullScreenFormName(), QStringLiteral("Panel2"));
    // Clicking the skin's pause button runs the player's pause command.
    Click(pause, QPoint(5, 5));
    EXPECT_EQ(sink.executed, std::vector<int>{RecordingSkinSink::kPause});
}

using Entries = std::map<std::string, std::string>;

// name becomes the test's name. message is searched for as a substring of the reported errors, so
// it can be a fragment of the full text.
struct HostileCase {
    const char* name;
    std::string script;
    // Made when the case runs, not when the table is registered: one entry is a 100 MB bitmap.
    Entries (*entries)();
    const char* message;
};

class HostileSkinTable : public SkinLoadTest, public testing::WithParamInterface<HostileCase> {};

// The running skin stays whole: its windows, its main window and the bitmaps other windows borrow.
TEST_P(HostileSkinTable, RefusedWithMessageAndOldSkinKept) {
    // A good skin is loaded first, so the refused load has a running skin to leave untouched.
    ASSERT_TRUE(skin.Load("skin.txt", GoodArchive()));
    TSkinForm* main = skin.MainForm();
    const auto* firstForm = skin.Forms()[0].get();
    // The entries are built only now, so the large bitmap exists only while its own case runs.
    const std::string path = Archive("hostile.zip", GetParam().script, GetParam().entries());
    EXPECT_FALSE(skin.Load("skin.txt", path));
    // Each refused load reports exactly one message.
    ASSERT_EQ(sink.errors.size(), 1u);
    EXPECT_NE(Errors().find(GetParam().message), std::string::npos) << Errors();
    // Identical pointers show the old windows were kept, not rebuilt with the same contents.
    EXPECT_EQ(skin.MainForm(), main);
    EXPECT_EQ(skin.Forms()[0].get(), firstForm);
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(skin.MessagesBitmap().isNull());
    EXPECT_EQ(skin.FullScreenFormName(), QStringLiteral("Panel2"));
    // A refused load saves no window place, unlike a load that replaces the main window.
    EXPECT_TRUE(sink.positionSaves.empty());
}

std::string FormWith(const std::string& objects) {
    // The main window names Back.bmp, which is absent unless the case supplies it. The case's own
    // object lines follow.
    return kFormat + "[Objects]\nForm: MainForm, Hostile, 100, 40, , Back.bmp\n" + objects;
}

// A bitmap header for a picture of that size, followed by `pixelBytes` zero bytes.
std::string BmpHeader(int width, int height, std::size_t pixelBytes) {
    // Qt writes a real 1 by 1, 24-bit bitmap. Its first 54 bytes (the file header and the 40-byte
    // info header) serve as a template.
    QImage one(1, 1, QImage::Format_RGB888);
    one.fill(Qt::black);
    std::string bytes = BmpBytes(one);
    auto put32 = [&bytes](std::size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    // The fields are little-endian: file size at 2, width at 18, height at 22 and image size at
    // 34. For 5800 by 5800 at 3 bytes per pixel, the file size becomes 54 + 100920000 = 100920054,
    // the count HundredMegabyteBitmap expects in its message.
    bytes.resize(54);
    put32(2, static_cast<uint32_t>(54 + pixelBytes));
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    put32(34, static_cast<uint32_t>(pixelBytes));
    // The zero pixel bytes are really appended, so the file's actual length matches the header's
    // claim.
    return bytes + std::string(pixelBytes, '\0');
}

// A PNG whose header announces a picture of that size (with a valid checksum) over one pixel of data.
std::string PngClaiming(uint32_t width, uint32_t height) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Saves a real one-pixel PNG; only its header is rewritten below.
    Filled(1, 1, Qt::black).save(&buffer, "PNG");
    std::string png = bytes.toStdString();
    // PNG integers are big-endian, so the most significant byte goes first.
    auto put32 = [&png](std::size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            png[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
        }
    };
    // After the 8-byte signature come the IHDR chunk's length at 8, its type at 12, the width at
    // 16 and the height at 20.
    put32(16, width);
    put32(20, height);
    // The chunk's CRC covers the 4 type bytes and 13 data bytes, 17 bytes from offset 12. It sits
    // right after them at 29. Recomputing it leaves a header that passes the checksum, so only the
    // claimed size is out of bounds.
    put32(29, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17)));
    return png;
}

Entries NoEntries() {
    return {};
}

std::string Repeated(const std::string& line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += line;
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Skins, HostileSkinTable,
    testing::Values(HostileCase{"MissingScript", "",
                                [] {
                                    // The script passed is empty, so Archive adds no skin.txt and
                                    // readme.txt is the only entry.
                                    return Entries{{"readme.txt", "no script"}};
                                },
                                "Unable find file : skin.txt into archive "},
                    HostileCase{"ZipSlipBitmapName",
                                FormWith("SpeedButton: 1, 1, 9, 9, , , ../../evil.bmp\n"), NoEntries,
                                "\"../../evil.bmp\" leads outside"},
                    HostileCase{"AbsoluteBitmapName",
                                FormWith("SpeedButton: 1, 1, 9, 9, , , /etc/hostname\n"), NoEntries,
                                "\"/etc/hostname\" leads outside"},
                    HostileCase{"HundredMegabyteBitmap", FormWith(""),
                                [] {
                                    // The header claims 5800 by 5800 pixels and the pixel bytes
                                    // really follow. The message reports the entry's full size of
                                    // 100920054 bytes.
                                    return Entries{{"Back.bmp", BmpHeader(5800, 5800, 5800u * 5800u * 3u)}};
                                },
                                "\"Back.bmp\" holds 100920054 bytes"},
                    HostileCase{"HugePixelSize", FormWith(""),
                                [] {
                                    // This is a valid one-pixel PNG whose header claims 20000 by
                                    // 20000 pixels.
                                    return Entries{{"Back.bmp", PngClaiming(20000, 20000)}};
                                },
                                "20000 x 20000 pixels"},
                    HostileCase{"NotAPicture", FormWith(""),
                                [] {
                                    // The content starts with the bitmap signature letters "BM"
                                    // but holds no bitmap after them.
                                    return Entries{{"Back.bmp", "BMnot really a bitmap"}};
                                },
                                "not a picture"},
                    HostileCase{"NegativeFormWidth", kFormat + "[Objects]\nForm: MainForm, X, -20, 40\n",
                                NoEntries, "line 8 gives Width the value -20, outside 0 to 4096"},
                    HostileCase{"NegativeButtonHeight", FormWith("Button: 1, 1, 10, -5\n"), NoEntries,
                                "Height the value -5"},
                    HostileCase{"HugeForm", kFormat + "[Objects]\nForm: MainForm, X, 100, 99999999\n",
                                NoEntries, "Height the value 99999999"},
                    HostileCase{"TooManyObjects", "[Objects]\n" + Repeated("Form:\n", 5000), NoEntries,
                                "more than 4096 objects"}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

TEST_F(SkinLoadTest, ArchiveThatIsNotZipReportsMissingScript) {
    const std::string path = Path("broken.zip");
    // The file opens with the zip signature letters but is no archive. The test expects it
    // reported exactly as an archive lacking the script, with the path at the end.
    std::ofstream(path) << "PK not a zip";
    EXPECT_FALSE(skin.Load("skin.txt", path));
    EXPECT_EQ(Errors(), "Unable find file : skin.txt into archive " + path + "\n");
}

TEST_F(SkinLoadTest, ArchiveEntryNamedOutsideIsNeverLookedUp) {
    // The script asks for evil.bmp, and the archive's only other entry is named ../evil.bmp.
    RawZipEntry script{"skin.txt", FormWith("SpeedButton: 1, 1, 9, 9, , , evil.bmp\n")};
    RawZipEntry evil{"../evil.bmp", BmpBytes(Filled(10, 10, Qt::red))};
    const std::string path = Path("slip.zip");
    std::ofstream(path, std::ios::binary) << BuildRawZip({script, evil}).Bytes;
    // The load still succeeds.
    ASSERT_TRUE(skin.Load("skin.txt", path)) << Errors();
    // The glyph stays empty, so the entry named outside was not taken for evil.bmp.
    EXPECT_TRUE(skin.SpeedButtons()[0]->Button().GlyphEngine().IsEmpty());
}

TEST_F(SkinLoadTest, PlainScriptHasNoBitmaps) {
    const std::string path = Path("skin.txt");
    std::ofstream(path) << kGoodScript;
    // An empty archive argument means the first argument is read as a plain script file.
    ASSERT_TRUE(skin.Load(path, "")) << Errors();
    // With no archive there are no bitmaps: no background and no mask region, yet the window can
    // still be dragged.
    EXPECT_TRUE(skin.MainForm()->Background().isNull());
    EXPECT_FALSE(skin.MainForm()->WindowRegion().has_value());
    EXPECT_TRUE(skin.MainForm()->Draggable());
    EXPECT_FALSE(skin.Load(Path("missing.txt"), ""));
    // A missing plain file gives this exact message, with its path.
    EXPECT_EQ(Errors(), "Unable to open file : " + Path("missing.txt") + "\n");
}

TEST_F(SkinLoadTest, TinyWindowWithSeekBarLoadsAndPaints) {
    const std::string path = Archive(
        "tiny.zip", kFormat + "[Objects]\nForm: MainForm, T, 1, 1\nSeekBar: 0, 0, 1, 1, 255, 0, 65280\n");
    ASSERT_TRUE(skin.Load("skin.txt", path)) << Errors();
    skin.SetDuration(100000);
    // The position is far past the 100000 ms duration, which the seek bar header says is drawn
    // inside the frame.
    skin.SetPosition(99999999);
    TSkinSeekBar& bar = *skin.SeekBars()[0];
    // One pixel cannot hold a unit, so Unit is 0.
    EXPECT_EQ(bar.Unit(), 0);
    // The only pixel shows the frame colour, given as 255 in the script, as red.
    EXPECT_EQ(Grab(bar).pixel(0, 0), qRgb(255, 0, 0));
    // No seek target is recorded after a press on this bar.
    Press(bar, QPoint(0, 0));
    EXPECT_TRUE(sink.seekTargets.empty());
}

struct MainFormCase {
    const char* name;
    std::string objects;
    // shown holds the visibility of each window in script order.
    std::vector<bool> shown;
    const char* mainName;
};

class MainFormTable : public SkinLoadTest, public testing::WithParamInterface<MainFormCase> {};

TEST_P(MainFormTable, NamesAndShowsMainForm) {
    // Here Form takes only Name, Width and Height.
    ASSERT_TRUE(skin.Load("skin.txt", Archive("m.zip", "[Format]\nForm: Name, Width, Height\n[Objects]\n" +
                                                           GetParam().objects)));
    std::vector<bool> shown;
    for (const auto& form : skin.Forms()) {
        shown.push_back(form->isVisible());
    }
    EXPECT_EQ(shown, GetParam().shown);
    ASSERT_NE(skin.MainForm(), nullptr);
    EXPECT_EQ(skin.MainForm()->objectName().toStdString(), GetParam().mainName);
    // The 200 by 60 size picks out which window became main in every case.
    EXPECT_EQ(skin.MainForm()->size(), QSize(200, 60));
}

// "mainform" in any case is shown and named MainForm. With no such name, the first window becomes
// main, takes the name MainForm and stays hidden. A second MainForm line is neither main nor
// shown. A later MAINFORM becomes main over an earlier window.
INSTANTIATE_TEST_SUITE_P(
    Forms, MainFormTable,
    testing::Values(
        MainFormCase{"NamedMainIsShown", "Form: mainform, 200, 60\n", {true}, "MainForm"},
        MainFormCase{"OtherNameHidden", "Form: Main, 200, 60\n", {false}, "MainForm"},
        MainFormCase{
            "FirstBecomesMainHidden", "Form: A, 200, 60\nForm: B, 10, 10\n", {false, false}, "MainForm"},
        MainFormCase{"SecondMainFormNameRefused",
                     "Form: MainForm, 200, 60\nForm: MainForm, 5, 5\n",
                     {true, false},
                     "MainForm"},
        MainFormCase{"LaterMainForm", "Form: A, 5, 5\nForm: MAINFORM, 200, 60\n", {false, true}, "MainForm"}),
    [](const testing::TestParamInfo<MainFormCase>& info) { return std::string(info.param.name); });

TEST_F(SkinLoadTest, RefusedFormNamesLeaveWindowUnnamed) {
    ASSERT_TRUE(skin.Load("skin.txt", Archive("n.zip", "[Format]\nForm: Name\n[Objects]\nForm: MainForm\n"
                                                       "Form: 2bad\nForm: Good\nForm: good\n")));
    // The test expects "2bad", which starts with a digit, to leave the window unnamed.
    EXPECT_EQ(skin.Forms()[1]->objectName(), QString());
    EXPECT_EQ(skin.Forms()[2]->objectName(), QStringLiteral("Good"));
    // "good" repeats the earlier "Good" up to case and also stays unnamed.
    EXPECT_EQ(skin.Forms()[3]->objectName(), QString());
}

TEST_F(SkinLoadTest, LabelColumnsBeforeIsTextIgnored) {
    ASSERT_TRUE(skin.Load("skin.txt",
                          Archive("l.zip", "[Format]\nForm: Name\nLabel: Left, Top, Type, IsText, Width\n"
                                           "[Objects]\nForm: MainForm\nLabel: 40, 30, TitleDisplay, 1, 77\n"
                                           "Label: 40, 30, NoSuchKind, 1, 77\nLabel: 1, 1, 1, 1\n")));
    // List 2 is where the TitleDisplay label lands.
    const auto& titles = skin.Labels(2);
    ASSERT_EQ(titles.size(), 1u);
    // Left and Top, listed before IsText, are ignored, so the label sits at 0, 0. Width after
    // IsText still applies (77).
    EXPECT_EQ(titles[0]->Control().pos(), QPoint(0, 0));
    EXPECT_EQ(titles[0]->Control().width(), 77);
    std::size_t all = 0;
    for (std::size_t kind = 0; kind < TSkinScript::kLabelKinds.size(); ++kind) {
        all += skin.Labels(kind).size();
    }
    // Summed over every kind, only the TitleDisplay label was made.
    EXPECT_EQ(all, 1u);
}

TEST_F(SkinLoadTest, DisplayValuesSurviveLoadsCutToTheirLengths) {
    // Time and duration set while no skin is loaded reach the labels of the skin loaded
    // afterwards.
    skin.SetTime(1000);
    skin.SetDuration(3600000);
    ASSERT_TRUE(skin.Load("skin.txt", GoodArchive()));
    QLabel* time = skin.Labels(TSkinScript::kTimeDisplayList)[0]->TextLabel();
    // 1000 ms against a one-hour (3600000 ms) duration shows as 0:00:01 with two leading spaces.
    EXPECT_EQ(time->text(), QStringLiteral("  0:00:01"));
    const std::string profileScript = "[Format]\nForm: Name\nLabel: Type, IsText\n[Objects]\nForm: MainForm\n"
                                      "Label: ProfileNameDisplay, 1\n";
    ASSERT_TRUE(skin.Load("skin.txt", Archive("p.zip", profileScript)));
    const QString longName(300, QLatin1Char('n'));
    skin.SetProfileName(longName);
    // Set directly on a loaded skin, the name shows all 300 characters.
    EXPECT_EQ(skin.Labels(5)[0]->TextLabel()->text().size(), 300);
    ASSERT_TRUE(skin.Load("skin.txt", Archive("p.zip", profileScript)));
    // Carried over into a fresh load, the same name is cut to 255.
    EXPECT_EQ(skin.Labels(5)[0]->TextLabel()->text().size(), 255);
}

TEST_F(SkinLoadTest, HidingInterfaceTwiceThenShowingRestoresVisibility) {
    ASSERT_TRUE(skin.Load("skin.txt", GoodArchive()));
    TSkinForm& main = *skin.MainForm();
    skin.HideInterface();
    skin.HideInterface();
    // Two hides followed by one show restore the window, so hides do not stack.
    EXPECT_FALSE(main.isVisible());
    skin.ShowInterface();
    EXPECT_TRUE(main.isVisible());
    skin.HideForm(QStringLiteral("MainForm"));
    skin.HideInterface();
    skin.ShowInterface();
    // A window hidden by HideForm before the interface hides stays hidden when the interface shows
    // again.
    EXPECT_FALSE(main.isVisible());
}

TEST_F(SkinLoadTest, ShowFormWhileHiddenMarksAndMovesOnly) {
    ASSERT_TRUE(skin.Load("skin.txt", GoodArchive()));
    TSkinForm& panel = *skin.Forms()[1];
    // An unknown name changes nothing.
    skin.ShowForm(QStringLiteral("NoSuchForm"));
    EXPECT_FALSE(panel.isVisible());
    panel.move(300, 300);
    skin.ShowForm(QStringLiteral("Panel2"));
    EXPECT_TRUE(panel.isVisible());
    // Never hidden before: the kept place starts at the screen's corner.
    EXPECT_EQ(panel.pos(), QPoint(0, 0));
    skin.HideForm(QStringLiteral("Panel2"));
    skin.HideInterface();
    skin.MainForm()->move(120, 80);
    skin.HideForm(QStringLiteral("MainForm"));
    skin.ShowInterface();
    skin.HideInterface();
    skin.ShowForm(QStringLiteral("Panel2"));
    // ShowForm while the interface is hidden leaves Panel2 hidden but sets its visible mark. It
    // also moves Panel2 to (120, 80), where MainForm stood when HideForm hid it.
    EXPECT_FALSE(panel.isVisible());
    EXPECT_TRUE(panel.VisibleMark());
    EXPECT_EQ(panel.pos(), QPoint(120, 80));
    skin.ShowInterface();
    // The test expects ShowInterface, which follows here, to still leave Panel2 hidden.
    EXPECT_FALSE(panel.isVisible());
}

TEST_F(SkinLoadTest, FormOpenAndSwapButtons) {
    const std::string script =
        "[Format]\nForm: Name\nButton: Left, Action, Caption\n[Objects]\n"
        "Form: MainForm\nSpeedButton: 0, FormSwap(Panel2), Swap\nButton: 60, FormOpen(-), Hide\n"
        "Form: Panel2\nButton: 0, FormOpen(MainForm), Back\nButton: 60, Play, Menu\n";
    ASSERT_TRUE(skin.Load("skin.txt", Archive("f.zip", script)));
    THoverButton& swap = skin.SpeedButtons()[0]->Button();
    // FormSwap(Panel2) keeps its target name in PrmData, gets a fixed tooltip and carries no
    // action tag, yet keeps its caption.
    EXPECT_EQ(swap.PrmData(), QStringLiteral("Panel2"));
    EXPECT_EQ(swap.toolTip(), QStringLiteral("Switch to other form"));
    EXPECT_EQ(swap.Caption(), QStringLiteral("Swap"));
    EXPECT_EQ(swap.ActionTag(), THoverButton::kNoAction);
    // Clicking it hides MainForm and shows Panel2.
    Click(swap, QPoint(2, 2));
    EXPECT_FALSE(skin.MainForm()->isVisible());
    EXPECT_TRUE(skin.Forms()[1]->isVisible());
    // Buttons are listed in script order across windows. Index 1 is Panel2's FormOpen(MainForm),
    // which shows MainForm again.
    Click(skin.Buttons()[1]->Button(), QPoint(2, 2));
    EXPECT_TRUE(skin.MainForm()->isVisible());
    // Index 0 is FormOpen(-) on MainForm, and it hides MainForm.
    Click(skin.Buttons()[0]->Button(), QPoint(2, 2));
    EXPECT_FALSE(skin.MainForm()->isVisible());
    EXPECT_EQ(skin.Buttons()[2]->Button().ActionTag(), RecordingSkinSink::kPlay);
    // Form clicks from anything but a hover button change nothing.
    QObject stranger;
    // RunFormToggle is handed an object that is not a hover button, and Panel2 stays as it was.
    skin.RunFormToggle(&stranger);
    EXPECT_TRUE(skin.Forms()[1]->isVisible());
}

TEST_F(SkinLoadTest, ArrangesAnchoredFormsAroundVideo) {
    const std::string script =
        "[Format]\nForm: Name, Width, Height, InVideo\n[Objects]\nForm: MainForm, 10, 10\n"
        "Form: TR, 50, 20, TopRight\nForm: BL, 40, 30, bottomleft\nForm: BR, 40, 30, BottomRight\n";
    // Anchor names match regardless of case, as "bottomleft" shows.
    ASSERT_TRUE(skin.Load("skin.txt", Archive("a.zip", script)));
    sink.videoRect = QRect(100, 100, 400, 300);
    EXPECT_TRUE(skin.ArrangeForms(TSkinScript::Arrange::Show));
    // With the video at (100, 100, 400, 300): TR is 50 wide and sits at x = 100 + 400 − 50 = 450.
    // BL is 30 high and sits at y = 100 + 300 − 30 = 370. BR sits at x = 100 + 400 − 40 = 460.
    EXPECT_EQ(skin.Forms()[1]->pos(), QPoint(450, 100));
    EXPECT_EQ(skin.Forms()[2]->pos(), QPoint(100, 370));
    EXPECT_EQ(skin.Forms()[3]->pos(), QPoint(460, 370));
    EXPECT_TRUE(skin.Forms()[1]->isVisible());
    sink.videoRect = QRect(0, 0, 400, 300);
    EXPECT_TRUE(skin.ArrangeForms(TSkinScript::Arrange::Move));
    // With the video at (0, 0, 400, 300), Move puts TR at 400 − 50 = 350.
    EXPECT_EQ(skin.Forms()[1]->pos(), QPoint(350, 0));
    EXPECT_TRUE(skin.ArrangeForms(TSkinScript::Arrange::Hide));
    EXPECT_FALSE(skin.Forms()[1]->isVisible());
    // Hide also clears the anchored windows' visible marks, while the unanchored main window stays
    // shown.
    EXPECT_FALSE(skin.Forms()[1]->VisibleMark());
    EXPECT_TRUE(skin.MainForm()->isVisible());
}

// The controls a skin shows in the picture in full screen stay hidden in window mode, whatever
// restacks the player's windows there (a double-click on the picture, a return from the task bar).
TEST_F(SkinLoadTest, FullScreenFormInVideoShowsOnlyInFullScreen) {
    const std::string script = "[Format]\nForm: Name, Width, Height, InVideo\n"
                               "FullScreenSwap: WindowForm, FullScreenForm\n[Objects]\n"
                               "Form: MainForm, 10, 10\nForm: Full, 40, 30, BottomLeft\n"
                               "FullScreenSwap: MainForm, Full\n";
    ASSERT_TRUE(skin.Load("skin.txt", Archive("swap.zip", script)));
    sink.videoRect = QRect(100, 100, 400, 300);
    const TSkinForm& full = *skin.Forms()[1];
    EXPECT_TRUE(skin.ArrangeForms(TSkinScript::Arrange::Show));
    // In window mode, Show leaves the full-screen window hidden even though it is anchored.
    EXPECT_FALSE(full.isVisible());
    skin.SwitchScreenMode(true);
    EXPECT_TRUE(full.isVisible());
    // In full screen it sits at the video's bottom left: x = 100 and y = 100 + 300 − 30 = 370.
    EXPECT_EQ(full.pos(), QPoint(100, 370));
    EXPECT_TRUE(skin.ArrangeForms(TSkinScript::Arrange::Hide));
    EXPECT_FALSE(full.isVisible());
    // After a Hide, Show in full screen brings it back.
    EXPECT_TRUE(skin.ArrangeForms(TSkinScript::Arrange::Show));
    EXPECT_TRUE(full.isVisible());
    skin.SwitchScreenMode(false);
    EXPECT_TRUE(skin.ArrangeForms(TSkinScript::Arrange::Show));
    // Back in window mode, Show hides it again while the main window stays.
    EXPECT_FALSE(full.isVisible());
    EXPECT_TRUE(skin.MainForm()->isVisible());
}

TEST_F(SkinLoadTest, ModeButtonsPressedOnce) {
    const std::string script = "[Format]\nForm: Name\nButton: Action, GroupIndex\n[Objects]\nForm: MainForm\n"
                               "SpeedButton: EnterDVDMode, 3\nButton: EnterFileMode, 3\n";
    ASSERT_TRUE(skin.Load("skin.txt", Archive("mode.zip", script)));
    // Both buttons share GroupIndex 3. With the first argument true, only the EnterDVDMode speed
    // button is down.
    skin.SetModeButtons(true, true);
    EXPECT_TRUE(skin.SpeedButtons()[0]->Button().Down());
    EXPECT_FALSE(skin.Buttons()[0]->Button().Down());
    // With the first argument false and the second true, only the EnterFileMode button is down.
    skin.SetModeButtons(false, true);
    EXPECT_TRUE(skin.Buttons()[0]->Button().Down());
    EXPECT_FALSE(skin.SpeedButtons()[0]->Button().Down());
}

TEST_F(SkinLoadTest, MainFormSavesPlaceWhenReplaced) {
    ASSERT_TRUE(skin.Load("skin.txt", GoodArchive()));
    ASSERT_TRUE(skin.Load("skin.txt", GoodArchive()));
    // Only the second load replaces a main window, so exactly one place save, for MainForm, is
    // recorded.
    EXPECT_EQ(sink.positionSaves, std::vector<std::string>{"MainForm"});
}

TEST_F(SkinLoadTest, FirstLineAndPreview) {
    // The script starts with two empty lines, then 300 characters on one line.
    const std::string path = Archive("first.zip", "\n\n" + std::string(300, 'T') + "\nrest\n",
                                     {{"__Preview.bmp", BmpBytes(Filled(20, 10, Qt::green))}});
    std::string line;
    QImage preview;
    // The preview is taken from __Preview.bmp in the same archive.
    ASSERT_TRUE(SkinFirstLine::ReadSkinFirstLine(line, "skin.txt", path, &preview, sink));
    // The first non-empty line is returned, cut to 250 characters.
    EXPECT_EQ(line, std::string(250, 'T'));
    EXPECT_EQ(preview.size(), QSize(20, 10));
    // A null preview pointer is accepted. An archive without the script fails, and the failure is
    // reported through the sink.
    EXPECT_FALSE(SkinFirstLine::ReadSkinFirstLine(line, "skin.txt", Archive("none.zip", "", {{"a", "b"}}),
                                                  nullptr, sink));
    EXPECT_NE(Errors().find("Unable find file : skin.txt into archive"), std::string::npos);
}

// A skin written on an 8-bit Windows system is read as Windows-1252; one in UTF-8 as UTF-8: both show
// the same accented texts in their windows, buttons and labels, and in the list of skins.
TEST_F(SkinLoadTest, ScriptsInUtf8OrWindows1252ShowTheSameTexts) {
    const auto script = [](const std::string& e, const std::string& euro) {
        return "; Th" + e + "me " + euro + "\n" + kFormat + "[Objects]\nForm: MainForm, Fen" + e +
               "tre, 200, 60\n" + "Button: 40, 30, 20, 20, Arr" + e + "t, Play\n" +
               "Label: SkinLabel, 1, 10, 5, 80, 16, Cr" + e + "dits\n";
    };
    const struct {
        const char* name;
        std::string script;
    } cases[] = {
        {"utf-8", script("\xC3\xA9", "\xE2\x82\xAC")},
        {"windows-1252", script("\xE9", "\x80")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Archive(std::string(c.name) + ".zip", c.script);
        ASSERT_TRUE(skin.Load("skin.txt", path)) << Errors();
        ASSERT_NE(skin.MainForm(), nullptr);
        EXPECT_EQ(skin.MainForm()->windowTitle(), QStringLiteral("Fen\u00E9tre"));
        ASSERT_EQ(skin.Buttons().size(), 1u);
        EXPECT_EQ(skin.Buttons()[0]->Button().Caption(), QStringLiteral("Arr\u00E9t"));
        ASSERT_EQ(skin.Labels(TSkinScript::kSkinLabelList).size(), 1u);
        EXPECT_EQ(skin.Labels(TSkinScript::kSkinLabelList)[0]->TextLabel()->text(),
                  QStringLiteral("Cr\u00E9dits"));
        std::string first;
        ASSERT_TRUE(SkinFirstLine::ReadSkinFirstLine(first, "skin.txt", path, nullptr, sink));
        // The first line goes through the same decoding, so é and € come out alike from both
        // scripts.
        EXPECT_EQ(QString::fromStdString(first), QStringLiteral("; Th\u00E9me \u20AC"));
    }
}

// The default skin, drawn at build time, loads with every control it promises, its control window is
// saved as a picture (shaped by its mask) for people to look at, and its first line is its name.
TEST_F(SkinLoadTest, DefaultSkinRendersControlWindow) {
    // DEFAULT_SKIN_ARCHIVE is a path supplied by the build.
    ASSERT_TRUE(skin.Load("skin.txt", DEFAULT_SKIN_ARCHIVE)) << Errors();
    TSkinForm* main = skin.MainForm();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->size(), QSize(420, 72));
    // The window's controls and the same again standing in the full-screen picture.
    EXPECT_EQ(skin.SpeedButtons().size(), 2 * 11u);
    // One seek bar is in the control window and one is among the full-screen controls.
    EXPECT_EQ(skin.SeekBars().size(), 2u);
    ASSERT_EQ(skin.Forms().size(), 2u);
    EXPECT_EQ(skin.Forms()[1]->objectName(), "FullControls");
    EXPECT_EQ(skin.Forms()[1]->Anchor(), SkinAnchor::BottomLeft);
    EXPECT_EQ(skin.FullScreenFormName(), "FullControls");
    EXPECT_FALSE(skin.MenuLeftBitmap().isNull());
    EXPECT_FALSE(skin.VideoBackground().isNull());
    skin.SetDuration(5400000);
    skin.SetPosition(2000000);
    skin.SetTime(2000000);
    skin.SetVolume(QStringLiteral("80%"));
    // The pause button hovered and the play button latched, so the picture shows the other looks.
    THoverButton& play = skin.SpeedButtons()[3]->Button();
    // The test puts the play button in a group before setting it down.
    play.SetGroupIndex(1);
    play.SetDown(true);
    // Moving the pointer onto the pause button puts it in its hovered look.
    Move(skin.SpeedButtons()[4]->Button(), QPoint(10, 10));
    QImage shot(main->size(), QImage::Format_ARGB32);
    // The image starts fully transparent, so whatever the clip region keeps out keeps an alpha of
    // 0.
    shot.fill(Qt::transparent);
    {
        QPainter painter(&shot);
        // A window without a mask has no region, and its whole rectangle is then used.
        painter.setClipRegion(main->WindowRegion().value_or(QRegion(main->rect())));
        // The render flags leave out DrawWindowBackground, so only what the widgets paint
        // themselves lands on the image.
        main->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    ASSERT_TRUE(shot.save(ArtefactPath(QStringLiteral("default-skin-control-window.png"))));
    // Shaped: the corners are cut away, the middle is solid.
    EXPECT_EQ(qAlpha(shot.pixel(0, 0)), 0);
    // The corner (0, 0) is cut away, and the point (210, 36) in the middle of the 420 by 72 window
    // is opaque.
    EXPECT_EQ(qAlpha(shot.pixel(210, 36)), 255);
    std::string line;
    ASSERT_TRUE(SkinFirstLine::ReadSkinFirstLine(line, "skin.txt", DEFAULT_SKIN_ARCHIVE, nullptr, sink));
    // The skin's first line is expected to read as its name.
    EXPECT_EQ(line, "Tovrin Default") << "the name the settings list it by";
}

} // namespace
