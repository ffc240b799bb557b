// Item handles: a handle names its item until the item is forgotten; then it names nothing, also
// after its slot holds another item; cursors copied around go stale with their items, and with the
// items the profile model lets go of.
#include "editor/TItemRegistry.h"
#include "editor/TProfileCursor.h"
#include "editor/tests/EditorTestSupport.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TSelect.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/profiles/tests/ProfileArchiveFixture.h"
#include "subtitles/scripts/TScriptControl.h"

#include <gtest/gtest.h>

#include <functional>

TEST(ItemRegistryTest, HandlesResolveUntilTheirItemIsForgotten) {
    TItemRegistry registry;
    int a = 0;
    int b = 0;
    const uint32_t handleA = registry.HandleOf(&a);
    EXPECT_NE(handleA, 0u);
    EXPECT_EQ(registry.HandleOf(&a), handleA);
    EXPECT_EQ(registry.Resolve(handleA), &a);
    EXPECT_EQ(registry.HandleOf(nullptr), 0u);
    EXPECT_EQ(registry.Resolve(0), nullptr);

    registry.Forget(&a);
    EXPECT_EQ(registry.Resolve(handleA), nullptr);
    // The slot is reused for another item under a new generation: the old handle stays stale.
    const uint32_t handleB = registry.HandleOf(&b);
    EXPECT_EQ(handleB & TItemRegistry::kSlotMask, handleA & TItemRegistry::kSlotMask);
    EXPECT_NE(handleB, handleA);
    EXPECT_EQ(registry.Resolve(handleA), nullptr);
    EXPECT_EQ(registry.Resolve(handleB), &b);
    // Handles from nowhere name nothing.
    EXPECT_EQ(registry.Resolve(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(registry.Resolve(handleB + 1), nullptr);
}

TEST(ItemRegistryTest, ForgetAllMakesEveryCursorStale) {
    TSelect select;
    TProfileCursor cursor;
    cursor.ItemKind = TProfileCursor::kSelect;
    cursor.Select = TItemRef<TSelect>::Of(&select);
    const TProfileCursor copy = cursor;
    EXPECT_EQ(copy.Select.Get(), &select);
    EXPECT_FALSE(copy.IsEmpty());

    TItemRegistry::Instance().ForgetAll();
    EXPECT_EQ(cursor.Select.Get(), nullptr);
    EXPECT_EQ(copy.Select.Get(), nullptr);
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(TItemRegistry::Instance().LiveCount(), 0u);
}

// Whatever lets go of a profile's items tells the registry: a handle never names freed memory. The
// player's volume choice releases the languages of the volume it leaves (when not everything is
// loaded), reading a language again replaces its content, and clearing the profile drops it all.
TEST(ItemRegistryTest, ItemsTheProfileLetsGoOfNameNothing) {
    TestFolder folder;
    const std::string path = folder / "p.zds";
    ASSERT_TRUE(
        WriteFixtureProfile(path, {{"Disc 1", 11, 12, false, {{"English", {{1000, 2000, "one"}}, {{1, 0}}}}},
                                   {"Disc 2", 21, 22, false, {{"French", {{1000, 2000, "un"}}, {{1, 0}}}}}}));
    struct Case {
        const char* what;
        std::function<void(TDVDProfile&)> release;
    };
    const Case cases[] = {
        {"another volume selected", [](TDVDProfile& profile) { profile.SelectVolumeByDiscId(21, 22); }},
        {"the language read again",
         [](TDVDProfile& profile) { profile.Volumes.Head->Languages.Head->Load(nullptr, true); }},
        {"the profile cleared", [](TDVDProfile& profile) { profile.Clear(); }},
    };
    for (const Case& c : cases) {
        TDVDProfile profile;
        ASSERT_TRUE(profile.Load(std::u16string(path.begin(), path.end()), false, true)) << c.what;
        TLanguage* english = profile.Volumes.Head->Languages.Head;
        ASSERT_EQ(english->Loaded, 1) << c.what;
        TTitle* title = english->Titles.Head;
        ASSERT_NE(title, nullptr) << c.what;
        title->BuildEvents();
        TScriptControl* script = english->Scripts.Head->GetScript();
        const TItemRef<TTitle> titleRef = TItemRef<TTitle>::Of(title);
        const TItemRef<TSelect> selectRef = TItemRef<TSelect>::Of(title->Selects.Head);
        const TItemRef<TSubEvents> mergedRef = TItemRef<TSubEvents>::Of(title->Events.Head);
        const TItemRef<TScriptControl> scriptRef = TItemRef<TScriptControl>::Of(script);
        const TItemRef<TSubEvents> eventRef = TItemRef<TSubEvents>::Of(script->Events.Head);
        const TItemRef<TStyles> styleRef = TItemRef<TStyles>::Of(english->Styles.Head);
        ASSERT_TRUE(titleRef && selectRef && mergedRef && scriptRef && eventRef && styleRef) << c.what;
        c.release(profile);
        EXPECT_EQ(titleRef.Get(), nullptr) << c.what;
        EXPECT_EQ(selectRef.Get(), nullptr) << c.what;
        EXPECT_EQ(mergedRef.Get(), nullptr) << c.what;
        EXPECT_EQ(scriptRef.Get(), nullptr) << c.what;
        EXPECT_EQ(eventRef.Get(), nullptr) << c.what;
        EXPECT_EQ(styleRef.Get(), nullptr) << c.what;
    }
}
