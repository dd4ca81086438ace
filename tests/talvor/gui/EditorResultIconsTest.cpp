// The results of the product's editor draw their marks with the bundle's icon font: a liked row
// its heart, a featured row its star, a hovered row the outline of a heart to like it.

#include "tests/talvor/gui/BrowserEditorTest.h"

#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultList.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::PresetsResultList;
using Corvell::JuceCorvellLib::SBrowserRow;

class EditorResultIconsTest : public BrowserEditorTest
{
protected:
    /** Pixels of `box` whose red, green or blue differ from `ground` by more than 16. */
    static int Marked(const juce::Image& image, juce::Rectangle<int> box, juce::Colour ground)
    {
        int count = 0;
        for (int y = box.getY(); y < box.getBottom(); ++y)
            for (int x = box.getX(); x < box.getRight(); ++x)
            {
                const juce::Colour p = image.getPixelAt(x, y);
                count += std::abs(p.getRed() - ground.getRed()) > 16 || std::abs(p.getGreen() - ground.getGreen()) > 16
                                 || std::abs(p.getBlue() - ground.getBlue()) > 16
                             ? 1
                             : 0;
            }
        return count;
    }

    /** The list drawn with `featuredRow` featured (none when -1) and the pointer over `hoveredRow`. */
    juce::Image Draw(int featuredRow, int hoveredRow)
    {
        return RunOnMessageThread([&] {
            auto* list = Find<PresetsResultList>("PRL Body");
            std::vector<SBrowserRow> rows = list->GetRows();
            for (std::size_t k = 0; k < rows.size(); ++k)
                rows[k].mFeatured = static_cast<int>(k) == featuredRow;
            list->SetRows(rows);
            const juce::Point<float> at = RowPoint(hoveredRow);
            list->mouseMove(LeftButtonAt(*list, at, at));
            return list->createComponentSnapshot(list->getLocalBounds(), true, 1.0f);
        });
    }
};

TEST_F(EditorResultIconsTest, LikedFeaturedAndHoveredRowsShowTheirMarks)
{
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(BrowserShown());
    ASSERT_TRUE(Eventually([&] { return Rows().size() >= 4; })) << ::testing::PrintToString(Rows());

    // The first row liked as a user likes it: a click where its heart goes.
    const std::string liked = Rows()[0];
    ASSERT_TRUE(RunOnMessageThread([&] {
        auto* list = Find<PresetsResultList>("PRL Body");
        if (list == nullptr)
            return false;
        const juce::Point<float> heart(static_cast<float>(list->GetLikeIconCentre()), RowPoint(0).y);
        list->mouseDown(LeftButtonAt(*list, heart, heart));
        list->mouseUp(LeftButtonAt(*list, heart, heart));
        return true;
    }));
    WaitForMessageThread();
    const auto isLiked = [&](const std::string& name) {
        return RunOnMessageThread([&] {
            for (const SBrowserRow& row : Find<PresetsResultList>("PRL Body")->GetRows())
                if (row.mName == name)
                    return row.mLiked;
            return false;
        });
    };
    ASSERT_TRUE(Eventually([&] { return isLiked(liked); })) << "the click liked " << liked;
    const int likedRow = RowIndex(liked);
    ASSERT_GE(likedRow, 0);
    // Two rows neither liked nor featured: one hovered, one left alone.
    std::vector<int> others;
    for (int k = 0; k < static_cast<int>(Rows().size()) && others.size() < 3; ++k)
        if (k != likedRow && !isLiked(Rows()[static_cast<std::size_t>(k)]))
            others.push_back(k);
    ASSERT_EQ(others.size(), 3u);
    const int featured = others[0];
    const int hovered = others[1];
    const int plain = others[2];

    const juce::Image plainPicture = Draw(-1, hovered);
    const juce::Image picture = Draw(featured, hovered);
    struct Geometry
    {
        int rowH, heart, star;
    };
    const Geometry at = RunOnMessageThread([&] {
        auto* list = Find<PresetsResultList>("PRL Body");
        return Geometry { list->GetRowHeight(), list->GetLikeIconCentre(), list->GetFeaturedIconCentre() };
    });
    const int rowH = at.rowH;
    ASSERT_GT(rowH, 8);
    // Inside the lines between the rows.
    const auto heartBox = [&](int row) {
        return juce::Rectangle<int>(at.heart - rowH / 2, row * rowH + 2, rowH, rowH - 4);
    };
    const auto ground = [&](int row) { return picture.getPixelAt(heartBox(row).getX() + 1, heartBox(row).getY()); };
    const int area = rowH * rowH;
    EXPECT_GT(Marked(picture, heartBox(likedRow), ground(likedRow)), area / 8) << "the liked row's heart";
    EXPECT_GT(Marked(picture, heartBox(hovered), ground(hovered)), area / 20) << "the hovered row's outline";
    EXPECT_EQ(Marked(picture, heartBox(plain), ground(plain)), 0) << "no mark on a row neither liked nor hovered";

    // The star sits at the end of the name column, where a long name may run: only what the
    // featured flag changed counts.
    const juce::Rectangle<int> starBox(at.star - rowH / 2, featured * rowH, rowH, rowH);
    int changed = 0;
    for (int y = starBox.getY(); y < starBox.getBottom(); ++y)
        for (int x = starBox.getX(); x < starBox.getRight(); ++x)
            changed += picture.getPixelAt(x, y) != plainPicture.getPixelAt(x, y) ? 1 : 0;
    EXPECT_GT(changed, area / 16) << "the featured row's star";
}

} // namespace
