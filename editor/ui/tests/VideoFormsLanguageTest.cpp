// The editor's video window and its Sub Mover window are listed in the language template like the
// other forms.
#include "editor/TShared.h"
#include "editor/ui/TEditorVideoForms.h"
#include "player/model/binding/PlayerGlobals.h"
#include "subtitles/translator/TLanguageTemplate.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(VideoFormsLanguageTest, TheTemplateListsTheVideoWindowAndTheMover) {
    std::u16string text;
    {
        TShared shared;
        TEditorVideoForms forms(shared);
        TLanguageTemplate languageTemplate;
        for (QWidget* form : forms.Forms()) {
            languageTemplate.AddForm(form);
        }
        text = languageTemplate.Text();
    }
    DestroyPlayerGlobals();
    EXPECT_NE(text.find(u"\"Video\""), std::u16string::npos);
    EXPECT_NE(text.find(u"\"OnVideoSubMove\""), std::u16string::npos);
}

} // namespace
