// The browser's tags list in the product's editor: a tag given to a preset from its row menu is
// listed, readable; a click on it shows that tag's presets and its name in the tags' title, and
// "All" every preset again.

#include "tests/support/PixelCount.h"
#include "tests/talvor/gui/BrowserEditorTest.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/UserPresets/views/TagsListComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::TagDetailComponent;

class EditorTagsTest : public BrowserEditorTest
{
protected:
    /** The tags list's row of `tag`; null when it has none. Message thread. */
    TagDetailComponent* TagRow(const std::string& tag)
    {
        juce::Component* list = Find("Tags List");
        for (int k = 0; list != nullptr && k < list->getNumChildComponents(); ++k)
            if (auto* row = dynamic_cast<TagDetailComponent*>(list->getChildComponent(k));
                row != nullptr && row->isVisible() && row->GetTag().displayName == tag)
                return row;
        return nullptr;
    }
};

TEST_F(EditorTagsTest, ATagGivenFromARowMenuIsListedAndShowsItsPresetsUntilAll)
{
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return Rows().size() == 6; }));
    ASSERT_TRUE(Eventually([&] { return RunOnMessageThread([&] { return TagRow("Red") != nullptr; }); }))
        << "the tags list shows the Red tag";

    // Its name is drawn as large as the browser's other lists draw theirs.
    const float inkHeight = RunOnMessageThread([&] {
        TagDetailComponent* row = TagRow("Red");
        juce::Component& root = *mController->GetRootViewComponent();
        const juce::Rectangle<int> bounds = root.getLocalArea(row, row->getLocalBounds());
        const juce::Image picture = root.createComponentSnapshot(bounds, true, 1.0f);
        const juce::Colour background = picture.getPixelAt(picture.getWidth() - 2, 1);
        const int textX = static_cast<int>(row->GetTextPart().GetBounds().getX());
        int top = picture.getHeight();
        int bottom = -1;
        for (int y = 0; y < picture.getHeight(); ++y)
            if (CountPixels(picture, { textX, y, picture.getWidth() - textX, 1 }, [&](juce::Colour c) {
                    return std::abs(c.getBrightness() - background.getBrightness()) > 0.3f;
                }) > 0)
            {
                top = std::min(top, y);
                bottom = y;
            }
        return bottom >= top ? static_cast<float>(bottom - top + 1) / static_cast<float>(picture.getHeight()) : 0.0f;
    });
    EXPECT_GT(inkHeight, 0.4f) << "the tag's name takes this part of its row's height";

    AnswerMenusWith("Red");
    ASSERT_TRUE(RightClickRow(RowIndex("Glass Pad")));
    WaitForMessageThread();
    ASSERT_TRUE(RunOnMessageThread([&] { return ClickWhereDrawn(*TagRow("Red")); }));
    EXPECT_TRUE(Eventually([&] { return Rows() == std::vector<std::string> { "Glass Pad" }; }))
        << "the Red tag shows " << ::testing::PrintToString(Rows());

    ASSERT_TRUE(Click("Tags All Button"));
    EXPECT_TRUE(Eventually([&] { return Rows().size() == 6; })) << "All shows " << ::testing::PrintToString(Rows());
}

TEST_F(EditorTagsTest, AChosenTagNamesItselfInTheTagsTitleUntilAll)
{
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return Rows().size() == 6; }));
    ASSERT_TRUE(Eventually([&] { return RunOnMessageThread([&] { return TagRow("Red") != nullptr; }); }));
    // What a user sees in the title's place: the text of what the editor draws there.
    const auto title = [&] {
        return RunOnMessageThread([&] {
            juce::Component* label = Find("Browse Panel Title Current Tag");
            if (label == nullptr)
                return std::string("no title");
            juce::Component& root = *mController->GetRootViewComponent();
            const juce::Point<int> centre = root.getLocalArea(label, label->getLocalBounds()).getCentre();
            auto* shown = dynamic_cast<Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent*>(root.getComponentAt(centre));
            return shown != nullptr ? shown->GetText() : std::string();
        });
    };
    EXPECT_EQ(title(), "Tags") << "no tag on show";

    ASSERT_TRUE(RunOnMessageThread([&] { return ClickWhereDrawn(*TagRow("Red")); }));
    EXPECT_TRUE(Eventually([&] { return title() == "Red"; })) << "the title shows " << title();

    ASSERT_TRUE(Click("Tags All Button"));
    EXPECT_TRUE(Eventually([&] { return title() == "Tags"; })) << "after All the title shows " << title();
}

} // namespace
