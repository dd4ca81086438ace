/*
 * Groundwork for tests that build preset views from XML. The fixture moves the controller set up
 * by its base into the manager and keeps a plain pointer to it. BuildView then wraps the given
 * components in a document, writes that to a temporary folder and runs it through
 * PresetViewsBuilder, which answers with whichever manager the test passed in. Built and the popup
 * helpers look components up by title, so they need a BuildView first. Click and RunPosted stand
 * in for the mouse and the message loop.
 */
#pragma once

// The populated presets root with its browser controller handed to the preset manager, so that
// views built from XML find it, and the shared popups those views use.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/UserPresets/UserPresetsFixture.h"
#include "tests/jucecorvelllib/dialogs/TextInputPopupXml.h"
#include "tests/support/RunMessages.h"

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/dialogs/TextInputPopup.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetDragSource.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <boost/signals2.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace KeystrandTest
{

// BuildView places this ahead of the components under test, and Messages() finds it by its title,
// so that title has to stay as it is.
inline const std::string kViewsMessagePopupXml = R"(<message-popup title="MessagePopup" x="0" y="0" w="300" h="200" hide="1">
      <label title="MessagePopup Title" x="0" y="10" w="300" h="30"/>
      <label title="MessagePopup Message" x="20" y="50" w="260" h="80"/>
      <button title="MessagePopup Buttons 1" x="20" y="150" w="80" h="30"/>
      <button title="MessagePopup Buttons 2" x="110" y="150" w="80" h="30"/>
      <button title="MessagePopup Buttons 3" x="200" y="150" w="80" h="30"/>
    </message-popup>)";

/** The builder over the fixture's preset manager. */
class PresetViewsBuilder : public ModelBuilder<DeclarativeUI::BasicUIBuilder>
{
public:
    // The manager is borrowed, not owned, so it has to outlive the builder.
    PresetViewsBuilder(SmartComponent* root, TestParameterModel& model, IPresetManager* presets)
        : ModelBuilder(root, model), mPresets(presets)
    {
    }
    // Answers with the manager from the constructor, which lets a test pass one without a browser
    // and watch the build fail.
    IPresetManager* GetPresetManager() override { return mPresets; }

private:
    IPresetManager* mPresets;
};

/** A component presets are dragged from, with the presets it hands over. */
class TestPresetDragSource : public juce::Component, public IPresetDragSource
{
public:
    std::string GetDraggedPresetPath() const override { return {}; }
    std::vector<PresetData> GetDraggedPresets() const override
    {
        // Counted so that a test can tell whether the presets came from here or from a list
        // prepared beforehand; the count is mutable because this method is const.
        ++asked;
        return presets;
    }
    int GetDraggedPresetCount() const override { return static_cast<int>(presets.size()); }

    std::vector<PresetData> presets;
    mutable int asked = 0;
};

class PresetViewsTest : public UserPresetsTest
{
protected:
    void SetUp() override
    {
        // The base goes first because it provides mController. The pointer must be read before the
        // move, which leaves mController without the controller.
        UserPresetsTest::SetUp();
        mBrowser = mController.get();
        mManager.SetPresetBrowserController(std::move(mController));
    }
    void TearDown() override
    {
        // The builder goes while the root it was given still exists. removeAllChildren then
        // detaches what is left without deleting it.
        mBuilder.reset();
        mRoot.removeAllChildren();
    }

    PresetBrowserController& Browser() { return *mBrowser; }
    // The base's helpers reach the controller it no longer holds: these hide them.
    PresetBrowserModel& Model() { return *mBrowser->GetModel(); }
    Database& Db() { return Model().GetDatabase(); }
    int Count(const std::string& sql, const DatabaseValues& values = {}) { return Db().QueryInt(sql, values); }
    // Index of the first result with this name, or -1 when there is none.
    std::int32_t RowOf(const std::string& name)
    {
        for (std::size_t i = 0; i < Model().results.size(); ++i)
            if (Model().results[i].mName == name)
                return static_cast<std::int32_t>(i);
        return -1;
    }

    /** Builds the components (after the shared popups) into the root; the error text. */
    std::string BuildView(const std::string& components, IPresetManager* presets)
    {
        // A test may build more than once: each build starts from an empty root and a new builder,
        // so fetch components again instead of keeping references from an earlier build.
        mBuilder.reset();
        mRoot.removeAllChildren();
        mBuilder = std::make_unique<PresetViewsBuilder>(&mRoot, mModel, presets);
        const auto path = mFolder / "view.xml";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before TryBuildUI reads it.
        std::ofstream(path) << (R"(<rootnode><components x="0" y="0" w="400" h="300">)" + kViewsMessagePopupXml
                                + kTextInputPopupXml + components + "</components></rootnode>");
        return DeclarativeUI::TryBuildUI(*mBuilder, path.string()).mError;
    }

    // Needs an earlier BuildView, as mBuilder is null until then.
    template <typename T>
    T& Built(const std::string& title)
    {
        return FindBuilt<T>(*mBuilder, title);
    }
    TextInputPopup& NamePopup() { return Built<TextInputPopup>("TextInputPopup"); }
    MessagePopup& Messages() { return Built<MessagePopup>("MessagePopup"); }

    /** Presets read from the user bank "Mine". */
    PresetData MinePreset(int i) const
    {
        PresetData preset;
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value: a failed
        // read fails the test, yet the preset is still returned.
        EXPECT_TRUE(PresetData::ReadPresetFile(PresetPath("Mine", "U Mine " + std::to_string(i), false).string(),
                                               preset, 0));
        return preset;
    }

    /** A left click released where it went down, or at the end of a drag. */
    static juce::MouseEvent Click(juce::Component& component, bool right = false, bool dragged = false)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const juce::ModifierKeys mods(right ? juce::ModifierKeys::rightButtonModifier
                                            : juce::ModifierKeys::leftButtonModifier);
        // Down and current position are both (2, 2), so the last argument alone marks the event as
        // the end of a drag.
        return juce::MouseEvent(source, {2.0f, 2.0f}, mods, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                                juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component,
                                &component, juce::Time(), {2.0f, 2.0f}, juce::Time(), 1, dragged);
    }

    static void RunPosted()
    {
        // Several rounds leave room for messages that are posted while earlier ones are handled.
        for (int i = 0; i < 3; ++i)
            RunMessagesFor(5);
    }

    // Declared ahead of the components, so JUCE is up before they are made and shuts down after
    // they are gone.
    juce::ScopedJuceInitialiser_GUI mJuce;
    fs::path mFolder = MakeTempFolder("preset-views");
    // Set in SetUp and not owned: the manager holds the controller from then on.
    PresetBrowserController* mBrowser = nullptr;
    TestParameterModel mModel;
    DeclarativeUI::ViewComp mRoot {"View"};
    std::unique_ptr<PresetViewsBuilder> mBuilder;
};

} // namespace KeystrandTest
