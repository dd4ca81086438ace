// What opening the editor sets: the saved GUI size or the resolution that fits the display,
// and the host type the product's GUI shows.

#include "tests/talvor/controller/ControllerTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/talvor/controller/RunOnMessageThread.h"
#include "tests/talvor/gui/GuiTestResources.h"
#include "tests/support/LogCapture.h"
#include "tests/talvor/gui/EditorMouse.h"
#include "tests/talvor/gui/MenuAnswers.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterDeclarations.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/JucedUI/JucedBaseView.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>
#include <optional>
#include <string>

namespace
{

using namespace KeystrandTest;
namespace WL = Corvell::WrapperLib;
using Corvell::JuceCorvellLib::DeclarativeUI::ViewDisplayArea;

int gHostType = 0;
int HostType()
{
    return gHostType;
}

class EditorOpeningTest : public InitializedControllerTest
{
protected:
    void SetUp() override
    {
        SetUpGuiResources();
        // The build fits the GUI to the toolkit's display, and keeps that size for the openings
        // the cases make: a display that holds the 200 % view, whichever screen runs the tests.
        RunOnMessageThread([this] {
            juce::Displays& displays = const_cast<juce::Displays&>(juce::Desktop::getInstance().getDisplays());
            if (!mRealDisplays)
                mRealDisplays = displays.displays;
            juce::Displays::Display display {};
            display.isMain = true;
            display.totalArea = display.userArea = { 0, 0, 2560, 1440 };
            display.scale = 1.0;
            display.dpi = 96.0;
            displays.displays = { display };
        });
        ASSERT_NO_FATAL_FAILURE(StartController());
        ASSERT_TRUE(RunOnMessageThread([this] { return mController->BuildMainGui(false); }));
    }
    void TearDown() override
    {
        EndInstance();
        WL::ContentLoading::SetHostTypeQuery(nullptr);
        RunOnMessageThread([this] {
            if (mRealDisplays)
                const_cast<juce::Displays&>(juce::Desktop::getInstance().getDisplays()).displays = *mRealDisplays;
        });
    }

    /** The instance gone, by default with the GUI size it saved: a size a test saves is the
        next instance's. */
    void EndInstance(bool forgetSavedSize = true)
    {
        if (mController != nullptr)
        {
            RunOnMessageThread([this] { mController->ReleaseMainGui(); });
            mInstance->mComponent->terminate();
        }
        mInstance.reset();
        mController = nullptr;
        if (!forgetSavedSize)
            return;
        ForgetPreferences();
    }

    /** A new instance that never saved a GUI size, its GUI built. */
    void StartAfresh()
    {
        EndInstance();
        ASSERT_NO_FATAL_FAILURE(SetUp());
    }

    /** Replaces the display the resolutions are fitted to; counts the questions. */
    void SetDisplay(std::optional<ViewDisplayArea> area)
    {
        RunOnMessageThread([&] {
            mController->GetJucedUIBuilder()->GetViewResolutions().mDisplayArea = [this, area](const juce::Component&) {
                ++mDisplayQuestions;
                return area;
            };
        });
    }

    std::string ResolutionAfterOpening()
    {
        return RunOnMessageThread([this] {
            mController->ApplyGuiSizeOrDisplay(*mController->GetRootViewComponent());
            return mController->GetJucedUIBuilder()->GetShared().mCurrentResolutionName;
        });
    }

    int mDisplayQuestions = 0;
    std::optional<juce::Array<juce::Displays::Display>> mRealDisplays;
};

struct DisplayCase
{
    float mWidth;
    float mHeight;
    float mScale;
    const char* mResolution;
};

TEST_F(EditorOpeningTest, FitsTheResolutionToTheDisplayLessTheWindowFrame)
{
    // The 800 x 560 view needs a user area taller than 560 + 2 * 4 + 23; the largest size that
    // fits is taken.
    const DisplayCase cases[] = {
        { 2560, 1440, 1, "200%" }, { 1920, 1080, 1, "150%" }, { 1280, 800, 1, "125%" },
        { 1000, 600, 1, "100%" },  { 1000, 591, 1, "50%" },   { 1000, 590, 1, "50%" },
        { 801, 1080, 1, "100%" },  { 700, 1080, 1, "50%" },   { 500, 1080, 2, "100%" },
        { 300, 200, 1, "50%" },
    };
    for (const DisplayCase& c : cases)
    {
        // The size a fit chooses is kept: each case is a first opening.
        ASSERT_NO_FATAL_FAILURE(StartAfresh());
        SetDisplay(ViewDisplayArea { c.mWidth, c.mHeight, c.mScale });
        EXPECT_EQ(ResolutionAfterOpening(), c.mResolution) << c.mWidth << " x " << c.mHeight << " @" << c.mScale;
    }
}

TEST_F(EditorOpeningTest, WithoutADisplayTheDocumentsResolutionStays)
{
    const std::string built = RunOnMessageThread(
        [this] { return mController->GetJucedUIBuilder()->GetShared().mCurrentResolutionName; });
    SetDisplay(std::nullopt);
    EXPECT_EQ(ResolutionAfterOpening(), built);
    EXPECT_EQ(mDisplayQuestions, 1);
}

TEST_F(EditorOpeningTest, ASavedGuiSizeIsTheSizeWhereItFits)
{
    // 0.25: the second of the five sizes; a larger one would fit.
    RunOnMessageThread([this] { mController->SetSlotPreferenceValue("GUI Size", 0.25f, false, 0); });
    SetDisplay(ViewDisplayArea { 1920, 1080, 1 });
    EXPECT_EQ(ResolutionAfterOpening(), "100%");

    // A fit is no saved size: the next opening fits again, from the size the last one took.
    ASSERT_NO_FATAL_FAILURE(StartAfresh());
    SetDisplay(ViewDisplayArea { 1280, 800, 1 });
    ASSERT_EQ(ResolutionAfterOpening(), "125%");
    float saved = 0.0f;
    EXPECT_FALSE(RunOnMessageThread([&] { return mController->GetSlotPreferenceValue("GUI Size", saved, 0); }))
        << saved;
    SetDisplay(ViewDisplayArea { 1000, 600, 1 });
    EXPECT_EQ(ResolutionAfterOpening(), "100%");
    SetDisplay(ViewDisplayArea { 2560, 1440, 1 });
    EXPECT_EQ(ResolutionAfterOpening(), "100%");
}

TEST_F(EditorOpeningTest, ASizeSavedOnALargerScreenOpensAtTheLargestThatFitsAndStaysThePreference)
{
    // Closed at 150 % (0.75) on 1920 x 1080; each row a later opening on another screen.
    const DisplayCase cases[] = {
        { 1280, 800, 1, "125%" }, { 1000, 600, 1, "100%" }, { 700, 1080, 1, "50%" },
        { 1920, 1080, 1, "150%" }, { 2560, 1440, 1, "150%" }, { 1280, 800, 1, "125%" },
    };
    RunOnMessageThread([this] { mController->SetSlotPreferenceValue("GUI Size", 0.75f, true, 0); });
    for (const DisplayCase& c : cases)
    {
        SetDisplay(ViewDisplayArea { c.mWidth, c.mHeight, c.mScale });
        EXPECT_EQ(ResolutionAfterOpening(), c.mResolution) << c.mWidth << " x " << c.mHeight;
        float saved = 0.0f;
        EXPECT_TRUE(RunOnMessageThread([&] { return mController->GetSlotPreferenceValue("GUI Size", saved, 0); }));
        EXPECT_FLOAT_EQ(saved, 0.75f) << "the preference after opening on " << c.mWidth << " x " << c.mHeight;
    }

    // A new instance, after one opened on the small screen, reads the preference from the
    // file: still 150 %.
    SetDisplay(ViewDisplayArea { 1280, 800, 1 });
    ASSERT_EQ(ResolutionAfterOpening(), "125%");
    EndInstance(false);
    ASSERT_NO_FATAL_FAILURE(SetUp());
    float next = 0.0f;
    EXPECT_TRUE(RunOnMessageThread([&] { return mController->GetSlotPreferenceValue("GUI Size", next, 0); }));
    EXPECT_FLOAT_EQ(next, 0.75f);
    SetDisplay(ViewDisplayArea { 1920, 1080, 1 });
    EXPECT_EQ(ResolutionAfterOpening(), "150%");
}

/** How the user chooses a size after the opening's fit, if at all. */
enum class SizeChoice
{
    kNone,
    kParameter100,
    kResizeWindow100,
    kZoomOutEntry,
    kZoomOutKey,
    kGripInPlace,
};

const char* Describe(SizeChoice choice)
{
    switch (choice)
    {
    case SizeChoice::kNone: return "no choice";
    case SizeChoice::kParameter100: return "the GUI Size parameter set to 100 %";
    case SizeChoice::kResizeWindow100: return "Resize Window > 100 %";
    case SizeChoice::kZoomOutEntry: return "Zoom Out in the settings menu";
    case SizeChoice::kZoomOutKey: return "Ctrl -";
    case SizeChoice::kGripInPlace: return "the resize grip pressed and let go where it is";
    }
    return "";
}

TEST_F(EditorOpeningTest, AFitToTheFirstScreenIsNotSavedAndALaterScreenGetsItsOwn)
{
    // A first opening fits the editor to its screen; the instance ends, a new one opens on
    // another screen. The rows with a choice: a size the user chose is what the next screen
    // starts from, also when it is the size the fit had shown.
    const struct
    {
        ViewDisplayArea first;
        const char* fitted;
        SizeChoice choice;
        ViewDisplayArea later;
        const char* next;
    } cases[] = {
        { { 1280, 800, 1 }, "125%", SizeChoice::kNone, { 2560, 1440, 1 }, "200%" },
        { { 1000, 600, 1 }, "100%", SizeChoice::kNone, { 1920, 1080, 1 }, "150%" },
        { { 700, 1080, 1 }, "50%", SizeChoice::kNone, { 1280, 800, 1 }, "125%" },
        { { 2560, 1440, 1 }, "200%", SizeChoice::kNone, { 1000, 600, 1 }, "100%" },
        { { 1280, 800, 1 }, "125%", SizeChoice::kParameter100, { 2560, 1440, 1 }, "100%" },
        { { 960, 720, 1 }, "100%", SizeChoice::kResizeWindow100, { 2560, 1440, 1 }, "100%" },
        { { 700, 1080, 1 }, "50%", SizeChoice::kZoomOutEntry, { 1280, 800, 1 }, "50%" },
        { { 700, 1080, 1 }, "50%", SizeChoice::kZoomOutKey, { 1920, 1080, 1 }, "50%" },
        { { 960, 720, 1 }, "100%", SizeChoice::kGripInPlace, { 2560, 1440, 1 }, "100%" },
    };
    const auto id = mController->GetReservedParamId(WL::kReservedGuiSize, 0);
    ASSERT_TRUE(id.has_value());
    const auto choose = [&](SizeChoice choice) {
        switch (choice)
        {
        case SizeChoice::kNone:
            break;
        case SizeChoice::kParameter100:
            RunOnMessageThread([&] { mController->SetParamValue(WL::ChangeSource::kShell, *id, WL::ParamValue(0.25f)); });
            break;
        case SizeChoice::kResizeWindow100:
        case SizeChoice::kZoomOutEntry:
            AnswerMenusWith(choice == SizeChoice::kZoomOutEntry ? "Zoom Out" : "100%");
            ASSERT_TRUE(RunOnMessageThread([&] {
                juce::Component* button = mController->GetOpenEditorComponent("Toolbar_Settings_Button");
                if (button != nullptr)
                    ClickCentre(*button);
                return button != nullptr;
            }));
            WaitForMessageThread();
            Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner::SetRunner(nullptr);
            break;
        case SizeChoice::kZoomOutKey:
            ASSERT_TRUE(RunOnMessageThread([&] {
                WL::JucedBaseView* view = mController->GetRootViewComponent()->GetBaseView();
                return view != nullptr && view->keyPressed(juce::KeyPress('-', juce::ModifierKeys::ctrlModifier, 0));
            }));
            break;
        case SizeChoice::kGripInPlace:
            ASSERT_TRUE(RunOnMessageThread([&] {
                juce::Component* grip = mController->GetOpenEditorComponent("Resize Corner");
                if (grip == nullptr)
                    return false;
                const juce::Point<float> at(grip->getWidth() / 2.0f, grip->getHeight() / 2.0f);
                grip->mouseDown(LeftButtonAt(*grip, at, at));
                grip->mouseUp(LeftButtonAt(*grip, at, at));
                return true;
            }));
            break;
        }
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.first.maxWidth)) + " x "
                     + std::to_string(static_cast<int>(c.first.maxHeight)) + " then "
                     + std::to_string(static_cast<int>(c.later.maxWidth)) + " x "
                     + std::to_string(static_cast<int>(c.later.maxHeight)) + ", " + Describe(c.choice));
        ASSERT_NO_FATAL_FAILURE(StartAfresh());
        SetDisplay(c.first);
        ASSERT_EQ(ResolutionAfterOpening(), c.fitted);
        ASSERT_NO_FATAL_FAILURE(choose(c.choice));
        EXPECT_EQ(RunOnMessageThread([this] { return mController->GetJucedUIBuilder()->GetShared().mCurrentResolutionName; }),
                  c.choice == SizeChoice::kParameter100 ? "100%" : c.fitted)
            << "the size shown after the choice";
        // terminate saves the preferences the next instance reads.
        EndInstance(false);
        ASSERT_NO_FATAL_FAILURE(SetUp());
        float saved = 0.0f;
        EXPECT_EQ(RunOnMessageThread([&] { return mController->GetSlotPreferenceValue("GUI Size", saved, 0); }),
                  c.choice != SizeChoice::kNone)
            << saved;
        SetDisplay(c.later);
        EXPECT_EQ(ResolutionAfterOpening(), c.next);
    }
}

TEST_F(EditorOpeningTest, AnInstanceThatNeverOpenedItsEditorLeavesTheFitToTheNextOpening)
{
    // It saves its preferences as it goes, without a size of its own.
    EndInstance(false);
    ASSERT_NO_FATAL_FAILURE(SetUp());
    SetDisplay(ViewDisplayArea { 1280, 800, 1 });
    EXPECT_EQ(ResolutionAfterOpening(), "125%");
    EXPECT_EQ(mDisplayQuestions, 1);
}

TEST_F(EditorOpeningTest, CreateViewSetsTheHostTypeParameter)
{
    const auto id = mController->GetReservedInternalParamId(15, 0);
    ASSERT_TRUE(id.has_value());
    // initialize set it from this program's name: an unknown host.
    EXPECT_EQ(mController->GetParamNormalizedValue(*id), 0.0f);

    gHostType = 21;
    WL::ContentLoading::SetHostTypeQuery(&HostType);
    Steinberg::IPlugView* view = mController->createView(Steinberg::Vst::ViewType::kEditor);
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(mController->GetParamNormalizedValue(*id), 21.0f / 47.0f);
    view->release();
}

TEST_F(EditorOpeningTest, TheHostsAboutBoxRequestReachesTheOpenEditorsView)
{
    // The product's view opens its about panel on a real request only.
    LogCapture log({"gui error"});
    Steinberg::IPlugView* view = mController->createView(Steinberg::Vst::ViewType::kEditor);
    ASSERT_NE(view, nullptr);
    const auto panelShown = [this] {
        return RunOnMessageThread([this] {
            juce::Component* panel = mController->GetOpenEditorComponent("AboutPanel");
            return panel != nullptr && panel->isVisible();
        });
    };
    EXPECT_EQ(mController->openAboutBox(true), Steinberg::kResultOk);
    EXPECT_FALSE(panelShown()) << "only a check";
    EXPECT_EQ(mController->openAboutBox(false), Steinberg::kResultOk);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(log.Count("No component called AboutPanel"), 0u) << log.AllLines();
    view->release();
}

} // namespace
