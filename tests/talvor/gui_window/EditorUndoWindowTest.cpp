// The product's editor's Undo in a window of its own, used with the server's pointer as a user
// would, drawn through OpenGL and in software: a preset loaded from the browser and a drag of a
// knob each go back to what was there before, on the engine's side and in the preset's name.

#include "tests/talvor/gui_window/EditorWindowTest.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultList.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftKnob.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace KeystrandTest
{
namespace
{

using Corvell::JuceCorvellLib::PresetsResultList;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;
using Steinberg::Vst::ParamID;

constexpr double kTolerance = 0.005;

// The name box stays as it is through a knob's edit only while no preset is loaded (an edit
// marks a loaded one): the instance starts without the featured list's default.
class EditorUndoWindowTest : public StartsWithoutFeaturedList<UserPointerWindowTest>
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartsWithoutFeaturedList<UserPointerWindowTest>::SetUp());
        if (IsSkipped())
            return;
        mVolume = mInstance->FindParam(u"Volume");
        ASSERT_NE(mVolume, static_cast<ParamID>(-1));
        // At 150% the window takes its size after it shows: clicks go where the server has it.
        ASSERT_TRUE(WaitForWindowArea());
        // A fresh history records nothing for its first quiet seconds; a user takes longer
        // than that to reach for a preset.
        std::this_thread::sleep_for(std::chrono::milliseconds(3500));
    }

    double Volume() const
    {
        return RunOnMessageThread([this] { return mInstance->mController->getParamNormalized(mVolume); });
    }

    std::string PresetName() const
    {
        return RunOnMessageThread([this] {
            auto* name = dynamic_cast<SmartComponent*>(Find("Toolbar_Preset_Preset"));
            return name != nullptr ? name->GetText() : std::string("no name box");
        });
    }

    bool VolumeReaches(double value) const
    {
        return Eventually([&] { return std::abs(Volume() - value) < kTolerance; });
    }

    /** Whether a click on the middle of `name` reaches it, nothing lying over it there. */
    bool Uncovered(const std::string& name) const
    {
        return RunOnMessageThread([&] {
            juce::Component* component = Find(name);
            if (component == nullptr || !component->isShowing())
                return false;
            juce::Component* hit = juce::Desktop::getInstance().findComponentAt(component->getScreenBounds().getCentre());
            return hit == component || component->isParentOf(hit);
        });
    }

    /** Closes the browser with its button when it lies over `name`, as a user would. */
    void Uncover(const std::string& name)
    {
        if (!Uncovered(name) && Shown("Preset Browser"))
        {
            const Picture covered = Grab();
            ASSERT_NO_FATAL_FAILURE(UserClick(ScreenAreaOf("Toolbar_Preset_Lib").getCentre()));
            ASSERT_TRUE(Eventually([this] { return !Shown("Preset Browser"); })) << "the library button closes the browser";
            // Drawn in software, the screen may show the browser a while after it closed.
            const juce::Rectangle<int> area = AreaOf(name);
            GrabWhen([&](const Picture& now) { return !SamePixels(now, covered, area); });
        }
        ASSERT_TRUE(Uncovered(name)) << name << " cannot be reached";
    }

    /** The user presses the Undo button. */
    void PressUndo()
    {
        ASSERT_NO_FATAL_FAILURE(Uncover("Undo"));
        ASSERT_NO_FATAL_FAILURE(UserClick(ScreenAreaOf("Undo").getCentre()));
    }

    /** The window once its drawing has come to rest. */
    Picture Settled() const
    {
        Picture last = Grab();
        return GrabWhen([&](const Picture& now) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            const bool same = now.pixels == last.pixels;
            last = now;
            return same;
        });
    }

    /** Where the name box shows, and what it shows there, in window coordinates. */
    juce::Rectangle<int> NameBox() const { return AreaOf("Toolbar_Preset_Preset"); }

    bool SamePixels(const Picture& a, const Picture& b, juce::Rectangle<int> area) const
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (a.At({ x, y }) != b.At({ x, y }))
                    return false;
        return true;
    }

    ParamID mVolume = 0;
};

TEST_F(EditorUndoWindowTest, UndoTakesBackABrowserLoadAndThenADragOfTheVolumeKnob)
{
    SCOPED_TRACE(Renderer());
    const double start = Volume();
    ASSERT_NEAR(start, 0.70, kTolerance) << "the instrument's own Volume";
    const std::string startName = PresetName();
    const juce::Rectangle<int> nameBox = NameBox();
    ASSERT_FALSE(nameBox.isEmpty());
    const Picture atStart = Grab();
    ASSERT_FALSE(atStart.pixels.empty()) << "the window cannot be read";

    // The browser, and Glass Pad clicked in its list.
    ASSERT_NO_FATAL_FAILURE(UserClick(ScreenAreaOf("Toolbar_Preset_Lib").getCentre()));
    ASSERT_TRUE(Eventually([this] { return Shown("Preset Browser"); })) << "the library button opens the browser";
    int row = -1;
    int rowHeight = 0;
    ASSERT_TRUE(Eventually([&] {
        return RunOnMessageThread([&] {
            auto* list = dynamic_cast<PresetsResultList*>(Find("PRL Body"));
            if (list == nullptr)
                return false;
            rowHeight = list->GetRowHeight();
            const auto& rows = list->GetRows();
            for (std::size_t k = 0; k < rows.size(); ++k)
                if (rows[k].mName == "Glass Pad")
                    row = static_cast<int>(k);
            return row >= 0;
        });
    })) << "the browser lists Glass Pad";
    const juce::Rectangle<int> body = ScreenAreaOf("PRL Body");
    ASSERT_GT(rowHeight, 0);
    ASSERT_LT(row * rowHeight + rowHeight / 2, body.getHeight()) << "Glass Pad's row shows";
    ASSERT_NO_FATAL_FAILURE(UserClick(body.getTopLeft().translated(40, row * rowHeight + rowHeight / 2)));
    ASSERT_TRUE(VolumeReaches(0.55)) << "the click loads Glass Pad: Volume " << Volume();
    EXPECT_TRUE(Eventually([this] { return PresetName() == "Glass Pad"; })) << "the name box shows " << PresetName();

    ASSERT_NO_FATAL_FAILURE(PressUndo());
    EXPECT_TRUE(VolumeReaches(start)) << "Undo takes the load back: Volume " << Volume();
    EXPECT_TRUE(Eventually([&] { return PresetName() == startName; }))
        << "the name box shows " << PresetName() << ", not " << startName;
    const Picture undone = GrabWhen([&](const Picture& p) { return SamePixels(p, atStart, nameBox); });
    EXPECT_TRUE(SamePixels(undone, atStart, nameBox)) << "the name box looks as it did before the load";

    // The Volume knob dragged down, as a hand does, until it shows about 52%. A hand takes
    // longer to reach the knob than the history ignores the echoes of an undo for.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_NO_FATAL_FAILURE(Uncover("Volume Knob"));
    const std::string nameBeforeDrag = PresetName();
    const double beforeDrag = Volume();
    const juce::Rectangle<int> knob = ScreenAreaOf("Volume Knob");
    ASSERT_FALSE(knob.isEmpty());
    const Picture beforeDragPicture = Settled();
    MovePointer(knob.getCentre());
    ASSERT_TRUE(PointerTaken(knob.getCentre())) << "the pointer never reached the knob";
    LeftButton(true);
    ASSERT_TRUE(Eventually([] {
        return RunOnMessageThread([] { return juce::ModifierKeys::currentModifiers.isLeftButtonDown(); });
    })) << "the press on the knob did not arrive";
    juce::Point<int> at = knob.getCentre();
    const juce::Point<int> farthest = at.translated(0, 300);
    while (Volume() > 0.525 && at.y < farthest.y)
    {
        at = at.translated(0, 2);
        MovePointer(at);
        // The knob holds the pointer while the button is down, whatever lies under it.
        Eventually([&] { return RunOnMessageThread([&] { return juce::Desktop::getMousePosition() == at; }); });
    }
    LeftButton(false);
    ASSERT_TRUE(Eventually([] {
        return RunOnMessageThread([] { return !juce::ModifierKeys::currentModifiers.isLeftButtonDown(); });
    })) << "the release of the knob did not arrive";
    WaitForMessageThread();
    const double dragged = Volume();
    ASSERT_NEAR(dragged, 0.52, 0.02) << "the drag over " << at.y - knob.getCentreY() << " px";
    const std::string nameAfterDrag = PresetName();
    EXPECT_EQ(nameAfterDrag, nameBeforeDrag) << "a knob's move names no other preset";

    EXPECT_TRUE(RunOnMessageThread([this] { return Find("Undo")->isEnabled(); })) << "the drag is a step Undo can take back";
    ASSERT_NO_FATAL_FAILURE(PressUndo());
    EXPECT_TRUE(VolumeReaches(beforeDrag)) << "Undo takes the drag back to " << beforeDrag << ", not Glass Pad's 0.55: Volume "
                                           << Volume();
    EXPECT_TRUE(Eventually([&] { return PresetName() == nameBeforeDrag; }))
        << "the name box shows " << PresetName() << ", not " << nameBeforeDrag;
    const juce::Rectangle<int> knobInWindow = AreaOf("Volume Knob");
    const Picture afterUndo = GrabWhen([&](const Picture& p) {
        return SamePixels(p, beforeDragPicture, nameBox) && SamePixels(p, beforeDragPicture, knobInWindow);
    });
    EXPECT_TRUE(SamePixels(afterUndo, beforeDragPicture, nameBox)) << "the name box looks as it did before the drag";
    EXPECT_TRUE(SamePixels(afterUndo, beforeDragPicture, knobInWindow)) << "the knob looks as it did before the drag";
    std::cout << "[ steps    ] start " << startName << " " << start << "; load Glass Pad 0.55; undo " << startName
              << "; drag " << nameAfterDrag << " " << dragged << "; undo " << PresetName() << " " << Volume() << '\n';
}

} // namespace
} // namespace KeystrandTest
