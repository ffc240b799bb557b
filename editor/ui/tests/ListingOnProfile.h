#pragma once
// An events listing on screen showing a profile of one select whose events are given (start in ms,
// text), the main view's calls and the dialogs' questions recorded.
#include "editor/TShared.h"
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/TEventsListing.h"
#include "platform/text/CodePage.h"
#include "subtitles/profiles/TDVDProfile.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ListingOnProfile : public ::testing::Test {
protected:
    explicit ListingOnProfile(const std::vector<std::pair<int32_t, std::string>>& events)
        : listing_(shared_) {
        EXPECT_TRUE(WriteEditorFixture(folder_ / "p.zds", events));
        EXPECT_TRUE(profile_.Load(plat::text::AnsiToWide(folder_ / "p.zds"), true, true));
        shared_.SetDocument(&profile_);
        shared_.SetViews({&main_, &listing_, nullptr, nullptr});
        listing_.SetDialogs(&dialogs_);
        listing_.resize(800, 300);
        listing_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&listing_));
        shared_.RefreshProfileViews(nullptr);
    }

    TestFolder folder_;
    TDVDProfile profile_;
    TShared shared_;
    RecordingMainView main_;
    ScriptedDialogs dialogs_;
    TEventsListing listing_;
};
