// The editor's player objects give their play control the environment of the desktop: the Shift key
// from the keyboard, and the label of the disc it opens, read from the disc itself, in the name of the
// disc's own folder of bookmarks.
#include "core/include/VokradNotifications.h"
#include "editor/TEditorPlayerObjects.h"
#include "editor/TShared.h"
#include "editor/tests/EditorTestSupport.h"
#include "foundation/TMemoryObject.h"
#include "platform/text/CodePage.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/tests/PlayerTestSupport.h"
#include "player/model/tests/RecordingCore.h"
#include "player/model/tests/hub/DesktopEnvironmentChecks.h"

#include <gtest/gtest.h>

namespace {

using plat::text::AnsiToWide;

class SilentMessages : public TEditorPlayerObjects::IMessages {
public:
    void ShowError(std::u16string_view) override {}
    void ShowWaitInfo(std::u16string_view) override {}
};

class EditorPlayerObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        objects_.Create();
        ASSERT_NE(objects_.PlayControl(), nullptr);
    }

    RuntimeScope runtime_;
    TPlayerGlobalsScope globals_{std::make_unique<TRecordingCore>()};
    TShared shared_;
    SilentMessages messages_;
    TEditorPlayerObjects objects_{shared_, messages_};
};

TEST_F(EditorPlayerObjectsTest, ThePlayControlAsksTheKeyboardForShiftAndTheDiscForItsLabel) {
    ExpectTheDesktopEnvironment(objects_.PlayControl()->Environment(), DVD_FIXTURES);
}

TEST_F(EditorPlayerObjectsTest, AnImageKeepsItsDataInAFolderNamedWithItsLabel) {
    TestFolder bookmarks;
    TPlayControl& hub = *objects_.PlayControl();
    hub.SetBookmarksFolder(AnsiToWide(bookmarks.Path().string()).c_str());
    const std::string image = std::string(DVD_FIXTURES) + "/disc.iso";
    ASSERT_EQ(hub.SetGraphVariable(TPlayControl::kFileNameVariable, AnsiToWide(image).c_str()), 0);
    PostAndDeliver(hub.Window(), kMsgCoreNewMedia, 0x12345678, 0x9ABCDEF0);
    TMemoryObject folder(16);
    ASSERT_TRUE(hub.GetDiscFolder(&folder));
    EXPECT_EQ(plat::text::WideToAnsi(folder.Text()), bookmarks / "12345678-9ABCDEF0-TOVRIN_TEST/");
}

} // namespace
