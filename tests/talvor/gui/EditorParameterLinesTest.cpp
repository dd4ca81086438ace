// The product editor's parameter lines: stacked by a layout action, walked by Tab through an
// accessibility layer, and the Waveform line naming the chosen value beside its combo box.

#include "tests/talvor/gui/OpenEditorTest.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/actions/AccessibilityLayer.h"
#include "jucecorvelllib/src/actions/AccessibilityLayersManager.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;
using Steinberg::Vst::ParamID;

// The browser's results last: Tab passes them while the browser is closed (they do not show).
const std::vector<std::string> kTabOrder { "Volume Knob", "Waveform Combobox", "MIDI Learn Button", "PRL Body" };

class EditorParameterLinesTest : public OpenEditorTest
{
protected:
    SmartComponent* Get(const std::string& title) const
    {
        return dynamic_cast<SmartComponent*>(mController->GetOpenEditorComponent(title));
    }
};

TEST_F(EditorParameterLinesTest, TheLinesAreStackedWhereTheRowsAlwaysWere)
{
    RunOnMessageThread([this] {
        // At 100%, the size the places of the GUI file are given at.
        mController->GetJucedUIBuilder()->GetViewResolutions().GetResolutions().SetResolution("100%");
        mController->GetRootViewComponent()->UpdateSizeFromContent();
        SmartComponent* panel = Get("Parameters");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getHeight(), 4 * 40 + 3 * 8) << "fitted to the lines";
        struct Line
        {
            const char* mLine;
            const char* mControl;
            int mY;
        };
        // The envelope takes the height of the two rows it replaced.
        const Line lines[] = { { "Volume Line", "Volume Knob", 0 }, { "Envelope Line", "Envelope", 48 },
                               { "Waveform Line", "Waveform Combobox", 144 } };
        for (const Line& line : lines)
        {
            SCOPED_TRACE(line.mLine);
            SmartComponent* component = Get(line.mLine);
            ASSERT_NE(component, nullptr);
            EXPECT_EQ(component->getParentComponent(), panel);
            EXPECT_EQ(component->getBounds().withHeight(0), juce::Rectangle<int>(0, line.mY, panel->getWidth(), 0));
            SmartComponent* control = Get(line.mControl);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(panel->getLocalArea(control, control->getLocalBounds()).getTopLeft(), juce::Point<int>(140, line.mY))
                << "the control stays where the hand-placed row had it";
        }
    });
}

TEST_F(EditorParameterLinesTest, TabWalksTheControlsInOrderAndWrapsBothWays)
{
    RunOnMessageThread([this] {
        auto& layers = mController->GetJucedUIBuilder()->GetAccessibilityLayers();
        Corvell::JuceCorvellLib::AccessibilityLayer* main = layers.FindLayer("Main Layer");
        ASSERT_NE(main, nullptr);
        std::vector<std::string> titles;
        for (const SmartComponent* member : main->GetComponents())
            titles.push_back(member->getName().toStdString());
        EXPECT_EQ(titles, kTabOrder);
        EXPECT_EQ(layers.GetEdgeComponent(true), Get("Volume Knob"));
        EXPECT_EQ(layers.GetEdgeComponent(false), Get(kTabOrder.back()));
        // The walk a Tab key makes: the focus lands, then the layer is asked for the next stop.
        // Twice round, so that the second lap starts from the wrap.
        for (const bool forwards : { true, false })
        {
            SCOPED_TRACE(forwards ? "Tab" : "Shift+Tab");
            const std::size_t count = kTabOrder.size();
            std::size_t at = forwards ? 0 : count - 1;
            for (std::size_t step = 0; step < 2 * count; ++step)
            {
                SmartComponent* focused = Get(kTabOrder[at]);
                ASSERT_NE(focused, nullptr);
                EXPECT_TRUE(focused->getWantsKeyboardFocus()) << kTabOrder[at];
                main->onSmartComponentFocusGained(focused);
                at = forwards ? (at + 1) % count : (at + count - 1) % count;
                SmartComponent* next = main->NextComponent(forwards);
                ASSERT_NE(next, nullptr) << "after " << focused->getName();
                EXPECT_EQ(next->getName().toStdString(), kTabOrder[at]) << "after " << focused->getName();
            }
        }
    });
}

TEST_F(EditorParameterLinesTest, TheWaveformNameFollowsTheHost)
{
    const ParamID waveform = mInstance->FindParam(u"Waveform");
    ASSERT_NE(waveform, static_cast<ParamID>(-1));
    RunOnMessageThread([this] {
        SmartComponent* name = Get("Waveform Name");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->GetText(), "Tine") << "named once the view is loaded";
    });
    for (const auto& [value, text] : std::vector<std::pair<double, std::string>> { { 1.0, "Pure" }, { 0.5, "Reed" },
                                                                                    { 0.0, "Tine" } })
    {
        mInstance->mController->setParamNormalized(waveform, value);
        WaitForMessageThread();
        RunOnMessageThread([&] { EXPECT_EQ(Get("Waveform Name")->GetText(), text) << value; });
    }
}

} // namespace
