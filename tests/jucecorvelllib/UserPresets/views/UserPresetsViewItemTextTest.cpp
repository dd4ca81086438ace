/*
 * Checks how AddItem aligns a row's text with the list's own text part: the item takes the list's
 * left edge and keeps its top, width and height. Each case builds a fresh list, sets both text
 * bounds, adds the item and reads the bounds back.
 */
#include "jucecorvelllib/src/UserPresets/views/UserPresetsViewBase.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using Corvell::JuceCorvellLib::Button;
using Corvell::JuceCorvellLib::UserPresetsViewBase;

class DroplessList : public UserPresetsViewBase
{
public:
    using UserPresetsViewBase::UserPresetsViewBase;
    bool isInterestedInDragSource(const SourceDetails&) override { return false; }
    void itemDropped(const SourceDetails&) override {}
};

TEST(UserPresetsViewItemTextTest, AnItemsTextTakesTheListsLeftEdgeAndKeepsTheRest)
{
    juce::ScopedJuceInitialiser_GUI juce;
    struct Row
    {
        float listLeft;
        juce::Rectangle<float> itemText;
    };
    // One case moves the text right, from 3 to 12, the other left, from 20 to 0.
    const Row rows[] = {
        {12.0f, {3.0f, 5.0f, 150.0f, 30.0f}},
        {0.0f, {20.0f, 0.0f, 180.0f, 40.0f}},
    };
    for (const Row& row : rows)
    {
        DroplessList list("Tags");
        list.setBounds(0, 0, 200, 300);
        // Set before AddItem, since the left edge is expected on the item right after it is added.
        list.GetTextPart().SetBounds({row.listLeft, 0.0f, 100.0f, 300.0f});
        auto item = std::make_unique<Button>("One", true);
        item->setBounds(0, 0, 200, 40);
        item->GetTextPart().SetBounds(row.itemText);
        Button& added = *item;
        list.AddItem(std::move(item));

        // The bounds are stored relative to the item's size: compare within a rounding step.
        const juce::Rectangle<float> shown = added.GetTextPart().GetBounds();
        // Only x is replaced: {3, 5, 150, 30} becomes {12, 5, 150, 30}, so the right edge shifts
        // too, from 153 to 162.
        const juce::Rectangle<float> expected = row.itemText.withX(row.listLeft);
        EXPECT_NEAR(shown.getX(), expected.getX(), 1e-3f) << row.listLeft;
        EXPECT_NEAR(shown.getY(), expected.getY(), 1e-3f) << row.listLeft;
        EXPECT_NEAR(shown.getWidth(), expected.getWidth(), 1e-3f) << row.listLeft;
        EXPECT_NEAR(shown.getHeight(), expected.getHeight(), 1e-3f) << row.listLeft;
    }
}

} // namespace
