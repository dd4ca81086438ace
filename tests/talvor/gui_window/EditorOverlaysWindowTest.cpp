// The product's editor in a window of its own on the virtual X server, drawing through OpenGL
// where the server offers GLX (in software where it does not): what is drawn above other
// components reaches the screen.

#include "tests/talvor/gui/QuickTour.h"
#include "tests/talvor/gui_window/EditorWindowTest.h"

#include "jucecorvelllib/src/dialogs/ShowMessagePopup.h"
#include "jucecorvelllib/src/tutorials/TutoFocusComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultList.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchResultComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchResultDialog.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace KeystrandTest
{
namespace
{

using namespace std::chrono_literals;

/** The editor's amber, which the tour's frame is drawn in. */
bool IsFocusAmber(juce::Colour c)
{
    // The bounds are exclusive: green must lie in 131 to 194, so (240, 160, 40) passes while a
    // yellow of (240, 210, 40) fails. A pixel of the frame blended with a dark ground can drop
    // below the red bound, so callers look at several neighbouring pixels rather than one.
    return c.getRed() > 200 && c.getGreen() > 130 && c.getGreen() < 195 && c.getBlue() < 110;
}

/** Clearly darker: the overlays dim by an alpha of 100 to 128 of 255. */
bool IsDimmed(juce::Colour now, juce::Colour before)
{
    // A black overlay with alpha 100 leaves about 61 percent of the brightness and one with alpha
    // 128 about half, so 0.85 leaves room for blending. A pixel that was already black can never
    // count as dimmed, because the comparison is strict; a probe has to lie on something with
    // brightness.
    return now.getBrightness() < before.getBrightness() * 0.85f;
}

using EditorOverlaysWindowTest = EditorWindowTest;

// The picture taken before the tour starts is the reference for every later comparison. The tour
// is then started through the menu, the list and the warning, the focused component is checked in
// the component tree, and only then are the pixels judged.
TEST_F(EditorOverlaysWindowTest, TheRunningTourDimsAllButItsControlAndOutlinesIt)
{
    SCOPED_TRACE(Renderer());
    const juce::Rectangle<int> knob = AreaOf("Volume Knob");
    const juce::Point<int> title = PointOf("Product Title", 0.1f, 0.5f);
    const juce::Point<int> learn = PointOf("MIDI Learn Button");
    ASSERT_FALSE(knob.isEmpty());
    const Picture before = Grab();
    ASSERT_FALSE(before.pixels.empty()) << "the window cannot be read";

    // The steps run in this order with a wait after each, because each one acts on what the one
    // before it put up: the menu item brings the list, the click in the list brings the warning,
    // and the answer lets the tour begin.
    RunOnMessageThread([this] { PickTutorialsMenuItem(*mController); });
    WaitForMessageThread();
    RunOnMessageThread([this] { ClickTourInList(*mController, kQuickTour); });
    WaitForMessageThread();
    ASSERT_TRUE(RunOnMessageThread([this] { return AnswerTourWarningOk(*mController); })) << "the loaded preset's warning";
    WaitForMessageThread();
    // The size is tested before element 0 is read, so an empty focus list makes the check fail
    // instead of reading past its end. The cast gives null both when nothing has that name and
    // when the component is of another type.
    ASSERT_TRUE(RunOnMessageThread([this] {
        auto* focus = dynamic_cast<Corvell::JuceCorvellLib::TutoFocusComponent*>(Find("Tutorial_Focus"));
        return focus != nullptr && focus->isVisible() && focus->focusedComponents.size() == 1
            && focus->focusedComponents[0]->getName() == "Volume Knob";
    })) << "the tour's first step does not point at the Volume knob";

    // The outline runs along the knob's edges (a pixel either side of the edge, anti-aliased).
    const auto outlinedNear = [&](const Picture& p, juce::Point<int> edge, juce::Point<int> step) {
        // Five pixels are tried across the edge. For a knob whose top is at y = 100 and a step of
        // (0, 1), these are rows 98 to 102, and one amber pixel is enough.
        for (int k = -2; k <= 2; ++k)
            if (IsFocusAmber(p.At(edge + step * k)))
                return true;
        return false;
    };
    // Each probe sits at the middle of its side, where a vertical or horizontal step crosses the
    // line at a right angle. getBottom is one past the last row: a knob at y = 100 with height 50
    // gives 150, and rows 148 to 152 are searched.
    const juce::Point<int> top(knob.getCentreX(), knob.getY());
    const juce::Point<int> left(knob.getX(), knob.getCentreY());
    const juce::Point<int> bottom(knob.getCentreX(), knob.getBottom());
    // The tour's own frame: the warning before it dimmed the editor too, the knob with it, and
    // drew no outline; a frame of that popup's dimming is no picture of the tour.
    const Picture during = GrabWhen([&](const Picture& p) {
        // The dimmed title rules out a frame from before the tour, the unchanged knob centre rules
        // out the warning's frame, and the three edges wait for the outline. The same conditions
        // are checked singly below, so that a failure tells which one did not hold.
        return IsDimmed(p.At(title), before.At(title)) && p.At(knob.getCentre()) == before.At(knob.getCentre())
            && outlinedNear(p, top, { 0, 1 }) && outlinedNear(p, left, { 1, 0 }) && outlinedNear(p, bottom, { 0, 1 });
    });
    EXPECT_TRUE(IsDimmed(during.At(title), before.At(title)))
        << "the title: " << before.At(title).toString() << " -> " << during.At(title).toString();
    EXPECT_TRUE(IsDimmed(during.At(learn), before.At(learn)))
        << "the learn button: " << before.At(learn).toString() << " -> " << during.At(learn).toString();
    // This is an exact comparison: a change of one level in the knob's centre fails it, so the
    // overlay must leave that pixel wholly untouched.
    EXPECT_EQ(during.At(knob.getCentre()), before.At(knob.getCentre())) << "the focused knob stays clear";
    EXPECT_TRUE(outlinedNear(during, top, { 0, 1 })) << "top edge";
    EXPECT_TRUE(outlinedNear(during, left, { 1, 0 })) << "left edge";
    EXPECT_TRUE(outlinedNear(during, bottom, { 0, 1 })) << "bottom edge";
}

TEST_F(EditorOverlaysWindowTest, AMessagePopupDimsTheEditorBehindIt)
{
    SCOPED_TRACE(Renderer());
    const juce::Point<int> title = PointOf("Product Title", 0.1f, 0.5f);
    const Picture before = Grab();
    ASSERT_FALSE(before.pixels.empty()) << "the window cannot be read";
    // The popup is looked up and shown in one call on the message thread. A missing popup returns
    // false, which ends the test at the assertion rather than binding a reference to null.
    ASSERT_TRUE(RunOnMessageThread([this] {
        auto* popup = dynamic_cast<Corvell::JuceCorvellLib::IMessagePopup*>(Find("MessagePopup"));
        if (popup == nullptr)
            return false;
        Corvell::JuceCorvellLib::ShowMessagePopup(*popup, "Missing information", "Author's name is mandatory");
        return true;
    })) << "no message popup in the editor";
    const Picture during = GrabWhen([&](const Picture& p) { return IsDimmed(p.At(title), before.At(title)); });
    EXPECT_TRUE(IsDimmed(during.At(title), before.At(title)))
        << "the title: " << before.At(title).toString() << " -> " << during.At(title).toString();
}

TEST_F(EditorOverlaysWindowTest, LearnModeColoursTheKnobs)
{
    SCOPED_TRACE(Renderer());
    const juce::Rectangle<int> knob = AreaOf("Volume Knob");
    ASSERT_FALSE(knob.isEmpty());
    const Picture before = Grab();
    ASSERT_FALSE(before.pixels.empty()) << "the window cannot be read";
    ASSERT_TRUE(Click("MIDI Learn Button"));
    // The learn colour is violet over the knob: somewhere in it, blue rises well over green.
    const auto violetPixels = [&](const Picture& p) {
        int count = 0;
        // Every second pixel in each direction is read, about a quarter of the area. A knob of 60
        // by 60 gives 900 samples, and the 21 needed stand for roughly 84 pixels.
        for (int y = knob.getY(); y < knob.getBottom(); y += 2)
            for (int x = knob.getX(); x < knob.getRight(); x += 2)
            {
                const juce::Colour now = p.At({ x, y });
                const juce::Colour was = before.At({ x, y });
                // A pixel must have changed as well as be violet, so violet that the knob showed
                // beforehand does not count. For example (150, 80, 200) qualifies, as 200 exceeds
                // 80 + 40 and 150 exceeds 80; a plain blue of (60, 80, 200) does not, since its
                // red is below its green.
                if (now != was && now.getBlue() > now.getGreen() + 40 && now.getRed() > now.getGreen())
                    ++count;
            }
        return count;
    };
    const Picture during = GrabWhen([&](const Picture& p) { return violetPixels(p) > 20; });
    EXPECT_GT(violetPixels(during), 20);
}

/** The pixels of `area` that differ between the two pictures. */
int DifferingPixels(const Picture& a, const Picture& b, juce::Rectangle<int> area)
{
    int differing = 0;
    // getBottom and getRight are one past the last pixel, so the loops stop short of them and an
    // empty area gives 0. The comparison is exact: one level in one channel makes a pixel count.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.At({ x, y }) != b.At({ x, y }))
                ++differing;
    return differing;
}

/** The pixels of `area` that differ between the two pictures by more than two levels in a
    channel: a rounded rim blends a trace of what lies under it, which no eye sees. */
int VisiblyDifferingPixels(const Picture& a, const Picture& b, juce::Rectangle<int> area)
{
    // The values are subtracted as signed integers, so the order of the two does not matter: 10
    // against 12 gives 2 and is not apart, 10 against 13 gives 3 and is.
    const auto apart = [](juce::uint8 p, juce::uint8 q) { return std::abs(int(p) - int(q)) > 2; };
    int differing = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const juce::Colour p = a.At({ x, y });
            const juce::Colour q = b.At({ x, y });
            if (apart(p.getRed(), q.getRed()) || apart(p.getGreen(), q.getGreen()) || apart(p.getBlue(), q.getBlue()))
                ++differing;
        }
    return differing;
}

TEST_F(EditorOverlaysWindowTest, TheLibraryButtonShowsTheBrowserWithItsRows)
{
    SCOPED_TRACE(Renderer());
    const Picture before = Grab();
    ASSERT_FALSE(before.pixels.empty()) << "the window cannot be read";
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Shown("Preset Browser"));
    // A missing list gives -1 and an empty one 0. Both fail the assertion, but the number printed
    // tells them apart.
    const int rows = RunOnMessageThread([this] {
        auto* list = dynamic_cast<Corvell::JuceCorvellLib::PresetsResultList*>(Find("PRL Body"));
        return list != nullptr ? static_cast<int>(list->GetRows().size()) : -1;
    });
    ASSERT_GT(rows, 0) << "the browser lists the shipped presets";
    // The browser covers the controls, and its first row's name is drawn over the list.
    const juce::Rectangle<int> browser = AreaOf("Preset Browser");
    // The row is taken as the top 26 pixels of the list's body, across its full width.
    const juce::Rectangle<int> firstRow = AreaOf("PRL Body").withHeight(26);
    ASSERT_FALSE(browser.isEmpty());
    // At least a third of the browser's area must have changed: at 900 by 600 that is more than
    // 180000 pixels. Part of the area may match by chance, so full coverage is not asked for.
    const auto covered = [&](const Picture& p) { return DifferingPixels(p, before, browser) > browser.getWidth() * browser.getHeight() / 3; };
    const Picture during = GrabWhen(covered);
    EXPECT_TRUE(covered(during));
    // The row's background is sampled near its top right corner. With a right edge of 500 and a
    // top of 100 this is pixel (498, 101), inside the row because the right edge itself is
    // exclusive.
    const juce::Colour ground = during.At(firstRow.getTopRight().translated(-2, 1));
    int text = 0;
    // The difference is taken as an absolute value, so light text on dark and dark text on light
    // both count.
    for (int y = firstRow.getY(); y < firstRow.getBottom(); ++y)
        for (int x = firstRow.getX(); x < firstRow.getRight(); ++x)
            if (std::abs(during.At({ x, y }).getBrightness() - ground.getBrightness()) > 0.3f)
                ++text;
    EXPECT_GT(text, 30) << "pixels of the first row's text against " << ground.toString();
}

TEST_F(EditorOverlaysWindowTest, TheSuggestionsForATypedTextShowTheirChipOverTheBrowser)
{
    SCOPED_TRACE(Renderer());
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Shown("Preset Browser"));
    // The rows fill on the loader's thread; the popup comes over them.
    ASSERT_TRUE(WaitUntil([this] {
        return RunOnMessageThread([this] {
            auto* list = dynamic_cast<Corvell::JuceCorvellLib::PresetsResultList*>(Find("PRL Body"));
            return list != nullptr && !list->GetRows().empty();
        });
    }));
    // Rows present in the list may not be drawn yet. The pause gives them time to reach the
    // window, since rows appearing after the reference picture could be counted as the chip's
    // light pixels.
    std::this_thread::sleep_for(300ms);
    const Picture before = Grab();
    ASSERT_FALSE(before.pixels.empty()) << "the window cannot be read";
    ASSERT_TRUE(RunOnMessageThread([this] {
        auto* box = dynamic_cast<Corvell::JuceCorvellLib::TextBox*>(Find("searchbar"));
        if (box == nullptr)
            return false;
        box->GetEditor().setText("bell");
        return true;
    }));
    ASSERT_TRUE(WaitUntil([this] {
        // Exactly one chip is required, which also means that front() below has an element to
        // return.
        return RunOnMessageThread([this] {
            auto* dialog = dynamic_cast<Corvell::JuceCorvellLib::SearchResultDialog*>(Find("SearchResultDialog"));
            return dialog != nullptr && dialog->IsShown() && dialog->GetChips().size() == 1;
        });
    })) << "\"bell\" suggests one chip";
    const juce::Rectangle<int> chip = RunOnMessageThread([this] {
        auto* dialog = dynamic_cast<Corvell::JuceCorvellLib::SearchResultDialog*>(Find("SearchResultDialog"));
        const Corvell::JuceCorvellLib::SearchResultComponent* shown = dialog->GetChips().front();
        // The chip's bounds are converted from its own coordinates to those of the root component,
        // so that they can be compared with the popup's area and used to index the pictures.
        return Root().getLocalArea(shown, shown->getLocalBounds());
    });
    const juce::Rectangle<int> popup = AreaOf("SearchResultDialog");
    // The chip is shrunk by 2 pixels on each side first, so it may overhang the popup's edge by
    // that much and still pass.
    ASSERT_TRUE(popup.contains(chip.reduced(2))) << chip.toString() << " in " << popup.toString();
    // The chip's text reaches the screen: light pixels where the browser showed none.
    const auto lit = [&](const Picture& p) {
        int count = 0;
        for (int y = chip.getY(); y < chip.getBottom(); ++y)
            for (int x = chip.getX(); x < chip.getRight(); ++x)
                if (p.At({ x, y }).getBrightness() > 0.6f && before.At({ x, y }).getBrightness() < 0.6f)
                    ++count;
        return count;
    };
    const Picture during = GrabWhen([&](const Picture& p) { return lit(p) > 30; });
    EXPECT_GT(lit(during), 30) << "pixels of the chip's text in " << chip.toString();
}

TEST_F(EditorOverlaysWindowTest, SaveAsWithoutAnAuthorShowsItsMessageOnAPanel)
{
    SCOPED_TRACE(Renderer());
    const Picture before = Grab();
    ASSERT_FALSE(before.pixels.empty()) << "the window cannot be read";
    // An ASSERT inside the helper only returns from the helper. The macro turns its failure into
    // the end of this test, which would otherwise go on without a form.
    ASSERT_NO_FATAL_FAILURE(OpenSaveAsForm("Night Keys", ""));
    const juce::Rectangle<int> formArea = AreaOf("PresetSavePopup");
    const auto formShown = [&](const Picture& p) { return DifferingPixels(p, before, formArea) > formArea.getWidth() * formArea.getHeight() / 4; };
    // This picture of the open form is the reference for the popup: the popup has arrived when
    // over a quarter of its area differs from it.
    const Picture form = GrabWhen(formShown);
    ASSERT_TRUE(formShown(form)) << "the form did not reach the window";
    ASSERT_TRUE(Click("Save Buttons Ok"));
    ASSERT_TRUE(Shown("MessagePopup")) << "the missing author is told";
    ASSERT_TRUE(Shown("PresetSavePopup")) << "over the form, still open";
    const juce::Rectangle<int> popup = AreaOf("MessagePopup");
    // The probe must lie on the form but outside the popup, because it is used to tell when the
    // form has gone while the popup stays.
    const juce::Point<int> nameField = AreaOf("Save Preset Name Editor").getCentre();
    ASSERT_FALSE(popup.contains(nameField)) << "the probe lies beside the popup";
    const Picture over = GrabWhen([&](const Picture& p) { return DifferingPixels(p, form, popup) > popup.getWidth() * popup.getHeight() / 4; });

    // With the form hidden, the popup's area shows the same: its panel hides what lies under it.
    RunOnMessageThread([this] { Find("PresetSavePopup")->setVisible(false); });
    // Waiting for the probe to change proves that the window was redrawn without the form. Without
    // this, an old frame equal to the earlier one would make the comparison below pass with
    // nothing tested.
    const Picture alone = GrabWhen([&](const Picture& p) { return p.At(nameField) != over.At(nameField); });
    ASSERT_NE(alone.At(nameField), over.At(nameField)) << "the form did not go from the window";
    EXPECT_EQ(VisiblyDifferingPixels(over, alone, popup), 0) << "of " << popup.getWidth() * popup.getHeight() << " pixels of the popup";
    // An empty panel would also pass the comparison above, so bright pixels are counted to show
    // that the popup has content.
    int lit = 0;
    for (int y = popup.getY(); y < popup.getBottom(); ++y)
        for (int x = popup.getX(); x < popup.getRight(); ++x)
            if (over.At({ x, y }).getBrightness() > 0.5f)
                ++lit;
    EXPECT_GT(lit, 40) << "lit pixels of the message and its button";
    RunOnMessageThread([this] { Find("PresetSavePopup")->setVisible(true); });
}

} // namespace
} // namespace KeystrandTest
