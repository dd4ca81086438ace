// The editor's sizes: the GUI file draws at 200% and places at 100%, so every size must show the
// same picture, only larger or smaller. A length that does not follow the size (a font set in
// pixels, a layout kept from another size) shows as a part of the picture that differs. The
// editor opened at a size draws as it does when stepped there from another.

#include "tests/talvor/gui/BrowserEditorTest.h"
#include "tests/talvor/gui/MenuPicture.h"
#include "tests/talvor/gui/QuickTour.h"
#include "tests/talvor/gui/ScopedScreen.h"

#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchResultDialog.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::SearchResultDialog;
using Corvell::JuceCorvellLib::TextBox;

/** The blocks of `small` whose mean colour is more than `tolerance` levels away, in a channel,
    from that of the block as many times larger as `large` is at the same place of `large`.
    Blocks average away the anti-aliasing of edges, which differs from size to size. */
int BlocksApart(const juce::Image& small, const juce::Image& large, int block, double tolerance)
{
    const int ratio = small.getWidth() > 0 ? large.getWidth() / small.getWidth() : 1;
    const auto mean = [](const juce::Image& image, int x0, int y0, int side) {
        double sum[3] = { 0.0, 0.0, 0.0 };
        for (int y = y0; y < y0 + side; ++y)
            for (int x = x0; x < x0 + side; ++x)
            {
                const juce::Colour c = image.getPixelAt(x, y);
                sum[0] += c.getRed();
                sum[1] += c.getGreen();
                sum[2] += c.getBlue();
            }
        for (double& channel : sum)
            channel /= side * side;
        return std::array<double, 3> { sum[0], sum[1], sum[2] };
    };
    int apart = 0;
    for (int y = 0; y + block <= small.getHeight(); y += block)
        for (int x = 0; x + block <= small.getWidth(); x += block)
        {
            const auto a = mean(small, x, y, block);
            const auto b = mean(large, ratio * x, ratio * y, ratio * block);
            for (std::size_t k = 0; k < 3; ++k)
                if (std::abs(a[k] - b[k]) > tolerance)
                {
                    ++apart;
                    break;
                }
        }
    return apart;
}

class EditorSizesTest : public BrowserEditorTest
{
protected:
    using Pictures = std::vector<std::pair<std::string, juce::Image>>;

    void TearDown() override
    {
        RunOnMessageThread([&] { mScreen.reset(); });
        BrowserEditorTest::TearDown();
    }

    /** The screen of `area`'s size, or none. */
    void ShowScreen(const std::optional<juce::Rectangle<int>>& area)
    {
        RunOnMessageThread([&] {
            mScreen.reset();
            mScreen.emplace(area);
        });
    }

    /** The editor built again from its file, on the screen of `area`'s size, or on none. */
    void BuildEditor(const std::optional<juce::Rectangle<int>>& area)
    {
        ShowScreen(area);
        ASSERT_TRUE(RunOnMessageThread([&] {
            mController->ReleaseMainGui();
            return mController->BuildMainGui(false);
        }));
        WaitForMessageThread();
    }

    /** The menu a click on `title` opens, drawn. */
    juce::Image Menu(const char* title)
    {
        const std::optional<juce::Image> menu = MenuPicture([&] { EXPECT_TRUE(Click(title)) << title; });
        EXPECT_TRUE(menu.has_value()) << "a click on " << title << " opens a menu";
        return menu.value_or(juce::Image());
    }

    /** What a user sees, block by block, from the editor as it stands: the controls, the
        browser, the suggestions of a search, the menus and the tour's first step. */
    void TakePictures(Pictures& pictures)
    {
        WaitForMessageThread();
        pictures.emplace_back("the controls", Picture());
        ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
        ASSERT_TRUE(Eventually([&] { return !Rows().empty() && TagsListed(); }));
        WaitForMessageThread();
        pictures.emplace_back("the browser", Picture());
        ASSERT_NO_FATAL_FAILURE(Search("keys"));
        WaitForMessageThread();
        pictures.emplace_back("the suggestions of a search", Picture());
        for (const char* title : { "Toolbar_Preset_Preset", "Toolbar_Settings_Button", "Waveform Combobox" })
            pictures.emplace_back(std::string("the menu of ") + title, Menu(title));
        StartTheTourFromTheSearch();
        pictures.emplace_back("the tour's first step", Picture());
        ASSERT_TRUE(Click("tuto_TextBox_Close"));
    }

    /** Empties the search, which hides its suggestions (a click outside the bar would too), closes
        the browser and starts the quick tour. */
    void StartTheTourFromTheSearch()
    {
        RunOnMessageThread([&] {
            if (auto* box = Find<TextBox>("searchbar"))
                box->GetEditor().setText("");
        });
        ASSERT_TRUE(Eventually([&] { return !Shown("SearchResultDialog"); }));
        ASSERT_TRUE(Click("Close Browser"));
        RunOnMessageThread([&] { PickTutorialsMenuItem(*mController); });
        WaitForMessageThread();
        RunOnMessageThread([&] { ClickTourInList(*mController, kQuickTour); });
        WaitForMessageThread();
        ASSERT_TRUE(RunOnMessageThread([&] { return AnswerTourWarningOk(*mController); })) << "the loaded preset's warning";
        WaitForMessageThread();
    }

    juce::Image Picture()
    {
        return RunOnMessageThread([&] {
            juce::Component& root = *mController->GetRootViewComponent();
            return root.createComponentSnapshot(root.getLocalBounds(), true, 1.0f);
        });
    }

    /** The search's suggestions for `text`, shown again: a resize hides them. */
    void Search(const std::string& text)
    {
        RunOnMessageThread([&] {
            if (auto* box = Find<TextBox>("searchbar"))
                box->GetEditor().setText("");
        });
        ASSERT_TRUE(Type("searchbar", text));
        ASSERT_TRUE(Eventually([&] {
            return RunOnMessageThread([&] {
                auto* dialog = Find<SearchResultDialog>("SearchResultDialog");
                return dialog != nullptr && dialog->IsShown() && dialog->GetChips().size() == 3;
            });
        })) << "\"" << text << "\" suggests Keys, Percussive Keys and Plucked Keys";
    }

    std::optional<ScopedScreen> mScreen;
};

TEST_F(EditorSizesTest, TwiceTheSizeShowsTheSamePictureTwiceAsLarge)
{
    const struct
    {
        const char* what;
        std::function<void()> open;   // once, at whichever size the editor has
        std::function<void()> atSize; // after each change of size
    } cases[] = {
        { "the controls", [] {}, [] {} },
        { "the browser with the suggestions of a search",
          [&] {
              ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
              ASSERT_TRUE(Eventually([&] { return !Rows().empty() && TagsListed(); }));
          },
          [&] { Search("keys"); } },
        { "the tour's first step",
          [&] {
              StartTheTourFromTheSearch();
          },
          [] {} },
    };
    // The size the last case left is the one the next case opens at: both directions are taken.
    const char* order[][2] = { { "100%", "200%" }, { "200%", "100%" }, { "100%", "200%" } };
    for (std::size_t k = 0; k < std::size(cases); ++k)
    {
        SCOPED_TRACE(cases[k].what);
        ASSERT_NO_FATAL_FAILURE(cases[k].open());
        juce::Image pictures[2];
        for (int step = 0; step < 2; ++step)
        {
            const std::string size = order[k][step];
            ASSERT_NO_FATAL_FAILURE(SelectSize(size, size == "100%" ? 800 : 1600));
            ASSERT_NO_FATAL_FAILURE(cases[k].atSize());
            WaitForMessageThread();
            pictures[step] = Picture();
        }
        const bool smallFirst = std::string(order[k][0]) == "100%";
        const juce::Image& small = smallFirst ? pictures[0] : pictures[1];
        const juce::Image& large = smallFirst ? pictures[1] : pictures[0];
        // The grip of the resize corner draws lines one pixel wide at every size.
        EXPECT_LE(BlocksApart(small, large, 4, 40.0), 20) << "blocks of 4 x 4 pixels of 28000";
    }
}

TEST_F(EditorSizesTest, OpenedAtASizeTheEditorDrawsAsWhenSteppedThere)
{
    // The largest size that fits the screen is the one the editor opens at; without a screen
    // it opens at 200%.
    const struct
    {
        const char* size;
        int width;
        juce::Rectangle<int> screen;
    } cases[] = {
        { "100%", 800, { 0, 0, 960, 720 } },
        { "50%", 400, { 0, 0, 700, 500 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.size);
        Pictures opened;
        ASSERT_NO_FATAL_FAILURE(BuildEditor(c.screen));
        ASSERT_EQ(RunOnMessageThread([&] { return mController->GetRootViewComponent()->getWidth(); }), c.width)
            << "the editor opens at " << c.size;
        ASSERT_NO_FATAL_FAILURE(TakePictures(opened));

        // The same screen for the step: it chooses the images' size variant.
        Pictures stepped;
        ASSERT_NO_FATAL_FAILURE(BuildEditor(std::nullopt));
        ASSERT_EQ(RunOnMessageThread([&] { return mController->GetRootViewComponent()->getWidth(); }), 1600);
        ShowScreen(c.screen);
        ASSERT_NO_FATAL_FAILURE(SelectSize(c.size, c.width));
        ASSERT_NO_FATAL_FAILURE(TakePictures(stepped));

        ASSERT_EQ(opened.size(), stepped.size());
        for (std::size_t k = 0; k < opened.size(); ++k)
        {
            SCOPED_TRACE(opened[k].first);
            const juce::Image& a = opened[k].second;
            const juce::Image& b = stepped[k].second;
            ASSERT_EQ(a.getBounds(), b.getBounds()) << "the same size";
            EXPECT_EQ(BlocksApart(a, b, 4, 8.0), 0) << "blocks of 4 x 4 pixels that differ";
        }
    }
}

} // namespace
