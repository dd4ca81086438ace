// The envelope row's Previous and Next buttons step through the shipped envelopes: each step
// sets the four envelope parameters, as host edits the engine then plays, the envelope editor
// shows them, and the name between the buttons names the envelope.

#include "tests/talvor/controller/Eventually.h"
#include "tests/talvor/gui/EditorMouse.h"
#include "tests/talvor/gui/ProcessingEditorTest.h"

#include "jucecorvelllib/src/DeclarativeUI/GuiResolutions.h"
#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/widgets/localpresets/LocalPresetComboboxBrowser.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "jucecorvelllib/src/widgets/editors/adsr/ADSREnvelope.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Call = FakeComponentHandler::Call;
using Corvell::JuceCorvellLib::LocalPresetPopupItem;
using Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner;
using Steinberg::Vst::ParamID;

/** The shipped envelopes in the order the buttons reach them ("Default", the one the editor
    opens with, then by name): attack, decay, sustain, release. */
struct ShippedEnvelope
{
    const char* name;
    std::array<double, 4> values;
};
const std::vector<ShippedEnvelope> kShipped {
    { "Default", { 0.0, 0.25, 1.0, 0.25 } },
    { "Hammer", { 0.0, 0.45, 0.0, 0.3 } },
    { "Organ", { 0.02, 0.0, 1.0, 0.1 } },
    { "Pad", { 0.6, 0.5, 0.8, 0.7 } },
    { "Pluck", { 0.0, 0.2, 0.0, 0.12 } },
};

class EditorEnvelopePresetsTest : public ProcessingEditorTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProcessingEditorTest::SetUp());
        const char16_t* names[] = { u"Attack", u"Decay", u"Sustain", u"Release" };
        for (std::size_t k = 0; k < mIds.size(); ++k)
        {
            mIds[k] = mInstance->FindParam(names[k]);
            ASSERT_NE(mIds[k], static_cast<ParamID>(-1));
        }
    }

    /** A click of the button `title` of the open editor; false when it is not there. */
    bool Click(const char* title)
    {
        const bool clicked = RunOnMessageThread([&] {
            juce::Component* button = mController->GetOpenEditorComponent(title);
            if (button == nullptr)
                return false;
            mHandler.mCalls.clear();
            ClickCentre(*button);
            return true;
        });
        WaitForMessageThread();
        return clicked;
    }

    /** The four values the host was told, handed to the processor in one block. */
    void Play()
    {
        Steinberg::Vst::ParameterChanges changes(static_cast<Steinberg::int32>(mIds.size()));
        for (ParamID id : mIds)
        {
            Steinberg::int32 queueIndex = 0;
            Steinberg::int32 pointIndex = 0;
            changes.addParameterData(id, queueIndex)->addPoint(0, mInstance->mController->getParamNormalized(id), pointIndex);
        }
        Render(1, &changes);
    }

    std::string ShownName()
    {
        return RunOnMessageThread([&] {
            auto* name = dynamic_cast<Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent*>(
                mController->GetOpenEditorComponent("Envelope Name"));
            return name != nullptr ? name->GetText() : std::string("no name");
        });
    }

    std::array<ParamID, 4> mIds {};
    /** The values before the step: the default envelope at first. */
    std::array<double, 4> mBefore { kShipped[0].values };
};

TEST_F(EditorEnvelopePresetsTest, NextAndPreviousStepThroughTheShippedEnvelopesIntoTheEngine)
{
    // The editor opens on the default envelope; both ends wrap round.
    const struct
    {
        const char* button;
        std::size_t expected;
    } steps[] = { { "Envelope Next", 1 }, { "Envelope Next", 2 }, { "Envelope Previous", 1 },
                  { "Envelope Previous", 0 }, { "Envelope Previous", kShipped.size() - 1 }, { "Envelope Next", 0 } };
    for (const auto& step : steps)
    {
        const ShippedEnvelope& shipped = kShipped[step.expected];
        SCOPED_TRACE(std::string(step.button) + " to " + shipped.name);
        ASSERT_TRUE(Click(step.button)) << "no button";
        for (std::size_t k = 0; k < mIds.size(); ++k)
            EXPECT_NEAR(mInstance->mController->getParamNormalized(mIds[k]), shipped.values[k], 1e-6) << k;

        // The host was told each new value, and no gesture is left open.
        RunOnMessageThread([&] {
            for (std::size_t k = 0; k < mIds.size(); ++k)
            {
                int begins = 0;
                int ends = 0;
                bool told = false;
                for (const Call& call : Gestures())
                    if (call.mId == mIds[k])
                    {
                        begins += call.mWhat == "begin";
                        ends += call.mWhat == "end";
                        told = told || (call.mWhat == "perform" && std::abs(call.mValue - shipped.values[k]) < 1e-6);
                    }
                EXPECT_EQ(begins, ends) << k;
                if (std::abs(mBefore[k] - shipped.values[k]) > 1e-6)
                {
                    EXPECT_TRUE(told) << k;
                }
            }
        });
        for (std::size_t k = 0; k < mIds.size(); ++k)
            mBefore[k] = shipped.values[k];

        ASSERT_NO_FATAL_FAILURE(Play());
        for (std::size_t k = 0; k < mIds.size(); ++k)
        {
            const ParamID id = mIds[k];
            const double expected = shipped.values[k];
            EXPECT_TRUE(Eventually([&] { return std::abs(EngineValue(id) - expected) < 1e-5; }))
                << k << ": the engine holds " << RunOnMessageThread([&] { return EngineValue(id); });
        }
    }
}

TEST_F(EditorEnvelopePresetsTest, TheNameBetweenTheButtonsNamesTheSteppedEnvelope)
{
    EXPECT_EQ(ShownName(), "None") << "no envelope is chosen at the opening";
    // Both ends wrap round.
    const struct
    {
        const char* button;
        const char* name;
    } steps[] = { { "Envelope Next", "Hammer" },     { "Envelope Next", "Organ" },
                  { "Envelope Previous", "Hammer" }, { "Envelope Previous", "Default" },
                  { "Envelope Previous", "Pluck" },  { "Envelope Next", "Default" } };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(std::string(step.button) + " to " + step.name);
        ASSERT_TRUE(Click(step.button));
        EXPECT_EQ(ShownName(), step.name);
        // The name is the view's own: the host hears of the envelope's parameters only.
        RunOnMessageThread([&] {
            for (const Call& call : Gestures())
                EXPECT_NE(std::find(mIds.begin(), mIds.end(), call.mId), mIds.end()) << "parameter " << call.mId;
        });
    }
}

// The name is the envelope in use: once the curve changes another way (an undo, a product
// preset) it no longer names the envelope chosen last.
TEST_F(EditorEnvelopePresetsTest, TheNameFollowsTheEnvelopeInUse)
{
    // Each step its own entry of the history, well past a fresh history's quiet seconds.
    std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::steady_clock::now().time_since_epoch()).count();
    RunOnMessageThread([&] { mController->SetUndoClock([&now] { return now += 10'000'000'000; }); });
    for (const char* name : { "Hammer", "Organ", "Pad" })
    {
        ASSERT_TRUE(Click("Envelope Next"));
        ASSERT_EQ(ShownName(), name);
    }
    ASSERT_TRUE(Click("Undo"));
    EXPECT_NEAR(mInstance->mController->getParamNormalized(mIds[0]), kShipped[2].values[0], 1e-6) << "Organ's attack";
    EXPECT_NE(ShownName(), "Pad") << "Undo took Pad back";
    EXPECT_EQ(ShownName(), "None");
    // The next step goes on from the last envelope chosen, and names it.
    ASSERT_TRUE(Click("Envelope Next"));
    EXPECT_EQ(ShownName(), "Pluck");
    // A product preset sets its own envelope.
    ASSERT_TRUE(Click("Toolbar_Preset_Next"));
    EXPECT_TRUE(Eventually([&] { return ShownName() != "Pluck"; })) << "the preset's envelope is not Pluck's";
    RunOnMessageThread([&] { mController->SetUndoClock(nullptr); });
}

// Every name of the envelope list fits its row beside the row's left margin, at every size.
TEST_F(EditorEnvelopePresetsTest, TheEnvelopeListShowsWholeNamesAtEverySize)
{
    for (const char* size : { "50%", "100%", "125%", "150%" })
    {
        SCOPED_TRACE(size);
        std::vector<std::string> rows;
        RunOnMessageThread([&] {
            mController->GetJucedUIBuilder()->GetGuiResolutions()->SetResolution(size);
            juce::Component* combo = mController->GetOpenEditorComponent("Envelope Name");
            ASSERT_NE(combo, nullptr);
            // The font the rows are drawn in.
            const juce::Font font = combo->getLookAndFeel().getPopupMenuFont();
            MenuRunner::SetRunner([&](juce::PopupMenu menu, const juce::PopupMenu::Options&, MenuRunner::Done done) {
                for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
                    if (auto* item = dynamic_cast<LocalPresetPopupItem*>(it.getItem().customComponent.get()))
                    {
                        int width = 0;
                        int height = 0;
                        item->getIdealSize(width, height);
                        item->setSize(width, height);
                        const float text = font.getStringWidthFloat(juce::String(item->GetText()));
                        rows.push_back(item->GetText());
                        EXPECT_GE(static_cast<float>(item->GetTextArea().getWidth()), text)
                            << item->GetText() << " in a row " << width << " wide";
                    }
                done(0);
            });
            ClickCentre(*combo);
            MenuRunner::SetRunner(nullptr);
        });
        WaitForMessageThread();
        EXPECT_EQ(rows.size(), kShipped.size());
    }
}

// In the envelope list only the envelope in use stands out, as the current entry of the other
// menus does: every other row lies on the menu's own ground.
TEST_F(EditorEnvelopePresetsTest, OnlyTheCurrentEnvelopeIsHighlightedInTheList)
{
    ASSERT_TRUE(Click("Envelope Next"));
    ASSERT_EQ(ShownName(), "Hammer");
    std::vector<std::string> current;
    int rows = 0;
    RunOnMessageThread([&] {
        juce::Component* combo = mController->GetOpenEditorComponent("Envelope Name");
        ASSERT_NE(combo, nullptr);
        const juce::Colour ground = combo->getLookAndFeel().findColour(juce::PopupMenu::backgroundColourId);
        MenuRunner::SetRunner([&](juce::PopupMenu menu, const juce::PopupMenu::Options&, MenuRunner::Done done) {
            for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
                if (auto* item = dynamic_cast<LocalPresetPopupItem*>(it.getItem().customComponent.get()))
                {
                    ++rows;
                    int width = 0;
                    int height = 0;
                    item->getIdealSize(width, height);
                    item->setSize(width, height);
                    const juce::Image drawn = item->createComponentSnapshot(item->getLocalBounds(), true, 1.0f);
                    // Right of the text: the row's own ground.
                    const juce::Colour row = drawn.getPixelAt(width - 2, height / 2);
                    const float apart = std::abs(row.getPerceivedBrightness() - ground.getPerceivedBrightness());
                    if (apart > 0.08f)
                        current.push_back(item->GetText());
                    else
                    {
                        EXPECT_LT(apart, 0.02f) << item->GetText() << ": " << row.toDisplayString(true) << " on the menu's "
                                                << ground.toDisplayString(true);
                    }
                }
            done(0);
        });
        ClickCentre(*combo);
        MenuRunner::SetRunner(nullptr);
    });
    WaitForMessageThread();
    EXPECT_EQ(rows, static_cast<int>(kShipped.size()));
    EXPECT_EQ(current, std::vector<std::string> { "Hammer" }) << "the rows that stand out";
}

TEST_F(EditorEnvelopePresetsTest, TheEnvelopeEditorShowsTheSteppedEnvelope)
{
    // Pad's long attack puts the peak well right of Hammer's, which has none.
    constexpr int kNoEnvelope = -1000;
    const auto peakX = [&] {
        return RunOnMessageThread([&] {
            auto* envelope = dynamic_cast<Corvell::JuceCorvellLib::ADSREnvelope*>(mController->GetOpenEditorComponent("Envelope"));
            return envelope == nullptr ? kNoEnvelope : envelope->GetPointHandle(2).getBounds().getCentreX();
        });
    };
    ASSERT_TRUE(Click("Envelope Next"));
    const int hammer = peakX();
    ASSERT_NE(hammer, kNoEnvelope) << "no envelope";
    ASSERT_TRUE(Click("Envelope Next"));
    ASSERT_TRUE(Click("Envelope Next"));
    EXPECT_GT(peakX(), hammer + 20);
}

} // namespace
