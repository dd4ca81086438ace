/*
 * Builds small MIDI views from XML snippets over fake managers, so that a test can look up the
 * resulting components and drive them. MidiView writes the snippet to a file in a temporary
 * folder, runs TryBuildUI on it with a MidiViewBuilder, and Find then returns components by title.
 * The builder gives the components access to the parameter model, MIDI manager and preset manager
 * that MidiView owns, so a test arranges state in those objects. Build has to run before Find,
 * because no builder exists until then.
 */
#pragma once

#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** The configuration manager of a plug-in instance, with the learn mode and target a
    controller would keep; the assignment-changed parameter is 900. */
class TestMidiManager : public Corvell::JuceCorvellLib::IMidiAssignmentManager
{
public:
    static constexpr std::int32_t kChangedParam = 900;

    // Aftertouch and pitch bend are numbered just after the MIDI controllers 0 to 127, which gives
    // the 128 + 2 = 130 entries per channel that CheckControllerLayout accepts.
    bool IsAftertouchController(std::int32_t cc) const noexcept override { return cc == 128; }
    bool IsPitchBendController(std::int32_t cc) const noexcept override { return cc == 129; }
    bool CheckControllerLayout(std::int32_t channels, std::int32_t perChannel) const noexcept override
    {
        return channels == 16 && perChannel == 130;
    }
    bool IsMidiLearnActive() const noexcept override { return mLearn; }
    void SetMidiLearnMode(bool on) override { mLearn = on; }
    std::int32_t GetSelectedParamForMidiLearn() override { return mTarget; }
    void SelectParamForMidiLearn(std::int32_t paramId, bool controller) override
    {
        // Stored before the listeners run, so a listener that calls GetSelectedParamForMidiLearn
        // from its callback already reads the new id.
        mTarget = paramId;
        for (IListener* listener : ListenersCopy())
            listener->OnLearnTargetChanged(paramId, controller);
    }
    std::int32_t GetMidiAssignParamId() const override { return 901; }
    std::int32_t GetMidiAssignmentChangedParamId() const override { return kChangedParam; }
    std::string GetParamName(std::uint32_t paramId) const override { return "P" + std::to_string(paramId); }

    std::size_t ListenerCount() const { return ListenersCopy().size(); }

    /** Every assignment change made with a say on the host, as "param cc ch notify". */
    using IMidiAssignmentManager::SetMIDICCAssigned;
    // Logs the request before forwarding it, so a change that the base class refuses is in the
    // list too. Parameter 7 on controller 74, channel 1, without notification gives "7 74 1
    // quiet". The using declaration keeps the base overloads callable, which this override would
    // otherwise hide.
    bool SetMIDICCAssigned(std::int32_t paramId, std::int32_t cc, std::int32_t ch, bool controller,
                           bool notifyHost) override
    {
        mHostCalls.push_back(std::to_string(paramId) + " " + std::to_string(cc) + " " + std::to_string(ch) + " "
                             + (notifyHost ? "notify" : "quiet"));
        return IMidiAssignmentManager::SetMIDICCAssigned(paramId, cc, ch, controller, notifyHost);
    }
    std::vector<std::string> mHostCalls;

    /** A current configuration that no list holds, as a state text could leave it. */
    void SetUnlistedCurrent(const std::string& name)
    {
        // AddConfig is not called here, which is what keeps the configuration out of the list. The
        // separate current name is set along with the configuration so that the two agree.
        mCurrentConfig = Corvell::JuceCorvellLib::MidiAssignmentConfig();
        mCurrentConfig.SetName(name);
        mCurrentConfigName = name;
    }
    /** Adds a configuration with one assignment per (cc, channel, parameter). */
    void AddStored(const std::string& name, bool factory,
                   const std::vector<std::array<std::int32_t, 3>>& assignments = {})
    {
        Corvell::JuceCorvellLib::MidiAssignmentConfig config;
        config.SetName(name);
        config.factory = factory;
        // The array order is controller, channel, parameter: {74, 1, 7} assigns controller 74 on
        // channel 1 to parameter 7.
        for (const auto& [cc, ch, paramId] : assignments)
            config.AddCCAssignment(cc, ch, paramId, false, false);
        AddConfig({ name, factory }, config, false);
    }
    bool ExportCurrentMIDIConfigOnFile(const std::string& path, const std::string& name) override
    {
        // Returns before the base class is reached, so a simulated failure writes no file.
        if (mFailExports)
            return false;
        return IMidiAssignmentManager::ExportCurrentMIDIConfigOnFile(path, name);
    }

    bool mFailExports = false;
    bool mLearn = true;
    // Stays -1 until SelectParamForMidiLearn is called, so that no target differs from parameter
    // id 0.
    std::int32_t mTarget = -1;
};

/** A preset manager that lists the parameters of instrument slot 0. */
class TestMidiPresets : public Corvell::JuceCorvellLib::IPresetManager
{
public:
    ParamIds GetPartParamIds(std::int32_t part) override { return part == 0 ? mIds : ParamIds {}; }
    ParamIds mIds;
};

/** The basic builder over a test parameter model, the test MIDI manager and presets. */
class MidiViewBuilder : public Corvell::JuceCorvellLib::DeclarativeUI::BasicUIBuilder
{
public:
    // The model and the presets are kept by reference and must outlive the builder.
    MidiViewBuilder(SmartComponent* root, TestParameterModel& model, TestMidiManager& midi, TestMidiPresets& presets,
                    std::int32_t builderIndex = 0)
        : BasicUIBuilder(root, builderIndex, &midi), mModel(model), mPresets(presets)
    {
    }
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent* component,
                                                                    IViewControlled* view) override
    {
        return mModel.CreateParameterController(paramId, component, view);
    }
    Corvell::JuceCorvellLib::IPresetManager* GetPresetManager() override { return &mPresets; }

    TestParameterModel& mModel;
    TestMidiPresets& mPresets;
};

/** Builds shared components and components into a 400 x 300 view. */
class MidiView
{
public:
    MidiView() { mRoot.setSize(400, 300); }
    // Components go before the builder that made them. Both go while the model, the managers and
    // JUCE are still alive, since members are destroyed after this body has run.
    ~MidiView()
    {
        mRoot.DeleteAllChildren();
        mBuilder.reset();
    }

    Corvell::JuceCorvellLib::DeclarativeUI::ViewBuildResult Build(const std::string& shared,
                                                                  const std::string& components)
    {
        mRoot.DeleteAllChildren();
        mBuilder.reset();
        mBuilder = std::make_unique<MidiViewBuilder>(&mRoot, mModel, mMidi, mPresets, mBuilderIndex);
        const auto path = mFolder / "view.xml";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before TryBuildUI opens it.
        std::ofstream(path) << ("<rootnode><sharedcomponents>" + shared
                                + R"(</sharedcomponents><components x="0" y="0" w="400" h="300">)" + components
                                + "</components></rootnode>");
        return Corvell::JuceCorvellLib::DeclarativeUI::TryBuildUI(*mBuilder, path.string());
    }

    // An unknown title and a component of another type both end in the exception, because
    // dynamic_cast yields null for either.
    template <typename T>
    T& Find(const std::string& title)
    {
        auto* found = dynamic_cast<T*>(mBuilder->FindComponent(title));
        if (found == nullptr)
            throw std::runtime_error("no component " + title);
        return *found;
    }

    // Declared first, so JUCE is initialised before mRoot is constructed and shut down after it is
    // destroyed.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("midiview");
    TestParameterModel mModel;
    TestMidiManager mMidi;
    TestMidiPresets mPresets;
    Corvell::JuceCorvellLib::DeclarativeUI::ViewComp mRoot {"View"};
    std::unique_ptr<MidiViewBuilder> mBuilder;
    // Read by Build, so a change takes effect with the next build.
    std::int32_t mBuilderIndex = 0;
};

} // namespace KeystrandTest
