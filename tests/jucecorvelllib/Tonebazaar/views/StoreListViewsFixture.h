#pragma once

// The pack info viewer and the store result list built from GUI XML over the store fixture's
// controller, and a store page that hands what the store tells it to those views, as the
// editor's store page does.

#include "tests/jucecorvelllib/Tonebazaar/StoreFixture.h"
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/Tonebazaar/views/PackInfoViewer.h"
#include "jucecorvelllib/src/Tonebazaar/views/StoreResultList.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** The basic builder whose widgets reach the given preset manager (null: none). */
class StoreViewsBuilder : public Corvell::JuceCorvellLib::DeclarativeUI::BasicUIBuilder
{
public:
    StoreViewsBuilder(SmartComponent* root, IPresetManager* manager) : BasicUIBuilder(root), mManager(manager) {}
    IPresetManager* GetPresetManager() override { return mManager; }

private:
    IPresetManager* mManager;
};

/** Records like the fixture's page and passes the viewer's and the list's calls on. */
class ForwardingStorePage : public RecordingStorePage
{
public:
    void SetStoreRows(std::vector<StorePresetRow> newRows) override
    {
        if (list != nullptr)
            list->SetRows(newRows);
        RecordingStorePage::SetStoreRows(std::move(newRows));
    }
    void ShowPackState(std::int32_t state) override
    {
        RecordingStorePage::ShowPackState(state);
        if (viewer != nullptr)
            viewer->ShowPackState(state);
    }
    void UpdateCountText(std::int32_t storeState) override
    {
        if (viewer != nullptr)
            viewer->UpdateCountText(storeState);
    }

    PackInfoViewer* viewer = nullptr;
    StoreResultList* list = nullptr;
};

/** The attributes every result list and header requires. */
inline const std::string kResultListAttributes
    = R"(title-color="ff010203" header-color="ff000000" bar-color="ff000000" font="a.ttf" fontsize-title="0.03")"
      R"( fontsize="0.03" scrollbar-width="5" row-height="20" bg-hover-color="ff202020" bg-active-color="ff00c000")"
      R"( text-hover-color="ffffffff" text-active-color="ffffffff" text-color-grey="ff808080")";

class StoreViewsTest : public StoreTest
{
protected:
    void TearDown() override
    {
        mStore->SetStorePage(nullptr);
        mBuilder.reset();
        mViewRoot.reset();
        // The store's timers go while the message manager still exists.
        mManager.SetPresetBrowserController(nullptr);
        mStore = nullptr;
    }

    /** Builds `components` into a fresh 800 x 600 root; the builder reaches `manager`. */
    Corvell::JuceCorvellLib::DeclarativeUI::ViewBuildResult Build(const std::string& components,
                                                                  IPresetManager* manager)
    {
        mBuilder.reset();
        mViewRoot = std::make_unique<SmartComponent>("root");
        mViewRoot->setSize(800, 600);
        mBuilder = std::make_unique<StoreViewsBuilder>(mViewRoot.get(), manager);
        const auto file = mFolder / "view.xml";
        std::ofstream(file) << "<rootnode><components>" << components << "</components></rootnode>";
        return Corvell::JuceCorvellLib::DeclarativeUI::TryBuildUI(*mBuilder, file.string());
    }
    Corvell::JuceCorvellLib::DeclarativeUI::ViewBuildResult Build(const std::string& components)
    {
        return Build(components, &mManager);
    }

    template <typename T>
    T& Get(const std::string& title)
    {
        return FindBuilt<T>(*mBuilder, title);
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    ForwardingStorePage mPage;
    std::unique_ptr<SmartComponent> mViewRoot;
    std::unique_ptr<StoreViewsBuilder> mBuilder;
};

} // namespace KeystrandTest
