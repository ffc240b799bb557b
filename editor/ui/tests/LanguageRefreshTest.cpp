// The edited language sent to the picture, against a core that records its orders: the page a refresh
// shows (the title being edited, else the page the player shows a media file of the language), and the
// page chosen before the subtitles are switched on, so that a paused picture takes that page's subtitle at
// once instead of standing blank until the clock moves.
#include "editor/TMyVideo.h"
#include "editor/tests/EditorTestSupport.h"
#include "player/model/controllers/TPlayerControllerFactory.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/profiles/TProfileSubtitles.h"
#include "player/model/tests/PlayerTestSupport.h"
#include "player/model/tests/RecordingCore.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/profiles/tests/ProfileArchiveFixture.h"

#include "core/include/VokradOrders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

TTitle* TitleOf(TLanguage& language, int32_t number) {
    for (TTitle* title = language.Titles.Head; title != nullptr; title = title->Next) {
        if (title->Number == number) {
            return title;
        }
    }
    return nullptr;
}

TEST(LanguageRefreshTest, ThePageShownIsTheEditedTitleElseTheOneAMediaFileShows) {
    struct Case {
        const char* what;
        std::vector<int32_t> titles;
        int32_t edited; // the number of the title being edited; 0 for none
        int32_t page;
    };
    const Case cases[] = {
        {"title 1 edited", {1, 255}, 1, 1},
        {"title 255 edited", {1, 255}, 255, 255},
        {"none edited, the language has title 255", {1, 255}, 0, -1},
        {"none edited, title 255 alone", {255}, 0, -1},
        {"none edited, no title 255: the first title", {3, 2}, 0, 3},
        {"no titles: the script's preview page", {}, 0, TMyVideo::kScriptPreviewPage},
    };
    for (const Case& c : cases) {
        TLanguage language;
        for (const int32_t number : c.titles) {
            language.FindTitle(number, true);
        }
        const TTitle* edited = c.edited != 0 ? TitleOf(language, c.edited) : nullptr;
        ASSERT_EQ(edited != nullptr, c.edited != 0) << c.what;
        EXPECT_EQ(TMyVideo::PageToShow(&language, edited), c.page) << c.what;
    }
    EXPECT_EQ(TMyVideo::PageToShow(nullptr, nullptr), TMyVideo::kScriptPreviewPage) << "no language";
}

// A play control whose core records its orders, with the editor's profile subtitle sender.
class LanguageRefreshOrdersTest : public testing::Test {
protected:
    LanguageRefreshOrdersTest() : core_(new TRecordingCore), globals_(std::unique_ptr<TSendToCore>(core_)) {
        EXPECT_EQ(hub_.CreatePlayer(), 0);
        sender_.SetAutoSend(false);
        video_.BindPlayer(&hub_, &sender_);
    }

    static int32_t Value(const TRecordingCore::TOrder& order) {
        int32_t value = 0;
        if (order.record.size() >= 12) {
            std::memcpy(&value, order.record.data() + 8, sizeof value);
        }
        return value;
    }

    TRecordingCore* core_;
    TPlayerGlobalsScope globals_;
    TPlayerControllerFactory controllers_{nullptr};
    TPlayControl hub_{&controllers_};
    TProfileSubtitles sender_{&hub_};
    TMyVideo video_;
};

TEST_F(LanguageRefreshOrdersTest, ThePagesGoFirstThenThePageShownThenTheSubtitlesOn) {
    TestFolder folder;
    const std::string path = folder / "clip.zds";
    ASSERT_TRUE(WriteFixtureProfile(
        path, {{"Volume", 0, 0, false, {{"English", {{1000, 9000, "hello"}}, {{1, 0}, {255, 0}}}}}}));
    TDVDProfile profile;
    ASSERT_TRUE(profile.Load(std::u16string(path.begin(), path.end()), true, true));
    TLanguage& language = *profile.Volumes.Head->Languages.Head;
    ASSERT_NE(TitleOf(language, 1), nullptr);

    core_->TakeOrders();
    video_.RefreshLanguage(&language, TitleOf(language, 1));
    const std::vector<TRecordingCore::TOrder> orders = core_->TakeOrders();
    ASSERT_GE(orders.size(), 4u);
    const auto pages = std::count_if(orders.begin(), orders.end(), [](const TRecordingCore::TOrder& order) {
        return order.order == kOrderSubtitlePages;
    });
    EXPECT_EQ(pages, 2) << "the pages of titles 1 and 255";
    const TRecordingCore::TOrder& chosen = orders[orders.size() - 2];
    const TRecordingCore::TOrder& on = orders.back();
    EXPECT_EQ(chosen.order, kOrderProfileTitle);
    EXPECT_EQ(Value(chosen), 1) << "the page of the title being edited";
    EXPECT_EQ(on.order, kOrderSubtitlesOn) << "switched on after the page was chosen";
    EXPECT_EQ(Value(on), 1);
}

} // namespace
