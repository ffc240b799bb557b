// The script properties' calculations: the code-page list, which entries convert and which keep
// accented, Cyrillic and CJK letters, the resolution calculator and rescaling a script's events.
#include "editor/ScriptResolution.h"
#include "editor/TCodePageList.h"
#include "platform/text/CodePage.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/scripts/TScriptControl.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace sr = scriptresolution;

TEST(CodePageList, EntriesAndTheirNumbers) {
    const auto entries = TCodePageList::Entries();
    ASSERT_EQ(entries.size(), 121u);
    EXPECT_EQ(entries.front().Name, "USER DEFINED");
    EXPECT_EQ(entries.front().Number, -1);
    EXPECT_EQ(entries.back().Name, "Western European (Windows)");
    struct Case {
        int32_t typed;
        std::string_view name;
    };
    const Case cases[] = {
        {1252, "Western European (Windows)"},       {12345, "USER DEFINED"}, {0, "ANSI Code page (default)"},
        {1143, "IBM EBCDIC (Finland-Sweden-Euro)"}, {-1, "USER DEFINED"},    {65001, "Unicode (UTF-8)"}};
    for (const Case& c : cases) {
        EXPECT_EQ(entries[TCodePageList::IndexOf(c.typed)].Name, c.name) << c.typed;
    }
    // The doubled entry is the only number listed twice.
    std::multiset<int32_t> numbers;
    for (const auto& entry : entries) {
        numbers.insert(entry.Number);
    }
    EXPECT_EQ(numbers.count(1143), 2u);
    EXPECT_EQ(numbers.size() - std::set<int32_t>(numbers.begin(), numbers.end()).size(), 1u);
}

TEST(CodePageList, AvailableEntriesConvertTextBothWays) {
    int available = 0;
    for (const auto& entry : TCodePageList::Entries()) {
        if (entry.Number < 0 || !TCodePageList::IsAvailable(entry.Number)) {
            continue;
        }
        ++available;
        SCOPED_TRACE(std::string(entry.Name));
        std::string bytes;
        ASSERT_TRUE(plat::text::WideToMultiByte(static_cast<uint32_t>(entry.Number), u"Line 42", bytes));
        std::u16string back;
        ASSERT_TRUE(plat::text::MultiByteToWide(static_cast<uint32_t>(entry.Number), bytes, back));
        EXPECT_EQ(back, u"Line 42");
    }
    // Only pages no converter on this system knows are left out (the Mac CJK and Hebrew pages, CNS,
    // Eten, Europa, the IA5 pages, Johab, a few EBCDIC and ISO-2022-JP variants).
    EXPECT_GE(available, 99);
    for (const int32_t missing : {10001, 20000, 29001, 20105, 1361}) {
        EXPECT_FALSE(TCodePageList::IsAvailable(missing)) << missing;
    }
    for (const int32_t present : {1252, 37, 57002, 20866, 1200, 1201, 65000, 0}) {
        EXPECT_TRUE(TCodePageList::IsAvailable(present)) << present;
    }
    EXPECT_FALSE(TCodePageList::IsAvailable(-1));
    // A script may be set to "USER DEFINED" (detected on reading) or to an available page.
    EXPECT_TRUE(TCodePageList::CanBeChosen(TCodePageList::kUserDefined));
    EXPECT_TRUE(TCodePageList::CanBeChosen(1252));
    EXPECT_FALSE(TCodePageList::CanBeChosen(10001));
    EXPECT_FALSE(TCodePageList::CanBeChosen(-2));
}

// Accented Latin, Cyrillic and CJK text through every available entry: each converts both ways, and
// the pages known to hold a sample give it back unchanged (the others substitute what they lack).
TEST(CodePageList, AvailableEntriesKeepTheLettersTheyHold) {
    struct Sample {
        const char* name;
        std::u16string text;
        std::set<int32_t> holders; // pages known to hold the text
    };
    const std::set<int32_t> unicode{1200, 1201, 65000, 65001};
    const auto with = [&unicode](std::set<int32_t> pages) {
        pages.insert(unicode.begin(), unicode.end());
        return pages;
    };
    const Sample samples[] = {
        {"e acute", u"caf\u00E9", with({1252, 1250, 1254,  1257, 28591, 28592, 28594, 28599, 28605, 437, 850,
                                        852,  857,  10000, 37,   1140,  20273, 20285, 870,   1026,  936})},
        {"Cyrillic Zhe", u"\u0416\u0438\u0437\u043D\u044C",
         with({1251, 866, 20866, 21866, 28595, 10007, 21025, 932, 936, 949, 51932, 51936, 51949, 50220})},
        {"CJK", u"\u65E5\u672C", with({932, 936, 949, 950, 51932, 51936, 51949, 50220, 52936})},
    };
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.name);
        for (const auto& entry : TCodePageList::Entries()) {
            if (entry.Number < 0 || !TCodePageList::IsAvailable(entry.Number)) {
                continue;
            }
            const auto page = static_cast<uint32_t>(entry.Number);
            std::string bytes;
            std::u16string back;
            ASSERT_TRUE(plat::text::WideToMultiByte(page, sample.text, bytes)) << entry.Name;
            ASSERT_TRUE(plat::text::MultiByteToWide(page, bytes, back)) << entry.Name;
            if (sample.holders.contains(entry.Number)) {
                EXPECT_EQ(back, sample.text) << entry.Name << " lost the text";
            }
        }
        for (const int32_t holder : sample.holders) {
            EXPECT_TRUE(TCodePageList::IsAvailable(holder)) << holder << " has no converter on this system";
        }
    }
}

TEST(ScriptResolution, AspectAndTheOtherSide) {
    struct Case {
        int32_t x, y;
        double aspect;
    };
    const Case loads[] = {{640, 480, sr::kAspect4x3},   {720, 576, sr::kAspect4x3},
                          {1280, 720, sr::kAspect16x9}, {1920, 1080, sr::kAspect16x9},
                          {1000, 400, sr::kAspectFree}, {640, 0, sr::kAspectFree},
                          {0, 0, sr::kAspectFree},      {640, -5, sr::kAspectFree}};
    for (const Case& c : loads) {
        EXPECT_EQ(sr::AspectOf(c.x, c.y), c.aspect) << c.x << "x" << c.y;
    }
    EXPECT_EQ(sr::HeightFor(640, sr::kAspect4x3), 480);
    EXPECT_EQ(sr::WidthFor(720, sr::kAspect16x9), 1280);
    EXPECT_EQ(sr::HeightFor(100, sr::kAspect4x3), 75);
    EXPECT_EQ(sr::HeightFor(101, sr::kAspect4x3), 76); // rounded up
    EXPECT_EQ(sr::WidthFor(100, sr::kAspect16x9), 178);
    EXPECT_EQ(sr::HeightFor(640, sr::kAspectFree), std::nullopt);
    EXPECT_EQ(sr::WidthFor(480, sr::kAspectFree), std::nullopt);
    EXPECT_EQ(sr::WidthFor(INT32_MAX, sr::kAspect16x9), INT32_MAX); // held to 32 bits
    EXPECT_EQ(sr::WidthFor(INT32_MIN, sr::kAspect4x3), INT32_MIN);
}

TEST(ScriptResolution, RescaleScalesPositionsAndMarginsOfEveryEvent) {
    TScriptControl script;
    script.PlayResX = 640;
    script.PlayResY = 480;
    auto* placed = static_cast<TTextEvent*>(script.Events.Insert(nullptr, std::make_unique<TTextEvent>()));
    placed->CreateRecord();
    TTextEventRecord& a = *placed->GetTextRecord();
    a.head.positioned = 1;
    a.head.posX = 101;
    a.head.posY = 333;
    a.marginL = 15;
    a.marginR = 20;
    a.marginV = 11;
    auto* free = static_cast<TTextEvent*>(script.Events.Insert(nullptr, std::make_unique<TTextEvent>()));
    free->CreateRecord();
    TTextEventRecord& b = *free->GetTextRecord();
    b.marginL = 9;

    sr::Rescale(script, 320, 240, true);
    EXPECT_EQ(a.head.posX, 50);
    EXPECT_EQ(a.head.posY, 166);
    EXPECT_EQ(a.marginL, 7);
    EXPECT_EQ(a.marginR, 10);
    EXPECT_EQ(a.marginV, 5);
    EXPECT_EQ(b.head.posX, -1); // no position stays none
    EXPECT_EQ(b.marginL, 4);
    for (const TTextEventRecord* record : {&a, &b}) {
        EXPECT_EQ(record->head.resX, 320);
        EXPECT_EQ(record->head.resY, 240);
    }
    EXPECT_EQ(script.PlayResX, 320);
    EXPECT_EQ(script.PlayResY, 240);
    EXPECT_EQ(script.Modified, 1);

    // Without adapting, only the resolution changes; an old side of 0 scales by 1.
    script.PlayResX = 0;
    sr::Rescale(script, 640, 480, false);
    EXPECT_EQ(a.marginL, 7);
    EXPECT_EQ(a.head.resX, 640);
    script.PlayResX = 0;
    sr::Rescale(script, 999, 480, true);
    EXPECT_EQ(a.marginL, 7);
    EXPECT_EQ(a.marginV, 5);

    // A script's margins and positions are what its file says: scaled past 32 bits they are held.
    script.PlayResX = 1;
    script.PlayResY = 1;
    a.head.posX = INT32_MAX;
    a.head.posY = INT32_MIN;
    a.marginL = INT32_MAX / 2 + 1;
    sr::Rescale(script, 4, 2, true);
    EXPECT_EQ(a.head.posX, INT32_MAX);
    EXPECT_EQ(a.head.posY, INT32_MIN);
    EXPECT_EQ(a.marginL, INT32_MAX);
    EXPECT_EQ(a.marginV, 10);
}
