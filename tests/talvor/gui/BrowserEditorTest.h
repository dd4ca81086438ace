#pragma once

// A fixture base for tests of the editor's preset browser over the shipped factory presets,
// with the engine playing: finds the browser's parts by title, clicks them, reads and clicks
// the result rows, and checks that the engine holds a preset's values.

#include "tests/talvor/controller/Eventually.h"
#include "tests/talvor/gui/EditorMouse.h"
#include "tests/talvor/gui/MenuAnswers.h"
#include "tests/talvor/gui/ProcessingEditorTest.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/PresetBrowser/DefaultTags.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/UserPresets/IPlaylistController.h"
#include "jucecorvelllib/src/UserPresets/views/TagsListComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultList.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"
#include "wrapperlib/src/Preset/PresetManager.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace KeystrandTest
{

/** One parameter of a preset file and the value it holds. */
struct PresetValue
{
    const char16_t* name;
    double value;
};

class BrowserEditorTest : public ProcessingEditorTest
{
protected:

    void TearDown() override
    {
        Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner::SetRunner(nullptr);
        ForgetUserPresets();
        ProcessingEditorTest::TearDown();
    }

    /** Ticks `browser` until its database is ready: an instance opened beside this one first
        builds or joins the data root's database. */
    static bool DatabaseReady(Corvell::JuceCorvellLib::PresetBrowserController& browser)
    {
        return Eventually([&] {
            return RunOnMessageThread([&] {
                browser.timerCallback(0);
                return !browser.IsWaitingForDatabaseUpdate();
            });
        });
    }

    /** Deletes, as the browser does, every user preset and playlist saved into the data root, and
        every like and tag given: the data root is the test program's, so the next test of the
        program meets the browser a new user does. */
    void ForgetUserPresets()
    {
        if (mController == nullptr)
            return;
        // A copy or a save still on its way into the database would bring its row back after
        // the file is gone, into the next test of the program.
        Eventually([&] {
            return RunOnMessageThread([&] {
                auto* browser = mController->GetOwnPresetManager()->FindPresetBrowserController();
                return browser == nullptr
                       || (!browser->IsPopulating() && !browser->IsWaitingForDatabaseUpdate()
                           && !browser->IsDatabaseTaskRunning());
            });
        });
        RunOnMessageThread([&] {
            auto* browser = mController->GetOwnPresetManager()->FindPresetBrowserController();
            if (browser == nullptr || browser->GetModel() == nullptr)
                return true;
            // "<presets>/<instrument>/User/<bank>/<name>"
            const std::filesystem::path root(mController->GetOwnPresetManager()->GetPresetFolder());
            std::vector<std::string> saved;
            std::error_code error;
            for (auto it = std::filesystem::recursive_directory_iterator(root, error);
                 !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            {
                const std::filesystem::path relative = it->path().lexically_relative(root);
                auto part = relative.begin();
                if (it->is_regular_file() && part != relative.end() && ++part != relative.end() && *part == "User")
                    saved.push_back(it->path().string());
            }
            // The shipped presets' likes, and every preset's tags, go too.
            std::vector<std::string> tagged = saved;
            const std::filesystem::path bundled = browser->GetModel()->GetBundledPresetsRoot();
            for (auto it = std::filesystem::recursive_directory_iterator(bundled, error);
                 !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
                if (it->is_regular_file())
                {
                    browser->SetFavorite(browser->GetModel()->GetPresetKeyFromPath(it->path().string()), false, false,
                                         -1, true);
                    tagged.push_back(it->path().string());
                }
            for (const Corvell::JuceCorvellLib::DefaultTag& tag : Corvell::JuceCorvellLib::kDefaultTags)
            {
                Corvell::JuceCorvellLib::TagEntry entry;
                entry.name = tag.name;
                browser->GetTagsModel().RemovePresetsFromTag(entry, tagged);
            }
            for (const std::string& path : saved)
                browser->DeletePreset(browser->GetModel()->GetPresetKeyFromPath(path), path);
            // The playlists go too.
            if (auto* playlists = browser->GetPlaylistController())
                for (const auto& playlist : playlists->GetPlaylists())
                    playlists->DeletePlaylist(playlist.name);
            return true;
        });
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

    bool Shown(const char* title)
    {
        return RunOnMessageThread([&] {
            juce::Component* component = Find(title);
            return component != nullptr && component->isVisible();
        });
    }

    bool BrowserShown() { return Shown("Preset Browser"); }

    /** The title and the message the shared message popup shows; empty without the popup. */
    std::pair<std::string, std::string> MessagePopupTexts()
    {
        return RunOnMessageThread([&] {
            auto* popup = dynamic_cast<Corvell::JuceCorvellLib::IMessagePopup*>(Find("MessagePopup"));
            if (popup == nullptr || popup->mTitle == nullptr || popup->mMessage == nullptr)
                return std::pair<std::string, std::string>();
            return std::pair(popup->mTitle->GetText(), popup->mMessage->GetText());
        });
    }

    /** The shared popup's message once it shows; empty when it stays closed. */
    std::string PopupMessage()
    {
        Eventually([&] { return Shown("MessagePopup"); });
        return Shown("MessagePopup") ? MessagePopupTexts().second : std::string();
    }

    /** The loaded preset's identification, as its preset manager holds it. */
    Corvell::JuceCorvellLib::PresetDataId LoadedId()
    {
        return RunOnMessageThread([&] { return mController->GetOwnPresetManager()->GetCurrentPresetState().mPreset.mId; });
    }

    std::string LoadedPreset() { return LoadedId().mName; }

    /** The name the preset toolbar shows. */
    std::string ToolbarPresetName()
    {
        return RunOnMessageThread([&] {
            auto* name = Find<Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent>("Toolbar_Preset_Preset");
            return name != nullptr ? name->GetText() : std::string("no name button");
        });
    }

    /** A click on whatever the editor draws at the middle of `component`, as a user's click
        reaches it; false when nothing is there. Message thread. */
    bool ClickWhereDrawn(const juce::Component& component)
    {
        juce::Component& root = *mController->GetRootViewComponent();
        const juce::Point<int> centre = root.getLocalArea(&component, component.getLocalBounds()).getCentre();
        juce::Component* hit = root.getComponentAt(centre);
        if (hit == nullptr)
            return false;
        const juce::Point<float> at = hit->getLocalPoint(&root, centre).toFloat();
        hit->mouseDown(LeftButtonAt(*hit, at, at));
        hit->mouseUp(LeftButtonAt(*hit, at, at));
        return true;
    }

    /** The tags list's row of `tag`; null when it has none. Message thread. */
    Corvell::JuceCorvellLib::TagDetailComponent* TagRow(const std::string& tag)
    {
        juce::Component* list = Find("Tags List");
        for (int k = 0; list != nullptr && k < list->getNumChildComponents(); ++k)
            if (auto* row = dynamic_cast<Corvell::JuceCorvellLib::TagDetailComponent*>(list->getChildComponent(k));
                row != nullptr && row->isVisible() && row->GetTag().displayName == tag)
                return row;
        return nullptr;
    }

    /** Whether the tags list shows its tags: it is filled once the database is read. */
    bool TagsListed()
    {
        return RunOnMessageThread([&] {
            juce::Component* list = Find("Tags List");
            return list != nullptr && list->getHeight() > 1;
        });
    }

    /** The names the result list shows, top to bottom. */
    std::vector<std::string> Rows()
    {
        return RunOnMessageThread([&] {
            std::vector<std::string> names;
            if (auto* list = Find<Corvell::JuceCorvellLib::PresetsResultList>("PRL Body"))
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

    /** The index of the result row named `name`; -1 when no row has it. */
    int RowIndex(const std::string& name)
    {
        const std::vector<std::string> rows = Rows();
        for (std::size_t k = 0; k < rows.size(); ++k)
            if (rows[k] == name)
                return static_cast<int>(k);
        return -1;
    }

    /** A point on the name of result row `index`, in the list's coordinates, at the editor's
        size: clear of the heart before the name, which a click there toggles instead. */
    juce::Point<float> RowPoint(int index)
    {
        auto* list = Find<Corvell::JuceCorvellLib::PresetsResultList>("PRL Body");
        const int height = list != nullptr ? list->GetRowHeight() : 0;
        const int nameX = list != nullptr && !list->GetColumns().empty() ? list->GetColumns().front().mTextX : 0;
        return { static_cast<float>(nameX + height / 2), static_cast<float>(index * height + height / 2) };
    }

    /** A press and release on result row `index`, on the message thread; false without a list. */
    bool PressRow(int index)
    {
        auto* list = Find<Corvell::JuceCorvellLib::PresetsResultList>("PRL Body");
        if (list == nullptr)
            return false;
        const juce::Point<float> at = RowPoint(index);
        list->mouseDown(LeftButtonAt(*list, at, at));
        list->mouseUp(LeftButtonAt(*list, at, at));
        return true;
    }

    /** A click on the row named `name` of the result list; false when no row has it. */
    bool ClickRow(const std::string& name)
    {
        const int index = RowIndex(name);
        if (index < 0)
            return false;
        const bool clicked = RunOnMessageThread([&] { return PressRow(index); });
        WaitForMessageThread();
        return clicked;
    }

    /** A right-button press and release on result row `index`, which opens its menu. */
    bool RightClickRow(int index)
    {
        return RunOnMessageThread([&] {
            auto* list = Find<Corvell::JuceCorvellLib::PresetsResultList>("PRL Body");
            if (list == nullptr)
                return false;
            const juce::MouseEvent right = RightButtonAt(*list, RowPoint(index));
            list->mouseDown(right);
            list->mouseUp(right);
            return true;
        });
    }

    /** Types `text` over what the enabled text box `box()` holds and validates it with Return,
        as a user edits a field of the info; false when the box takes no typing. */
    bool TypeOverAndReturn(const std::function<Corvell::JuceCorvellLib::TextBox*()>& box, const std::string& text)
    {
        const bool typed = RunOnMessageThread([&] {
            Corvell::JuceCorvellLib::TextBox* found = box();
            if (found == nullptr || !found->isEnabled())
                return false;
            found->SetText("");
            found->GetEditor().insertTextAtCaret(juce::String::fromUTF8(text.c_str()));
            found->GetEditor().keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
            return true;
        });
        WaitForMessageThread();
        return typed;
    }
    bool TypeOverAndReturn(const char* title, const std::string& text)
    {
        return TypeOverAndReturn([&] { return Find<Corvell::JuceCorvellLib::TextBox>(title); }, text);
    }

    /** Types `text` into the text box `title` as keys would. */
    bool Type(const char* title, const std::string& text)
    {
        return RunOnMessageThread([&] {
            auto* box = Find<Corvell::JuceCorvellLib::TextBox>(title);
            if (box == nullptr)
                return false;
            box->GetEditor().insertTextAtCaret(juce::String::fromUTF8(text.c_str()));
            return true;
        });
    }

    Steinberg::Vst::ParamID Param(const char16_t* name)
    {
        const Steinberg::Vst::ParamID id = mInstance->FindParam(name);
        EXPECT_NE(id, static_cast<Steinberg::Vst::ParamID>(-1)) << "no parameter";
        return id;
    }

    /** The host's values handed to the processor in one block, as a host plays them. */
    void Play(const std::vector<Steinberg::Vst::ParamID>& ids)
    {
        Steinberg::Vst::ParameterChanges changes(static_cast<Steinberg::int32>(ids.size()));
        for (Steinberg::Vst::ParamID id : ids)
        {
            Steinberg::int32 queueIndex = 0;
            Steinberg::int32 pointIndex = 0;
            changes.addParameterData(id, queueIndex)->addPoint(0, mInstance->mController->getParamNormalized(id), pointIndex);
        }
        Render(1, &changes);
    }

    /** The host, then (after a block played with the host's values) the engine hold `expected`. */
    void ExpectEngineHolds(const std::vector<PresetValue>& expected, const std::string& what)
    {
        std::vector<Steinberg::Vst::ParamID> ids;
        for (const PresetValue& e : expected)
        {
            const Steinberg::Vst::ParamID id = Param(e.name);
            ids.push_back(id);
            EXPECT_TRUE(Eventually([&] { return std::abs(mInstance->mController->getParamNormalized(id) - e.value) < 1e-5; }))
                << what << ": the host's value of the parameter is " << mInstance->mController->getParamNormalized(id)
                << ", not " << e.value;
        }
        ASSERT_NO_FATAL_FAILURE(Play(ids));
        for (std::size_t k = 0; k < ids.size(); ++k)
        {
            const Steinberg::Vst::ParamID id = ids[k];
            EXPECT_TRUE(Eventually([&] { return std::abs(EngineValue(id) - expected[k].value) < 1e-5; }))
                << what << ", " << k << ": the engine holds " << RunOnMessageThread([&] { return EngineValue(id); })
                << ", not " << expected[k].value;
        }
    }
};

} // namespace KeystrandTest
