// The editor's preset toolbar and browser over the shipped factory presets: the library button
// opens the browser, a search narrows the results, a click on one loads it into the engine; Save
// As from the settings menu writes a new preset that the list then shows.

#include "tests/talvor/controller/Eventually.h"
#include "tests/talvor/gui/EditorMouse.h"
#include "tests/talvor/gui/ProcessingEditorTest.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SimpleFilledComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultList.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::PresetsResultList;
using Corvell::JuceCorvellLib::SimpleFilledComponent;
using Corvell::JuceCorvellLib::TextBox;
using Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner;
using Steinberg::Vst::ParamID;

constexpr int kRowHeight = 26; // the result list's "row-height"

class EditorPresetBrowserTest : public ProcessingEditorTest
{
protected:
    void TearDown() override
    {
        MenuRunner::SetRunner(nullptr);
        ProcessingEditorTest::TearDown();
    }

    template <typename T = juce::Component>
    T* Find(const char* title)
    {
        return dynamic_cast<T*>(mController->GetOpenEditorComponent(title));
    }

    /** A press and release in the middle of `title`; false when it is not there. */
    bool Click(const char* title)
    {
        const bool clicked = RunOnMessageThread([&] {
            juce::Component* button = Find(title);
            if (button == nullptr)
                return false;
            ClickCentre(*button);
            return true;
        });
        WaitForMessageThread();
        return clicked;
    }

    bool BrowserShown()
    {
        return RunOnMessageThread([&] {
            juce::Component* browser = Find("Preset Browser");
            return browser != nullptr && browser->isVisible();
        });
    }

    /** The names the result list shows, top to bottom. */
    std::vector<std::string> Rows()
    {
        return RunOnMessageThread([&] {
            std::vector<std::string> names;
            if (auto* list = Find<PresetsResultList>("PRL Body"))
                for (const auto& row : list->GetRows())
                    names.push_back(row.mName);
            return names;
        });
    }

    bool RowsHold(const std::string& name)
    {
        for (const std::string& row : Rows())
            if (row == name)
                return true;
        return false;
    }

    /** A click on the row named `name` of the result list; false when no row has it. */
    bool ClickRow(const std::string& name)
    {
        const std::vector<std::string> rows = Rows();
        int index = -1;
        for (std::size_t k = 0; k < rows.size(); ++k)
            if (rows[k] == name)
                index = static_cast<int>(k);
        if (index < 0)
            return false;
        const bool clicked = RunOnMessageThread([&] {
            auto* list = Find<PresetsResultList>("PRL Body");
            if (list == nullptr)
                return false;
            const juce::Point<float> at(40.0f, static_cast<float>(index * kRowHeight + kRowHeight / 2));
            list->mouseDown(LeftButtonAt(*list, at, at));
            list->mouseUp(LeftButtonAt(*list, at, at));
            return true;
        });
        WaitForMessageThread();
        return clicked;
    }

    /** Types `text` into the text box `title` as keys would. */
    bool Type(const char* title, const std::string& text)
    {
        return RunOnMessageThread([&] {
            auto* box = Find<TextBox>(title);
            if (box == nullptr)
                return false;
            box->GetEditor().insertTextAtCaret(juce::String::fromUTF8(text.c_str()));
            return true;
        });
    }

    ParamID Param(const char16_t* name)
    {
        const ParamID id = mInstance->FindParam(name);
        EXPECT_NE(id, static_cast<ParamID>(-1)) << "no parameter";
        return id;
    }

    /** The host's values handed to the processor in one block, as a host plays them. */
    void Play(const std::vector<ParamID>& ids)
    {
        Steinberg::Vst::ParameterChanges changes(static_cast<Steinberg::int32>(ids.size()));
        for (ParamID id : ids)
        {
            Steinberg::int32 queueIndex = 0;
            Steinberg::int32 pointIndex = 0;
            changes.addParameterData(id, queueIndex)->addPoint(0, mInstance->mController->getParamNormalized(id), pointIndex);
        }
        Render(1, &changes);
    }
};

TEST_F(EditorPresetBrowserTest, TheLibraryButtonOpensTheBrowserAndCloseClosesIt)
{
    EXPECT_FALSE(BrowserShown()) << "the editor opens on the controls";
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    EXPECT_TRUE(BrowserShown());
    ASSERT_TRUE(Click("Close Browser"));
    EXPECT_FALSE(BrowserShown());
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    EXPECT_FALSE(BrowserShown()) << "a second press closes it again";
}

TEST_F(EditorPresetBrowserTest, TheOpenBrowserListsTheShippedBanksAndTypes)
{
    const auto names = [&](const char* title) {
        return RunOnMessageThread([&] {
            // The entries the list shows, not its filter's names.
            std::vector<std::string> shown;
            if (auto* list = Find<SimpleFilledComponent>(title))
                for (std::size_t k = 0; k < list->GetEntryCount(); ++k)
                    if (const auto* entry = list->GetEntry(k); entry != nullptr && entry->isVisible())
                        shown.push_back(entry->GetText());
            return shown;
        });
    };
    const auto holds = [](const std::vector<std::string>& shown, const std::vector<std::string>& wanted) {
        for (const std::string& name : wanted)
            if (std::find(shown.begin(), shown.end(), name) == shown.end())
                return false;
        return true;
    };
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(BrowserShown());
    EXPECT_TRUE(Eventually([&] { return holds(names("List Packs Filter"), { "Factory", "Studio", "Stage" }); }))
        << "banks: " << ::testing::PrintToString(names("List Packs Filter"));
    EXPECT_TRUE(Eventually([&] { return holds(names("List Types Filter"), { "Keys", "Electric Piano" }); }))
        << "types: " << ::testing::PrintToString(names("List Types Filter"));
}

TEST_F(EditorPresetBrowserTest, EveryColumnTitleOfTheHeaderStandsOutOfItsBackground)
{
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(BrowserShown());
    // Each quarter of the header holds one title; its brightest pixel is text.
    const std::vector<float> brightest = RunOnMessageThread([&] {
        std::vector<float> levels;
        juce::Component* header = Find("PRL Header");
        if (header == nullptr)
            return levels;
        const juce::Image image = header->createComponentSnapshot(header->getLocalBounds(), true, 1.0f);
        const juce::Colour background = image.getPixelAt(1, 1);
        for (int quarter = 0; quarter < 4; ++quarter)
        {
            float level = 0.0f;
            for (int x = quarter * image.getWidth() / 4; x < (quarter + 1) * image.getWidth() / 4; ++x)
                for (int y = 0; y < image.getHeight() - 6; ++y)
                    level = std::max(level, std::abs(image.getPixelAt(x, y).getBrightness() - background.getBrightness()));
            levels.push_back(level);
        }
        return levels;
    });
    ASSERT_EQ(brightest.size(), 4u);
    for (std::size_t quarter = 1; quarter < brightest.size(); ++quarter)
        EXPECT_GT(brightest[quarter], 0.25f) << "quarter " << quarter << " of the header";
}

TEST_F(EditorPresetBrowserTest, ASearchedPresetClickedInTheListLoadsIntoTheEngine)
{
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(BrowserShown());
    EXPECT_TRUE(Eventually([&] { return Rows().size() == 6; })) << "the six factory presets are listed";

    ASSERT_TRUE(Type("searchbar", "glass"));
    EXPECT_TRUE(Eventually([&] { return Rows() == std::vector<std::string> { "Glass Pad" }; }))
        << "the search leaves " << Rows().size() << " rows";
    ASSERT_TRUE(ClickRow("Glass Pad"));

    // Glass Pad's values (resources/presets/Studio/Glass Pad).
    const struct
    {
        const char16_t* name;
        double value;
    } expected[] = { { u"Attack", 0.6 }, { u"Decay", 0.5 }, { u"Sustain", 0.8 }, { u"Release", 0.9 }, { u"Volume", 0.55 } };
    std::vector<ParamID> ids;
    for (const auto& e : expected)
    {
        const ParamID id = Param(e.name);
        ids.push_back(id);
        EXPECT_TRUE(Eventually([&] { return std::abs(mInstance->mController->getParamNormalized(id) - e.value) < 1e-5; }))
            << "the host's value of the parameter " << e.value;
    }
    ASSERT_NO_FATAL_FAILURE(Play(ids));
    for (std::size_t k = 0; k < ids.size(); ++k)
    {
        const ParamID id = ids[k];
        EXPECT_TRUE(Eventually([&] { return std::abs(EngineValue(id) - expected[k].value) < 1e-5; }))
            << k << ": the engine holds " << RunOnMessageThread([&] { return EngineValue(id); });
    }
    EXPECT_EQ(RunOnMessageThread([&] {
                  auto* name = Find<Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent>("Toolbar_Preset_Preset");
                  return name != nullptr ? name->GetText() : std::string("no name button");
              }),
              "Glass Pad")
        << "the toolbar names the loaded preset";
}

TEST_F(EditorPresetBrowserTest, SaveAsWritesANewPresetThatTheListShows)
{
    // The settings menu answers with its "Save Preset As..." entry, whose action runs as the
    // toolkit's menu would run it.
    MenuRunner::SetRunner([](juce::PopupMenu menu, const juce::PopupMenu::Options&, MenuRunner::Done done) {
        for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
            if (it.getItem().text == "Save Preset As..." && it.getItem().isEnabled)
            {
                const juce::PopupMenu::Item item = it.getItem();
                if (item.action)
                    item.action();
                return done(item.itemID);
            }
        done(0);
    });
    ASSERT_TRUE(Click("Toolbar_Settings_Button"));
    ASSERT_TRUE(Eventually([&] {
        juce::Component* popup = Find("PresetSavePopup");
        return popup != nullptr && popup->isVisible();
    })) << "the save popup opens";
    RunOnMessageThread([&] {
        for (const char* title : { "Save Preset Name Editor", "Save Author Name Editor" })
            if (auto* box = Find<TextBox>(title))
                box->SetText("");
    });
    ASSERT_TRUE(Type("Save Preset Name Editor", "Night Keys"));
    ASSERT_TRUE(Type("Save Author Name Editor", "Test Player")) << "a save names its author";
    ASSERT_TRUE(Click("Save Buttons Ok"));
    EXPECT_TRUE(Eventually([&] {
        juce::Component* popup = Find("PresetSavePopup");
        return popup != nullptr && !popup->isVisible();
    })) << "the popup closes on a save";

    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    EXPECT_TRUE(Eventually([&] { return RowsHold("Night Keys"); })) << "the saved preset is listed";
    ASSERT_TRUE(Type("searchbar", "night"));
    EXPECT_TRUE(Eventually([&] { return Rows() == std::vector<std::string> { "Night Keys" }; }))
        << "and found by its name";
}

} // namespace
