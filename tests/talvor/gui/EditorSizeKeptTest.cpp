// The editor's size outlives the editor and the instance: a size chosen from the settings menu
// (Resize Window, Zoom Out) is the size the next editor opens at, in the same instance and in a
// new one, which reads it from the preferences file in the test's data root.

#include "tests/talvor/gui/BrowserEditorTest.h"

#include "basictools/resources/Resources.h"
#include "wrapperlib/src/JucedUI/JucedBaseView.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{

using namespace KeystrandTest;

class EditorSizeKeptTest : public BrowserEditorTest
{
protected:
    void TearDown() override
    {
        CloseEditor();
        BrowserEditorTest::TearDown();
    }

    /** The host's editor opened; the width its view starts with. */
    int OpenEditor()
    {
        mView = mController->createView(Steinberg::Vst::ViewType::kEditor);
        EXPECT_NE(mView, nullptr);
        WaitForMessageThread();
        Steinberg::ViewRect rect;
        if (mView == nullptr || mView->getSize(&rect) != Steinberg::kResultOk)
            return -1;
        EXPECT_EQ(Width(), rect.getWidth()) << "the host's view has the editor's size";
        return rect.getWidth();
    }

    /** The host lets the editor go, as it does when the user closes its window. */
    void CloseEditor()
    {
        if (mView != nullptr)
            mView->release();
        mView = nullptr;
        WaitForMessageThread();
    }

    /** An entry of the settings menu picked. */
    void Pick(const char* entry)
    {
        AnswerMenusWith(entry);
        ASSERT_TRUE(Click("Toolbar_Settings_Button"));
        WaitForMessageThread();
    }

    /** The width of the editor's view. */
    int Width()
    {
        return RunOnMessageThread([&] { return mController->GetRootViewComponent()->GetBaseView()->getWidth(); });
    }

    /** This instance gone, and a new one in its place, its GUI not built yet. */
    void NewInstance()
    {
        CloseEditor();
        mInstance->mProcessor->setProcessing(false);
        mInstance->mComponent->setActive(false);
        mProcessing = false;
        RunOnMessageThread([&] { mController->ReleaseMainGui(); });
        mInstance->mController->setComponentHandler(nullptr);
        mInstance->mComponent->terminate();
        mInstance.reset();
        mController = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartController());
        mInstance->mController->setComponentHandler(&mHandler);
    }

    Steinberg::IPlugView* mView = nullptr;
};

TEST_F(EditorSizeKeptTest, TheSizeChosenIsTheSizeTheNextEditorOpensAt)
{
    // Without a screen the first opening takes the largest size.
    ASSERT_EQ(OpenEditor(), 1600);
    ASSERT_NO_FATAL_FAILURE(Pick("150%"));
    ASSERT_EQ(Width(), 1200) << "Resize Window > 150%";
    CloseEditor();
    EXPECT_EQ(OpenEditor(), 1200) << "the editor opened again";

    ASSERT_NO_FATAL_FAILURE(Pick("Zoom Out"));
    ASSERT_EQ(Width(), 1000) << "Zoom Out from 150%";
    CloseEditor();
    std::ifstream file(std::filesystem::path(Corvell::Resources::GetInstance()->GetPreferencesFolder())
                       / "plugin.pref.xml");
    const std::string preferences((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(preferences.find(R"(name="GUI Size")"), std::string::npos) << preferences;

    ASSERT_NO_FATAL_FAILURE(NewInstance());
    EXPECT_EQ(OpenEditor(), 1000) << "a new instance's editor";
}

} // namespace
