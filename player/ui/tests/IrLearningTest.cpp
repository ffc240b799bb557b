// The infrared remote learnt through the settings dialog in a whole player: the IR plug-in with a fake
// receiver on a pseudo-terminal is enabled on the plug-ins page, a code pressed on the remote is learnt
// for "Stop" on the commands page, and after OK the same code stops the playing file.
#include "core/include/VokradOrders.h"
#include "player/dialogs/config/TConfig.h"
#include "player/dialogs/config/TConfigCommandsPage.h"
#include "player/model/hub/TPlayControl.h"
#include "player/scripting/actions/TActionCommand.h"
#include "player/scripting/remote/TPlugIns.h"
#include "plugins/remote/orvik/tests/ThreadedIrman.h"
#include "shared_ui/config/TConfigPageTree.h"
#include "shared_ui/config/tests/FakeConfigChoosers.h"
#include "tests/MainFormFixture.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// Upper bound, in milliseconds, for each wait below on the learning and on the playback state.
constexpr int kWaitMs = 10000;

// Reads the whole file as bytes. A file that can't be opened gives an empty string, so the find
// checks fail instead of throwing.
std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class IrLearningTest : public MainFormFixture {
protected:
    void PrepareProgramFolder(const fs::path& prog) override {
        // Without a pseudo-terminal there is no receiver, so nothing is prepared here and SetUp
        // skips the test.
        if (!receiver_.IsValid()) {
            return;
        }
        CopyFirstRunFiles(FIRST_RUN_FOLDER, prog);
        fs::create_directories(prog / "Plug-ins");
        fs::copy_file(ORVIK_PLUGIN, prog / "Plug-ins" / "plug_orvik.so");
        // The plug-in's config names the receiver's slave path as its device, so the plug-in reads
        // the codes the test presses.
        std::ofstream(prog / "Plug-ins" / "plug_orvik.cfg")
            << "<CONFIG><IRMANCONFIG><DEVICE>" << receiver_.SlavePath() << "</DEVICE></IRMANCONFIG></CONFIG>";
        // The clip played in the first test, copied under the test's root.
        fs::copy_file(fs::path(MEDIA_FIXTURES) / "colours.mp4", root_ / "clip.mp4");
    }
    void SetUp() override {
        MainFormFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        if (!receiver_.IsValid()) {
            GTEST_SKIP() << "this system gives no pseudo-terminals";
        }
        // The settings dialog is built over the real main form with the fixture's fake choosers,
        // and is registered with the main form.
        config_ = std::make_unique<TConfig>(*main_, choosers_);
        main_->SetConfigForm(config_.get());
    }
    // The plug-ins are told the program is quitting before they are stopped. The main form drops
    // the config form before config_ destroys it, so it never holds a pointer to a destroyed
    // dialog.
    void TearDown() override {
        if (main_) {
            main_->PlugIns()->SetQuitting();
            main_->PlugIns()->Stop();
            main_->SetConfigForm(nullptr);
        }
        config_.reset();
        MainFormFixture::TearDown();
    }

    // The commands page's row of the action's command.
    int RowOf(const char* action) const {
        // Walks the commands grid row by row. Rows without a command give null and are passed
        // over, and -1 means no row holds the action.
        auto* page = config_->findChild<TConfigCommandsPage*>();
        auto* grid = config_->findChild<QTableWidget*>("Str_Keys");
        for (int row = 0; row < grid->rowCount(); ++row) {
            const TActionCommand* command = page->CommandOfRow(row);
            if (command != nullptr && command->Action->objectName() == QLatin1String(action)) {
                return row;
            }
        }
        return -1;
    }

    orvik::testing::ThreadedIrman receiver_;
    FakeConfigChoosers choosers_;
    std::unique_ptr<TConfig> config_;
};

TEST_F(IrLearningTest, ACodeLearntForStopStopsThePlayer) {
    config_->show();
    // Enable the plug-in: the check mark writes [PlugIns] and starts it at once.
    config_->ShowPage(TConfigPageTree::kPlugins);
    auto* plugIns = config_->findChild<QListWidget*>("Ch_PlugIns");
    ASSERT_EQ(plugIns->count(), 1);
    plugIns->item(0)->setCheckState(Qt::Checked);
    // The loaded-count label and the plug-ins' own count both show that the plug-in started on the
    // tick alone, with no OK.
    EXPECT_EQ(config_->findChild<QLabel*>("Lb_NbLoadedPlugIns")->text(), "1");
    ASSERT_EQ(main_->PlugIns()->Count(), 1);

    // Learn the remote's code for Stop.
    config_->ShowPage(TConfigPageTree::kRemote);
    const int stopRow = RowOf("Ac_Stop");
    ASSERT_GE(stopRow, 0);
    // A click in column 1 of the Stop row puts the dialog into waiting for a remote code, as the
    // next check shows.
    Q_EMIT config_->findChild<QTableWidget*>("Str_Keys")->cellClicked(stopRow, 1);
    ASSERT_TRUE(config_->IsWaitingForRemoteCode());
    // The receiver sends the six bytes, and the wait below ends once the dialog has taken the
    // code.
    ASSERT_TRUE(receiver_.Press({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !config_->IsWaitingForRemoteCode(); }, kWaitMs));
    auto* page = config_->findChild<TConfigCommandsPage*>();
    const std::string code = page->CommandOfRow(stopRow)->RemoteCode;
    // The learnt code starts with "IRM", and the same string must then appear in the saved
    // Keys.cfg.
    EXPECT_EQ(code.rfind("IRM", 0), 0u) << code;
    // SaveSettings takes the part of OK: it writes the key map and the enabled plug-in to the two
    // settings files checked next.
    ASSERT_TRUE(config_->SaveSettings());
    EXPECT_NE(ReadAll(main_->SettingsFolder() + "Keys.cfg").find(code), std::string::npos);
    EXPECT_NE(ReadAll(main_->SettingsFolder() + "Tovrin.ini").find("plug_orvik=1"), std::string::npos);

    // Play a file; the same code now stops it.
    main_->OpenFile((root_ / "clip.mp4").string());
    ASSERT_TRUE(QTest::qWaitFor([this] { return main_->PlayControl()->GetPlayState() == kPlayStatePlaying; },
                                kWaitMs));
    // Stop orders are counted before the press, so only a rise shows that the remote's code sent
    // one, rather than an earlier stop.
    const size_t stopsBefore =
        std::count(calls_.begin(), calls_.end(), "order " + std::to_string(kOrderStop));
    // The same six bytes as the learnt code.
    ASSERT_TRUE(receiver_.Press({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}));
    EXPECT_TRUE(QTest::qWaitFor([this] { return main_->PlayControl()->GetPlayState() != kPlayStatePlaying; },
                                kWaitMs));
    EXPECT_GT(std::count(calls_.begin(), calls_.end(), "order " + std::to_string(kOrderStop)),
              static_cast<std::ptrdiff_t>(stopsBefore));
}

} // namespace

namespace {

TEST_F(IrLearningTest, RefreshWhileThePlugInRunsListsANewFileAndKeepsItRunning) {
    config_->show();
    auto* plugIns = config_->findChild<QListWidget*>("Ch_PlugIns");
    ASSERT_EQ(plugIns->count(), 1);
    plugIns->item(0)->setCheckState(Qt::Checked);
    ASSERT_EQ(main_->PlugIns()->Count(), 1);
    // A second plug-in file appears in the folder while the IR plug-in runs.
    fs::copy_file(TESTPLUG_FULL, root_ / "prog" / "Plug-ins" / "plugnew.so");
    config_->findChild<QPushButton*>("Bt_PlugInsRefresh")->click();
    // After Refresh both files are listed: the new one starts unticked, and the running count
    // stays at 1.
    ASSERT_EQ(plugIns->count(), 2);
    EXPECT_EQ(plugIns->findItems("Test remote \xc3\xa9", Qt::MatchExactly).front()->checkState(),
              Qt::Unchecked);
    EXPECT_EQ(main_->PlugIns()->Count(), 1) << "the IR plug-in runs again";
}

} // namespace
