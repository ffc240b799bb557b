// The media file information dialog on generated clips: the FourCC of an AVI file's video stream in
// both forms, other files and missing ones, the path's title and the modal show.
#include "platform/forms/DialogRunner.h"
#include "player/dialogs/info/TMediaFileInfo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Plays the user's part: notes what the shown dialog holds, then presses OK or Escape.
class UserAtTheDialog : public plat::forms::DialogRunner {
public:
    // What the dialog held at the moment Run saw it, taken before the key or click closed it.
    struct Seen {
        QString title, path, value, hex;
        QWidget* focused = nullptr;
    };
    // While this object lives, ShowFile's modal run goes through it, as the runs count shows; the
    // destructor clears the registration so a later test never reaches a runner that is gone.
    explicit UserAtTheDialog(bool escape) : escape_(escape) { SetCurrent(this); }
    ~UserAtTheDialog() override { SetCurrent(nullptr); }

    // Shows the dialog without waiting, reads its fields, then closes it as a user would; the
    // value returned is the result the dialog set while closing.
    int Run(QDialog& dialog) override {
        dialog.show();
        ++runs;
        seen.title = dialog.findChild<QLabel*>("Ln_Ti_Path")->text();
        seen.path = dialog.findChild<QLineEdit*>("Ed_FilePath")->text();
        seen.value = dialog.findChild<QLabel*>("Lb_FourCCVal")->text();
        seen.hex = dialog.findChild<QLabel*>("Lb_FourCCHex")->text();
        // Taken before closing, so a test can check which control had focus when the dialog
        // opened.
        seen.focused = dialog.focusWidget();
        if (escape_) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
        } else {
            QTest::mouseClick(dialog.findChild<QPushButton*>("Bt_Ok"), Qt::LeftButton);
        }
        return dialog.result();
    }

    Seen seen;
    int runs = 0;

private:
    bool escape_;
};

// A text file named .avi that is not RIFF shows the same blank code as an MP4, while a missing
// file leaves both labels empty.
TEST(MediaFileInfoTest, ShowsTheFourCCOfTheFile) {
    QTemporaryDir folder;
    const QString text = folder.filePath("notes.avi");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a RIFF file at all");
    file.close();
    struct Case {
        QString path;
        const char* value;
        const char* hex;
    };
    // The hex label gives each byte as two hex digits, joined by " - ".
    const Case cases[] = {
        {MEDIA_FIXTURES "/clip.avi", "XVID", "44 - 49 - 56 - 58"}, // highest byte first
        {MEDIA_FIXTURES "/clip.mp4", "    ", "00 - 00 - 00 - 00"},
        {text, "    ", "00 - 00 - 00 - 00"},
        {folder.filePath("missing.avi"), "", ""},
    };
    // One dialog serves every case, so each row also checks that a new ShowFile replaces what the
    // last one showed.
    TMediaFileInfo dialog;
    for (const Case& c : cases) {
        UserAtTheDialog user(false);
        // ShowFile returns false here even though OK closes the dialog with result 1.
        EXPECT_FALSE(dialog.ShowFile(c.path, false));
        EXPECT_EQ(user.runs, 1);
        EXPECT_EQ(user.seen.path, c.path);
        EXPECT_EQ(user.seen.value, c.value) << c.path.toStdString();
        EXPECT_EQ(user.seen.hex, c.hex) << c.path.toStdString();
        EXPECT_EQ(dialog.result(), 1);
    }
}

TEST(MediaFileInfoTest, TheTitleFlagNamesThePath) {
    TMediaFileInfo dialog;
    // The height is fixed at kHeight as soon as the dialog is made, before any show.
    EXPECT_EQ(dialog.height(), TMediaFileInfo::kHeight);
    for (const bool flag : {true, false}) {
        UserAtTheDialog user(true);
        // The second argument only picks the title label's text; both runs use the same clip.
        dialog.ShowFile(MEDIA_FIXTURES "/clip.avi", flag);
        EXPECT_EQ(user.seen.title, flag ? "File Path" : "Filename");
        EXPECT_EQ(user.seen.focused, dialog.findChild<QPushButton*>("Bt_Ok"));
        EXPECT_EQ(dialog.result(), 1); // Escape gives OK's result
    }
}

TEST(MediaFileInfoTest, NoPathShowsNothing) {
    TMediaFileInfo dialog;
    UserAtTheDialog user(false);
    // With an empty path, ShowFile returns false before the dialog is run at all.
    EXPECT_FALSE(dialog.ShowFile({}, true));
    EXPECT_EQ(user.runs, 0);
}

} // namespace
