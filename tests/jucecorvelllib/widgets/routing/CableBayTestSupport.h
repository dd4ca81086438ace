#pragma once

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/actions/PresetActionsTestSupport.h"
#include "tests/jucecorvelllib/widgets/FeatureViewSupport.h"

#include "jucecorvelllib/src/widgets/routing/CableManager.h"

#include <string>

namespace KeystrandTest
{

/** The recording history that also counts the transactions opened and closed. */
class CountingUndoSystem : public RecordingUndoSystem
{
public:
    void BeginTransaction(const std::string& name, bool reverseUndoOrder) override
    {
        ++mBegins;
        RecordingUndoSystem::BeginTransaction(name, reverseUndoOrder);
    }
    void EndTransaction(bool allowMerge) override
    {
        ++mEnds;
        RecordingUndoSystem::EndTransaction(allowMerge);
    }

    int mBegins = 0;
    int mEnds = 0;
};

/** The feature builder reaching a preset manager with a counting history. */
class CableBayBuilder : public ActionsBuilder
{
public:
    using ActionsBuilder::ActionsBuilder;
    Corvell::JuceCorvellLib::IPresetManager* GetPresetManager() override { return mPresets; }

    UndoPresetManager* mPresets = nullptr;
};

/** Views over routing parameters 1 to 3 (items "None", "Osc1", "Osc2", "Osc3", "Lfo") and
    the continuous parameter 9, built in a visible 400 x 300 root; the history outlives the
    view's components. */
class CableBayView
{
public:
    CableBayView()
    {
        mRoot.setSize(400, 300);
        mRoot.setVisible(true);
        for (std::int32_t id : {1, 2, 3})
        {
            mModel.mParameters[id].mName = "Route" + std::to_string(id);
            mModel.mParameters[id].mItems = {"None", "Osc1", "Osc2", "Osc3", "Lfo"};
        }
        mModel.mParameters[9].mName = "Level";
        mPresets.mUndo = &mUndo;
        mBuilder.mPresets = &mPresets;
    }

    /** `components` inside the components section, after the `styles`. */
    ViewBuildResult Build(const std::string& components, const std::string& styles = {})
    {
        const auto path = mFolder / "view.xml";
        WriteFile(path, "<rootnode><predefined-styles>" + styles + "</predefined-styles><components>" + components
                            + "</components></rootnode>");
        ViewBuildResult built = TryBuildUI(mBuilder, path.string());
        mModel.mEvents.clear();
        return built;
    }

    template <typename T>
    T& Find(const std::string& title)
    {
        return FindBuilt<T>(mBuilder, title);
    }
    SmartComponent& Component(const std::string& title) { return Find<SmartComponent>(title); }

    /** The routing value index of parameter `id`. */
    int IndexOf(std::int32_t id) { return static_cast<int>(mModel.mParameters[id].mValue * 4.0f + 0.5f); }
    void SetIndex(std::int32_t id, int index) { mModel.HostChange(id, static_cast<float>(index) / 4.0f); }

    std::vector<std::string> TakeEvents() { return std::exchange(mModel.mEvents, {}); }

    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("cables");
    FeatureParameterModel mModel;
    CountingUndoSystem mUndo;
    UndoPresetManager mPresets;
    Corvell::JuceCorvellLib::DeclarativeUI::ViewComp mRoot {"View"};
    CableBayBuilder mBuilder {&mRoot, mModel};
};

/** A mouse event on `component` at its point (x, y), with the buttons and keys of `mods`. */
inline juce::MouseEvent MouseOn(juce::Component& component, juce::Point<int> at,
                                juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const juce::Point<float> position = at.toFloat();
    return juce::MouseEvent(source, position, mods, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component,
                            &component, juce::Time(), position, juce::Time(), 1, false);
}

} // namespace KeystrandTest
