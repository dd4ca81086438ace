/*
 * Drives a whole multi-loader the way a view does: preset files go into a temporary database, an
 * XML view is written to disk and built, and the tests click the built components or call their
 * slots. A load ends in the parameter wrapper, which logs the voice it was applied to, while names
 * are read from both the manager's edited preset and the loaders' texts. The fixture owns the
 * history and the view, but the manager owns the wrapper, so teardown has to detach them in order.
 * The edited preset, the manager's wrapper and the undo history must be in place before a view is
 * built.
 */
#pragma once

// A multi-loader built from its tag over the real menu database: four voices of the product's
// instrument whose records are the edited preset's children, a parameter wrapper with one
// level per voice, the save and message popups, and the product's undo history.

#include "tests/jucecorvelllib/widgets/presetbrowser/menus/PresetMenuFixture.h"
#include "tests/jucecorvelllib/widgets/presetbrowser/popups/PopupsTestSupport.h"

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/presetbrowser/menus/PresetLoaderComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/menus/PresetMultiLoaderComponent.h"
#include "wrapperlib/src/Undo/UndoSystem.h"

#include <array>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace KeystrandTest
{

using Corvell::JuceCorvellLib::Button;
using Corvell::JuceCorvellLib::MultiLoaderVoice;
using Corvell::JuceCorvellLib::PresetLoaderComponent;
using Corvell::JuceCorvellLib::PresetMultiLoaderComponent;
using Corvell::JuceCorvellLib::PresetSavePopup;

/** One level parameter per voice: id 100 + voice, child attribute = voice. Applying a preset
    without the parameter sets the default. */
class VoiceLevelsWrapper : public Corvell::JuceCorvellLib::IPresetParamWrapper
{
public:
    // Differs from the 0.8 the levels start with, so a voice that fell back to the default can be
    // told from an untouched one.
    static constexpr float kDefault = 0.25f;
    static constexpr std::uint32_t kFirstId = 100;

    // With 0.8 everywhere, a test can check that the neighbours of a loaded voice kept their
    // level.
    explicit VoiceLevelsWrapper(IPresetManager* manager) : IPresetParamWrapper(manager) { levels.fill(0.8f); }

    // The voice is logged whether or not the preset holds its level. The menu fixture's files
    // store only "Volume", so applying one of them leaves 0.25 and still adds an entry to
    // `applied`.
    void ApplyParameter(const PresetData& preset, std::uint32_t id, std::int32_t) override
    {
        const auto found = preset.mParameters.find(GetParamName(id));
        // at() bounds the id: 100 to 103 map to 0 to 3, and anything else throws, because an id
        // below 100 wraps round to a huge unsigned index.
        levels.at(id - kFirstId) = found != preset.mParameters.end() ? found->second : kDefault;
        applied.push_back(static_cast<int>(id - kFirstId));
        // A parameter write as the product's history records it.
        if (history != nullptr)
            history->AddLambdaChange([] { return true; }, [] { return true; }, GetParamName(id));
    }
    // Writes under the same name ApplyParameter looks up, so a stored level reads back: id 103 is
    // kept as "Level 3".
    void StoreParameter(PresetData& preset, std::uint32_t id, std::int32_t) override
    {
        preset.mParameters[GetParamName(id)] = levels.at(id - kFirstId);
    }
    std::string GetParamDisplayName(std::uint32_t id) override { return GetParamName(id); }
    std::string GetParamName(std::uint32_t id) override { return "Level " + std::to_string(id - kFirstId); }
    std::int32_t GetParamIntAttribute(std::uint32_t id) override { return static_cast<std::int32_t>(id - kFirstId); }
    // Both arguments are ignored, so the caller gets the ids of all four voices and can tell them
    // apart by GetParamIntAttribute.
    ParamIds GetParamIds(std::int32_t, std::int32_t) override { return { 100, 101, 102, 103 }; }
    std::string GetInstrumentVersion(std::uint32_t) override { return "1.0"; }

    std::array<float, 4> levels {};
    // Voice indices in the order of the calls. It keeps growing, so tests clear it before the step
    // they want to measure.
    std::vector<int> applied;
    // Not owned, and null unless a test wants the parameter writes to land in the undo history as
    // well.
    Corvell::JuceCorvellLib::IUndoSystem* history = nullptr;
};

/** The test builder with the instance's preset manager, building for `part`. */
class MultiLoaderBuilder : public Corvell::JuceCorvellLib::DeclarativeUI::BasicUIBuilder
{
public:
    MultiLoaderBuilder(SmartComponent* root, IPresetManager* manager, std::int32_t part)
        : BasicUIBuilder(root, part), mManager(manager)
    {
    }
    IPresetManager* GetPresetManager() override { return mManager; }

private:
    // Not owned. The manager belongs to the base fixture and therefore outlives the builder.
    IPresetManager* mManager;
};

/** Which optional children each voice gets. */
struct VoiceControls
{
    bool group = true;
    bool single = true;
    bool steps = true;
    bool save = true;
    bool reset = true;
};

/** The element with `count` voices and `attributes`. */
inline std::string MultiLoaderXml(int count, const std::string& attributes = "", VoiceControls controls = {})
{
    // `attributes` goes into the opening tag as it stands, so it must be well-formed XML. A count
    // of 0 gives an element without children.
    std::string xml = "<presetmultiloader title=\"Voices\" x=\"0\" y=\"0\" w=\"400\" h=\"200\" nb-child=\""
                      + std::to_string(count) + "\" " + attributes + ">";
    // Titles count voices from 1, while Voice() and the signals count from 0: voice index 2 has
    // the controls ending in "3".
    for (int n = 1; n <= count; ++n)
    {
        const std::string number = std::to_string(n);
        const std::string y = std::to_string(30 * (n - 1));
        // Appends to `xml` at once, so the order of the calls is the order of the elements. It
        // reads this round's `number` and `y`: for the third voice the save button becomes
        // "PresetMultiLoader_Button_save3" at y 60.
        const auto button = [&](const std::string& name, int x) {
            xml += "<button title=\"" + name + number + "\" x=\"" + std::to_string(x) + "\" y=\"" + y
                   + "\" w=\"30\" h=\"20\"/>";
        };
        xml += "<presetloader title=\"PresetMultiLoader_Preset_Single" + number + "\" x=\"0\" y=\"" + y
               + "\" w=\"100\" h=\"20\" mode=\"single\"/>";
        if (controls.group)
            button("PresetMultiLoader_SC_Group", 110);
        if (controls.single)
            button("PresetMultiLoader_Button_Single", 150);
        if (controls.steps)
        {
            button("PresetMultiLoader_Button_previous", 190);
            button("PresetMultiLoader_Button_next", 230);
        }
        if (controls.save)
            button("PresetMultiLoader_Button_save", 270);
        if (controls.reset)
            button("PresetMultiLoader_Button_reset", 310);
    }
    return xml + "</presetmultiloader>";
}

class MultiLoaderTest : public PresetMenuTest
{
protected:
    void SetUp() override
    {
        PresetMenuTest::SetUp();
        // Has to come before the controller starts, because that is when the preset files are
        // listed. "Init" is the preset the reset test names in reset-preset-name.
        WriteMenuPresets({ { 82, "Factory", "Init", true, "Keys", "", false, {} } });
        // A fatal assertion in the helper leaves only the helper; the wrapper macro ends SetUp
        // too, before mBrowser is used unset.
        ASSERT_NO_FATAL_FAILURE(StartMenuController());
        auto wrapper = std::make_unique<VoiceLevelsWrapper>(&mManager);
        // The plain pointer is taken before the move hands ownership to the manager.
        mWrapper = wrapper.get();
        mManager.SetPresetParamWrapper(std::move(wrapper));
        mManager.undo = &mHistory;
        // A new history refuses changes for its first seconds.
        mNow += 10000000000;
        // The starting point of most tests: the two Alphas share a group, so the displays read
        // "1123".
        EditVoices({ "Alpha", "Alpha", "beta", "Echo" });
    }
    void TearDown() override
    {
        // The components go while the manager still exists, since they take themselves off its
        // listener list when they are destroyed.
        mBuilder.reset();
        mRoot.DeleteAllChildren();
        // The history is a member of this class and dies before the base's manager, which must not
        // keep pointing at it.
        mManager.undo = nullptr;
    }

    /** A record of the menu database by name. */
    static PresetDataId Record(const std::string& name)
    {
        // Only the three user presets are in "Mine"; an unlisted name becomes a factory record of
        // "Grand", with or without a file behind it.
        const bool mine = name == "Delta" || name == "Echo" || name == "Foxtrot";
        PresetDataId id(name == "Gamma" ? "Shared" : mine ? "Mine" : "Grand", name, "Keys", "Tester");
        // Key, variation and factory flag repeat what WriteMenuPresets stored for the file of that
        // name.
        id.mInstrumentKey = 82;
        id.mVariationIndex = 0;
        id.mIsFactory = !mine;
        return id;
    }

    /** The edited preset: a multi of the product's instrument, one child per name. */
    void EditVoices(const std::vector<std::string>& names, std::int32_t mode = eMode_Multi)
    {
        // Changes only the manager's preset. Tests that keep an already built loader follow with
        // OnPresetLoaded to refresh it.
        PresetData edited(PresetDataId("Grand", "Edited", "Keys"));
        edited.mId.mInstrumentKey = 82;
        edited.mId.mMode = mode;
        for (const std::string& name : names)
            edited.mChildren.push_back(Record(name));
        mManager.SetEditedPresetData(edited, 82);
    }

    /** Builds the components in a fresh view; the error text when the build failed. */
    std::string Build(const std::string& components, std::int32_t part = 0)
    {
        mBuilder.reset();
        mRoot.DeleteAllChildren();
        mBuilder = std::make_unique<MultiLoaderBuilder>(&mRoot, &mManager, part);
        const auto path = mFolder / "view.xml";
        // The stream is a temporary: it closes at the end of this statement, so the whole file is
        // on disk before the builder reads it.
        std::ofstream(path) << (R"(<rootnode><components x="0" y="0" w="800" h="600">)" + components
                                + "</components></rootnode>");
        return Corvell::JuceCorvellLib::DeclarativeUI::TryBuildUI(*mBuilder, path.string()).mError;
    }
    /** The multi-loader with the popups. */
    std::string BuildLoader(int count = 4, const std::string& attributes = "", VoiceControls controls = {})
    {
        // The save popup is mandatory and the message popup is needed by the reset buttons, so
        // with both any choice of controls builds.
        return Build(MultiLoaderXml(count, attributes, controls) + SavePopupXml() + MessagePopupXml());
    }

    // The reference belongs to the current build; another Build() destroys the component behind
    // it.
    PresetMultiLoaderComponent& Loader() { return FindBuilt<PresetMultiLoaderComponent>(*mBuilder, "Voices"); }
    const MultiLoaderVoice& Voice(int index) { return Loader().GetVoices().at(static_cast<std::size_t>(index)); }
    /** Group numbers as the group displays show them, one character per voice. */
    std::string ShownGroups()
    {
        // The default voices give "1123"; a voice without a group display adds "-", so the
        // positions still match the voices.
        std::string shown;
        for (const MultiLoaderVoice& voice : Loader().GetVoices())
            shown += voice.mGroupComponent != nullptr ? voice.mGroupComponent->GetText() : "-";
        return shown;
    }
    // The names in the edited preset, to be compared with what LoaderTexts shows on screen.
    std::vector<std::string> ChildNames()
    {
        std::vector<std::string> names;
        for (const PresetDataId& child : mManager.GetEditedPreset().mChildren)
            names.push_back(child.mName);
        return names;
    }
    std::vector<std::string> LoaderTexts()
    {
        std::vector<std::string> texts;
        for (const MultiLoaderVoice& voice : Loader().GetVoices())
            texts.push_back(voice.mLoader->GetText());
        return texts;
    }
    // Press and release, as the buttons need. The loaders react to the press alone, so they are
    // sent only mouseDown.
    static void Click(SmartComponent& component)
    {
        const juce::MouseEvent event = MouseAt(component, 5, 5);
        component.mouseDown(event);
        component.mouseUp(event);
    }
    template <typename Sig, typename... Args>
    void CallSlot(const std::string& name, Args&&... args)
    {
        // `Sig` must be exactly the signature the slot was registered with, as any_cast throws for
        // a different function type.
        RegistryEntry entry;
        ASSERT_TRUE(Loader().GetSlot(name, entry)) << name;
        boost::any_cast<std::function<Sig>>(entry.value)(std::forward<Args>(args)...);
    }

    // First of this class's members, hence destroyed last, after the components that need JUCE
    // running.
    juce::ScopedJuceInitialiser_GUI mJuce;
    // A second between changes: nothing merges.
    std::int64_t mNow = 0;
    // Each reading of the clock moves it on by one second. mNow is declared above so that it has
    // its value before the history can ask for the time.
    Corvell::WrapperLib::UndoSystem mHistory { [this] { return mNow += 1000000000; },
                                               [](std::function<void()>) { return false; } };
    VoiceLevelsWrapper* mWrapper = nullptr;
    fs::path mFolder = MakeTempFolder("multi-loader");
    // Hides the base fixture's mRoot, the path of the data root. The base methods, such as
    // WriteMenuPresets, still use that path.
    ViewComp mRoot { "View" };
    std::unique_ptr<MultiLoaderBuilder> mBuilder;
};

} // namespace KeystrandTest
