#pragma once

// The live playlist panel built from GUI XML over the browser's own playlist controller, whose
// preset manager records every preset the panel has loaded.

#include "tests/jucecorvelllib/UserPresets/PlaylistControllerFixture.h"

#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/support/RunMessages.h"

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistLiveComponent.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistLivePanel.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** The builder over a chosen preset manager. */
class LiveBuilder : public ModelBuilder<DeclarativeUI::BasicUIBuilder>
{
public:
    LiveBuilder(SmartComponent* root, TestParameterModel& model, IPresetManager* presets)
        : ModelBuilder(root, model), mPresets(presets)
    {
    }
    IPresetManager* GetPresetManager() override { return mPresets; }

private:
    IPresetManager* mPresets;
};

/** The item style of both columns in the tests: on-state green, hover blue. */
inline const std::string kItemStyle = R"(item-bg-color-active="ff00c000" item-hover-color="ff0000c0" )";

/** The whole live view: the song column (item-height 30, 150 x 60 viewport, fill ff202020) and
    the preset column (item-height 20, 150 x 20 viewport, fill ff303030); `panel` and `column`
    are their item attributes. */
inline std::string LiveXml(const std::string& panel = kItemStyle, const std::string& column = kItemStyle)
{
    return R"(<zoomablecomponent title="Playlist Live Viewport" x="0" y="0" w="150" h="60" attached_comp="Live Panel">)"
           R"(<liveplaylistpanel title="Live Panel" x="0" y="0" w="150" h="60" item-height="30" bg-color="ff202020" )"
           + panel + R"(/></zoomablecomponent>)"
           R"(<zoomablecomponent title="Playlist Content Viewport" x="150" y="0" w="150" h="20" )"
           R"(attached_comp="Live Playlist Component">)"
           R"(<liveplaylistcomponent title="Live Playlist Component" x="0" y="0" w="150" h="20" item-height="20" )"
           R"(bg-color="ff303030" )"
           + column + R"(/></zoomablecomponent>)"
           R"(<button title="Stage Choose Playlist Menu Button" x="300" y="0" w="50" h="20"/>)";
}

class LivePlaylistTest : public PlaylistControllerTest
{
protected:
    void SetUp() override
    {
        PlaylistControllerTest::SetUp();
        // The panel reaches the controller through the preset manager, as in the product.
        mBrowser = mController.get();
        mManager.SetPresetBrowserController(std::move(mController));
    }

    void TearDown() override
    {
        mLiveRoot.DeleteAllChildren();
        mLiveRoot.removeAllChildren();
        mBuilder.reset();
    }

    PlaylistController& Live()
    {
        auto* playlists = dynamic_cast<PlaylistController*>(mBrowser->GetPlaylistController());
        EXPECT_NE(playlists, nullptr);
        return *playlists;
    }

    /** Builds the components over `manager` (the test's own by default); the error text. */
    std::string Build(const std::string& components, IPresetManager* manager = nullptr)
    {
        mLiveRoot.DeleteAllChildren();
        mLiveRoot.removeAllChildren();
        mBuilder = std::make_unique<LiveBuilder>(&mLiveRoot, mModel, manager != nullptr ? manager : &mManager);
        const fs::path path = mXmlFolder / ("view" + std::to_string(++mViews) + ".xml");
        fs::create_directories(path.parent_path());
        std::ofstream(path) << (R"(<rootnode><components x="0" y="0" w="400" h="300">)" + components
                                + "</components></rootnode>");
        return DeclarativeUI::TryBuildUI(*mBuilder, path.string()).mError;
    }

    /** The whole view built, then "Live" made and opened. */
    void BuildLive(const std::string& panel = kItemStyle, const std::string& column = kItemStyle)
    {
        ASSERT_EQ(Build(LiveXml(panel, column)), "");
        MakeLive(Live());
    }

    PlaylistLivePanel& Panel() { return *Find<PlaylistLivePanel>("Live Panel"); }
    PlaylistLiveComponent& Column() { return *Find<PlaylistLiveComponent>("Live Playlist Component"); }
    ZoomableComponent& SongViewport() { return *Find<ZoomableComponent>("Playlist Live Viewport"); }
    ZoomableComponent& PresetViewport() { return *Find<ZoomableComponent>("Playlist Content Viewport"); }

    template <typename T>
    T* Find(const std::string& name)
    {
        auto* found = dynamic_cast<T*>(mLiveRoot.FindChildComponent(name, true));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    /** Names of the presets the preset manager was asked to load, taken. */
    std::vector<std::string> TakeLoads()
    {
        std::vector<std::string> names;
        for (const PresetLoadRequest& request : mManager.requests)
            names.push_back(fs::path(request.mPath).filename().string());
        mManager.requests.clear();
        return names;
    }

    std::vector<std::string> SongTexts()
    {
        std::vector<std::string> texts;
        for (const auto& item : Panel().GetSongItems())
            texts.push_back(item->GetInactiveText() + (item->GetToggleState() ? " *" : ""));
        return texts;
    }

    std::vector<std::string> PresetTexts()
    {
        std::vector<std::string> texts;
        for (const auto& button : Column().GetPresetButtons())
            texts.push_back(button->GetInactiveText() + (button->GetToggleState() ? " *" : ""));
        return texts;
    }

    /** A left click in the middle of `component`. */
    static void Click(juce::Component& component)
    {
        const juce::Point<float> centre(component.getWidth() / 2.0f, component.getHeight() / 2.0f);
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto event = [&] {
            return juce::MouseEvent(source, centre, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                    juce::MouseInputSource::defaultTiltY, &component, &component,
                                    juce::Time::getCurrentTime(), centre, juce::Time::getCurrentTime(), 1, false);
        };
        component.mouseDown(event());
        component.mouseUp(event());
    }

    static void RunPosted() { RunMessagesFor(30); }

    juce::ScopedJuceInitialiser_GUI mJuce;
    PresetBrowserController* mBrowser = nullptr;
    fs::path mXmlFolder = MakeTempFolder("live-playlist-views");
    int mViews = 0;
    TestParameterModel mModel;
    DeclarativeUI::ViewComp mLiveRoot {"View"};
    std::unique_ptr<LiveBuilder> mBuilder;
};

} // namespace KeystrandTest
