#pragma once

// A fixture base for tests of the product's open editor: an initialized instance whose host is
// a recording component handler, with the main GUI built from the repository's files.

#include "tests/talvor/controller/ControllerTestSupport.h"
#include "tests/talvor/controller/Eventually.h"
#include "tests/talvor/controller/FakeComponentHandler.h"
#include "tests/talvor/controller/RunOnMessageThread.h"
#include "tests/talvor/gui/GuiTestResources.h"

#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** The editor's sizes, by name and the width of its view at each. */
struct EditorSize
{
    const char* name;
    int width;
};
inline constexpr EditorSize kEditorSizes[] = { { "50%", 400 }, { "100%", 800 }, { "125%", 1000 }, { "150%", 1200 }, { "200%", 1600 } };
inline constexpr std::span<const EditorSize> kEditorSizesTo150(kEditorSizes, 4);

class OpenEditorTest : public InitializedControllerTest
{
protected:
    void SetUp() override
    {
        SetUpGuiResources();
        ASSERT_NO_FATAL_FAILURE(StartController());
        mInstance->mController->setComponentHandler(&mHandler);
        ASSERT_TRUE(RunOnMessageThread([this] { return mController->BuildMainGui(false); }));
    }
    void TearDown() override
    {
        if (mInstance == nullptr)
            return;
        RunOnMessageThread([this] { mController->ReleaseMainGui(); });
        WaitForMessageThread();
        mInstance->mController->setComponentHandler(nullptr);
        BeforeTerminate();
        mInstance->mComponent->terminate();
        mInstance.reset();
        ForgetPreferences();
    }
    /** What a test started on the instance and must stop before it goes. */
    virtual void BeforeTerminate() {}

    /** The begin, perform and end calls the host saw (one value per perform). */
    std::vector<FakeComponentHandler::Call> Gestures() const
    {
        std::vector<FakeComponentHandler::Call> found;
        for (const FakeComponentHandler::Call& call : mHandler.mCalls)
            if (call.mWhat != "restart")
                found.push_back(call);
        return found;
    }

    /** The size `name`, of `width` pixels, once the editor's view has followed it. */
    void SelectSize(const std::string& name, int width)
    {
        RunOnMessageThread([&] { mController->GetJucedUIBuilder()->GetViewResolutions().GetResolutions().SetResolution(name); });
        ASSERT_TRUE(Eventually([&] {
            return RunOnMessageThread([&] { return mController->GetRootViewComponent()->getWidth() == width; });
        })) << "the view takes the size " << name;
    }

    /** The size `name`, one of kEditorSizes, once the editor's view has followed it. */
    void SelectSize(const std::string& name)
    {
        const EditorSize* size = std::find_if(std::begin(kEditorSizes), std::end(kEditorSizes),
                                              [&](const EditorSize& s) { return name == s.name; });
        ASSERT_NE(size, std::end(kEditorSizes)) << "no size " << name;
        SelectSize(name, size->width);
    }

    /** What the engine of slot 0 holds for `id`; -1 without an engine. */
    float EngineValue(Steinberg::Vst::ParamID id) const
    {
        Corvell::WrapperLib::PlugInsManager* engines = mController->GetPlugInsManager();
        if (engines == nullptr || engines->GetSlots().empty() || !engines->GetSlots()[0].HasHandler())
            return -1.0f;
        float value = -1.0f;
        const auto engineId = mController->GetParamDescriptor(id).mEngineParamId;
        engines->GetSlots()[0].mHandler->GetParameterValue(static_cast<std::int32_t>(engineId), value);
        return value;
    }

    FakeComponentHandler mHandler;
};

/** `Fixture` with its instance started while the bundle ships no featured list: it opens with no
    preset loaded. */
template <typename Fixture>
class StartsWithoutFeaturedList : public Fixture
{
protected:
    void SetUp() override
    {
        mWithoutFeatured.emplace();
        ASSERT_NO_FATAL_FAILURE(Fixture::SetUp());
    }
    void TearDown() override
    {
        Fixture::TearDown();
        mWithoutFeatured.reset();
    }

private:
    std::optional<ScopedWithoutFeaturedList> mWithoutFeatured;
};

} // namespace KeystrandTest
