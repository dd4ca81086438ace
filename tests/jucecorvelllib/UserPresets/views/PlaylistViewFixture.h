/*
 * Builds a playlist view from GUI XML and drives it with hand-made mouse events. SetUp points
 * mHost at the inherited controller; BuildLive then makes the playlist, writes the XML into
 * mFolder and lets TryBuildUI fill mRoot through mBuilder, which answers requests for a preset
 * manager with mHost. The lookup helpers search mBuilder by title, so they need a finished build.
 * TearDown takes the components down before the base fixture's own TearDown runs, and a rebuild
 * clears the previous components in the same order.
 */
#pragma once

// A "playlistcomponent" built from GUI XML inside its zoomable, with the shared message and
// name-entry popups, over the browser's own playlist controller and a real preset database.
// The playlist "Live": 0 [A] 1 U Mine 0 2 U Mine 1 3 [B] 4 U Mine 2 5 [C] 6 [D] 7 F Grand 0,
// rows 20 pixels high.

#include "tests/jucecorvelllib/UserPresets/PlaylistControllerFixture.h"

#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/dialogs/TextInputPopupXml.h"
#include "tests/support/MenuLines.h"
#include "tests/support/RunMessages.h"
#include "tests/support/ScopedMenuRunner.h"

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistComponent.h"
#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/dialogs/TextInputPopup.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** The preset manager the widget factory hands the view: it reaches the fixture's browser
    controller without owning it. */
class PlaylistViewHost : public RecordingPresetManager
{
public:
    PresetBrowserController& GetPresetBrowserController() override
    {
        // Until SetUp has set browser, the request goes to the base class instead of through a
        // null pointer.
        if (browser == nullptr)
            return IPresetManager::GetPresetBrowserController();
        return *browser;
    }
    // Borrowed from the fixture's mController, so it is valid only while that still holds the
    // controller.
    PresetBrowserController* browser = nullptr;
};

class PlaylistViewBuilder : public ModelBuilder<DeclarativeUI::BasicUIBuilder>
{
public:
    PlaylistViewBuilder(SmartComponent* root, TestParameterModel& model, IPresetManager* presets)
        : ModelBuilder(root, model), mPresets(presets)
    {
    }
    IPresetManager* GetPresetManager() override { return mPresets; }

private:
    // Not owned: the manager must outlive the builder, as the fixture's mHost does.
    IPresetManager* mPresets;
};

// The popup starts hidden through hide="1". Each part's title begins with the popup's own title,
// and MessageTitle and MessageText look the labels up by those full titles.
inline constexpr const char* kPlaylistMessagePopupXml =
    R"(<message-popup title="MessagePopup" x="0" y="0" w="400" h="300" hide="1">)"
    R"(<label title="MessagePopup Title" x="0" y="10" w="400" h="30"/>)"
    R"(<label title="MessagePopup Message" x="20" y="60" w="360" h="100"/>)"
    R"(<button title="MessagePopup Buttons 1" x="20" y="250" w="100" h="30"/>)"
    R"(<button title="MessagePopup Buttons 2" x="150" y="250" w="100" h="30"/>)"
    R"(<button title="MessagePopup Buttons 3" x="280" y="250" w="100" h="30"/>)"
    R"(</message-popup>)";

/** The view "Playlist" in "Playlist Zoomable", 300 x `height`, with `attributes`. */
inline std::string PlaylistViewXml(const std::string& attributes = {}, int height = 200)
{
    // Used twice below, so the zoomable and the view attached to it start out equally high.
    const std::string h = std::to_string(height);
    // Each raw string stops just after h=" so that the number lands inside the quotes.
    // `attributes` goes in front of the closing "/>", so it must be complete name="value" pairs.
    // The zoomable starts at y 30, under the two labels that are 30 high.
    return R"(<zoomablecomponent title="Playlist Zoomable" x="0" y="30" w="300" h=")" + h
           + R"(" attached_comp="Playlist"><playlistcomponent title="Playlist" x="0" y="0" w="300" h=")" + h
           + R"(" item-h="20" )" + attributes + "/></zoomablecomponent>"
           + R"(<label title="Playlist Current Playlist Name" x="0" y="0" w="150" h="30"/>)"
           + R"(<label title="Playlist Current Playlist Info" x="150" y="0" w="150" h="30"/>)"
           + kPlaylistMessagePopupXml + kTextInputPopupXml;
}

class PlaylistViewTest : public PlaylistControllerTest
{
protected:
    void SetUp() override
    {
        // The base creates mController, so it has to run before the pointer is taken from it.
        PlaylistControllerTest::SetUp();
        mHost.browser = mController.get();
    }
    void TearDown() override
    {
        // The components go first, then the builder that made them, and last the controller side
        // they refer to. JUCE's removeAllChildren only detaches children and deletes nothing, so
        // it cannot replace the call before it.
        mRoot.DeleteAllChildren();
        mRoot.removeAllChildren();
        mBuilder.reset();
        PlaylistControllerTest::TearDown();
    }

    DeclarativeUI::ViewBuildResult BuildComponents(const std::string& components, IPresetManager* host)
    {
        // Clears an earlier build, so one test can build several times into the same root.
        mRoot.DeleteAllChildren();
        mRoot.removeAllChildren();
        mBuilder.reset();
        mRoot.setBounds(0, 0, 400, 300);
        mBuilder = std::make_unique<PlaylistViewBuilder>(&mRoot, mModel, host);
        const fs::path path = mFolder / "view.xml";
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete when TryBuildUI opens it.
        std::ofstream(path) << (R"(<rootnode><components x="0" y="0" w="400" h="300">)" + components
                                + "</components></rootnode>");
        return DeclarativeUI::TryBuildUI(*mBuilder, path.string());
    }
    // The usual build, with the fixture's host; a test that wants another preset manager calls
    // BuildComponents itself.
    DeclarativeUI::ViewBuildResult Build(const std::string& components) { return BuildComponents(components, &mHost); }

    /** "Live" made and opened, then the view built over it. */
    PlaylistComponent& BuildLive(const std::string& attributes = {})
    {
        // The playlist has to be there before the view is built, so that the view starts with it.
        MakeLive(Playlists());
        const auto built = Build(PlaylistViewXml(attributes));
        // An EXPECT does not stop the test, but after a failed build View() throws when it finds
        // no component.
        EXPECT_FALSE(built.Failed()) << built.mError;
        return View();
    }

    PlaylistComponent& View() { return Find<PlaylistComponent>("Playlist"); }
    // Throws both for an unknown title and for a component of another type, since the cast gives
    // null either way. The reference holds until the next build or TearDown.
    template <typename T>
    T& Find(const std::string& title)
    {
        auto* found = dynamic_cast<T*>(mBuilder->FindComponent(title));
        if (found == nullptr)
            throw std::runtime_error("no component " + title);
        return *found;
    }
    // at() throws for an index past the last row; a negative index turns into a huge size_t and
    // throws as well.
    Button& Row(int index) { return *View().GetItems().at(static_cast<std::size_t>(index)); }

    /** A mouse event on row `index` at its centre, with `mods`. */
    juce::MouseEvent RowEvent(int index, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                              bool dragged = false)
    {
        Button& row = Row(index);
        // In the row's own coordinates: a row 300 wide and 20 high gives (150, 10).
        const juce::Point<float> at(static_cast<float>(row.getWidth() / 2), static_cast<float>(row.getHeight() / 2));
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        // The press position equals the current one, so the event has no drag distance; `dragged`
        // alone tells whether the mouse counts as having moved.
        return juce::MouseEvent(source, at, mods, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                                juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &row, &row,
                                juce::Time(), at, juce::Time(), 1, dragged);
    }
    /** A click released on row `index`, through the row's own mouse handling. */
    void Click(int index, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        // Only the release is sent, with no mouseDown before it.
        Row(index).mouseUp(RowEvent(index, mods));
    }
    // Adds the left button to the given flags, so that a shift or ctrl click still counts as a
    // left click.
    static juce::ModifierKeys Mods(int flags) { return juce::ModifierKeys(flags | juce::ModifierKeys::leftButtonModifier); }

    std::vector<int> Selection() { return {View().mActiveSet.begin(), View().mActiveSet.end()}; }
    std::vector<bool> Toggles()
    {
        std::vector<bool> states;
        for (const auto& item : View().GetItems())
            states.push_back(item->GetToggleState());
        return states;
    }
    /** The clipboard's preset names. */
    std::vector<std::string> Clipboard()
    {
        std::vector<std::string> names;
        for (const PlaylistEntry& entry : Playlists().mCopiedEntries)
            names.push_back(entry.preset.presetName);
        return names;
    }

    MessagePopup& Messages() { return Find<MessagePopup>("MessagePopup"); }
    TextInputPopup& NameEntry() { return Find<TextInputPopup>("TextInputPopup"); }
    std::string MessageTitle() { return Find<SmartComponent>("MessagePopup Title").GetText(); }
    std::string MessageText() { return Find<SmartComponent>("MessagePopup Message").GetText(); }
    std::string NameTitle() { return Find<SmartComponent>("TextInputPopup Title").GetText(); }
    std::string NameText() { return NameEntry().GetTextBox()->GetText(); }
    /** Types `name` into the open name-entry popup and validates it. */
    void EnterName(const std::string& name)
    {
        // The ASSERT leaves only EnterName, not the calling test, which carries on after the
        // failure.
        ASSERT_TRUE(NameEntry().isVisible()) << "no name-entry popup is open";
        NameEntry().GetTextBox()->SetText(name);
        NameEntry().ValidateAsTyped();
    }

    // Declared ahead of mRoot and mBuilder, so JUCE shuts down after they are destroyed.
    juce::ScopedJuceInitialiser_GUI mJuce;
    fs::path mFolder = MakeTempFolder("playlist-view");
    PlaylistViewHost mHost;
    TestParameterModel mModel;
    DeclarativeUI::ViewComp mRoot {"View"};
    std::unique_ptr<PlaylistViewBuilder> mBuilder;
};

} // namespace KeystrandTest
