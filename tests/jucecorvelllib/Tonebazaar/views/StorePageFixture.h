/*
 * Turns a fragment of GUI XML into live components that a test can query. Build wraps the fragment
 * in a page, writes it to a file and runs a StoreViewBuilder on it, and Find then fetches
 * components by name from the shared root. The free functions produce fragments to pass to Build.
 * Each Build clears the root first, so pointers from an earlier view are invalid afterwards.
 */
#pragma once

// The store fixture with a view built from GUI XML over its store controller: the store page,
// its pack tiles and the badges beside it.

#include "tests/jucecorvelllib/Tonebazaar/StoreFixture.h"

#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"

#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <fstream>
#include <memory>
#include <string>

namespace KeystrandTest
{

/** The test builder over the store's preset manager. */
class StoreViewBuilder : public ModelBuilder<DeclarativeUI::BasicUIBuilder>
{
public:
    // The manager is borrowed and may be null, which is how a test builds a view that has no store
    // controller.
    StoreViewBuilder(SmartComponent* root, TestParameterModel& model, IPresetManager* presets)
        : ModelBuilder(root, model), mPresets(presets)
    {
    }
    IPresetManager* GetPresetManager() override { return mPresets; }

private:
    IPresetManager* mPresets;
};

/** What a result list and its header require. */
inline const char* const kStoreListLook
    = R"(title-color="ff010203" header-color="ff000000" bar-color="ff000000" font="DejaVu Sans" )"
      R"(fontsize-title="14" fontsize="12" scrollbar-width="5" row-height="20" )"
      R"(bg-hover-color="ff000000" bg-active-color="ff000000" text-hover-color="ff000000" )"
      R"(text-active-color="ff000000" text-color-grey="ff000000" )";

/** A tile list named `title` with every template and every named drawable. */
inline std::string TileListXml(const std::string& title, const std::string& extra = {})
{
    // The extra text lands inside the opening tag, so it can add attributes but no children.
    // Template titles are derived from the list's title: "Tiles" gives "Tiles Download Template".
    return "<purchasablepacksfilter title=\"" + title
           + R"(" x="0" y="0" w="400" h="300" item-h="100" elem-by-row="2" padding="4" color="ffc0c0c0" )" + extra
           + R"(><graphics>)"
             R"(<drawable title="Sound Bank Name" x="0" y="60" w="180" h="15"/>)"
             R"(<drawable title="Sound Bank Count" x="0" y="75" w="180" h="10"/>)"
             R"(<drawable title="Sound Bank Baseline" x="0" y="85" w="180" h="10" text-color="ff336699"/>)"
             R"(<drawable-image title="Sound Bank Icon" x="0" y="0" w="60" h="60"/>)"
             R"(<drawable title="Sound Bank New Icon" x="170" y="0" w="10" h="10"/>)"
             R"(<drawable title="Sound Bank Play" x="80" y="20" w="20" h="20"/>)"
             R"(</graphics>)"
           + "<button title=\"" + title + R"( Action Template" x="100" y="5" w="70" h="20"/>)"
           + "<button title=\"" + title + R"( Download Template" x="100" y="30" w="20" h="20"/>)"
           + "<smartcomponent title=\"" + title + R"( Downloaded Template" x="125" y="30" w="20" h="20"/>)"
           + "<circularstatusbar title=\"" + title
           + R"( Status Bar Template" x="150" y="30" w="24" h="24" radius="10" thickness="3"/>)"
             "</purchasablepacksfilter>";
}

/** A badge with its count text, outside the page. */
inline std::string BadgeXml(const std::string& title, bool withCount = true)
{
    // The badge starts hidden. Its label is named after it, so "New" would hold "New_Count". The
    // parentheses are needed because + binds tighter than the conditional operator.
    return "<smartcomponent title=\"" + title + R"(" x="0" y="0" w="20" h="20" hide="1">)"
           + (withCount ? "<label title=\"" + title + R"(_Count" x="0" y="0" w="20" h="20"/>)" : std::string())
           + "</smartcomponent>";
}

class StorePageTest : public StoreTest
{
protected:
    void TearDown() override
    {
        // The components go before the builder and the store, since they may still refer to the
        // store's controllers. JUCE's removeAllChildren only detaches children and deletes none,
        // so it can't replace the call before it.
        mRoot.DeleteAllChildren();
        mRoot.removeAllChildren();
        mBuilder.reset();
        StoreTest::TearDown();
    }

    /** Builds `components` into a fresh view; the build's outcome. */
    DeclarativeUI::ViewBuildResult Build(const std::string& components)
    {
        mRoot.DeleteAllChildren();
        mRoot.removeAllChildren();
        mBuilder = std::make_unique<StoreViewBuilder>(&mRoot, mModel, &mManager);
        const auto path = mFolder / "view.xml";
        // The stream is a temporary that closes with this statement, so the text is on disk before
        // it is parsed. Each build overwrites the same file.
        std::ofstream(path) << (R"(<rootnode><components x="0" y="0" w="800" h="600">)" + components
                                + "</components></rootnode>");
        return DeclarativeUI::TryBuildUI(*mBuilder, path.string());
    }

    // Searches nested components too. The result is null both when the name is missing and when
    // the component is not a T, and the view keeps ownership.
    template <typename T>
    T* Find(const std::string& name)
    {
        return dynamic_cast<T*>(mRoot.FindChildComponent(name, true));
    }

    // Declared before the components so that JUCE is set up before they are constructed and shut
    // down after they are destroyed.
    juce::ScopedJuceInitialiser_GUI mJuce;
    TestParameterModel mModel;
    DeclarativeUI::ViewComp mRoot { "View" };
    std::unique_ptr<StoreViewBuilder> mBuilder;
};

} // namespace KeystrandTest
