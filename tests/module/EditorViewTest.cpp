// The editor view as a host sees it before anything is shown: what it embeds into, its size
// rules and its refusals. No display is needed; the shown editor is tested in tests/module/editor.

#include "tests/module/ModuleTestSupport.h"
#include "tests/module/PluginInstance.h"

#include "pluginterfaces/gui/iplugview.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace KeystrandTest
{
namespace
{

using namespace Steinberg;

class EditorViewTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        if (!GetParam().isProduct)
            GTEST_SKIP() << "only the product has an editor";
        mInstance.emplace(*Factory());
        ASSERT_EQ(mInstance->Initialize(), kResultOk);
    }

    void TearDown() override
    {
        if (mInstance)
        {
            EXPECT_EQ(mInstance->Terminate(), kResultOk);
        }
    }

    /** The editor view, owned by the caller (one reference). */
    IPlugView* CreateEditor() { return mInstance->Controller().createView(Vst::ViewType::kEditor); }

    std::optional<PluginInstance> mInstance;
};

TEST_P(EditorViewTest, ReturnsAViewOnlyForTheEditorType)
{
    EXPECT_EQ(mInstance->Controller().createView(nullptr), nullptr);
    EXPECT_EQ(mInstance->Controller().createView("notAnEditor"), nullptr);
    IPlugView* view = CreateEditor();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->release(), 0u);
}

TEST_P(EditorViewTest, EmbedsOnlyIntoX11Windows)
{
    IPlugView* view = CreateEditor();
    ASSERT_NE(view, nullptr);
    struct Case
    {
        const char* type;
        tresult supported;
    };
    const Case cases[] = {
        { kPlatformTypeX11EmbedWindowID, kResultTrue },
        { kPlatformTypeHWND, kResultFalse },
        { kPlatformTypeNSView, kResultFalse },
        { kPlatformTypeHIView, kResultFalse },
        { nullptr, kResultFalse },
        { "", kResultFalse },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type != nullptr ? c.type : "(null)");
        EXPECT_EQ(view->isPlatformTypeSupported(c.type), c.supported);
        if (c.supported != kResultTrue)
        {
            int fakeWindow = 0;
            EXPECT_EQ(view->attached(&fakeWindow, c.type), kResultFalse);
        }
    }
    // A null parent is refused even for the right type.
    EXPECT_EQ(view->attached(nullptr, kPlatformTypeX11EmbedWindowID), kResultFalse);
    // Nothing was attached, so there is nothing to remove.
    EXPECT_EQ(view->removed(), kResultFalse);
    view->release();
}

TEST_P(EditorViewTest, RefusesToAttachWithoutADisplay)
{
    const char* display = std::getenv("DISPLAY");
    const std::optional<std::string> saved = display != nullptr ? std::optional<std::string>(display) : std::nullopt;
    unsetenv("DISPLAY");
    IPlugView* view = CreateEditor();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->attached(reinterpret_cast<void*>(uintptr_t { 0x1234 }), kPlatformTypeX11EmbedWindowID), kResultFalse);
    EXPECT_EQ(view->removed(), kResultFalse);
    view->release();
    if (saved)
        setenv("DISPLAY", saved->c_str(), 1);
}

TEST_P(EditorViewTest, ReportsItsSizeAndKeepsIt)
{
    IPlugView* view = CreateEditor();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getSize(nullptr), kInvalidArgument);
    ViewRect size;
    ASSERT_EQ(view->getSize(&size), kResultTrue);
    EXPECT_EQ(size.left, 0);
    EXPECT_EQ(size.top, 0);
    EXPECT_GT(size.getWidth(), 0);
    EXPECT_GT(size.getHeight(), 0);

    // The GUI is not stretched freely: a host that asks anyway gets the GUI's own size.
    EXPECT_EQ(view->canResize(), kResultFalse);
    ViewRect asked(10, 20, 10 + size.getWidth() * 2, 20 + size.getHeight() / 2);
    ASSERT_EQ(view->checkSizeConstraint(&asked), kResultTrue);
    EXPECT_EQ(asked.left, 10);
    EXPECT_EQ(asked.top, 20);
    EXPECT_EQ(asked.getWidth(), size.getWidth());
    EXPECT_EQ(asked.getHeight(), size.getHeight());
    EXPECT_EQ(view->checkSizeConstraint(nullptr), kInvalidArgument);

    // A size the host imposes is obeyed; empty ones are refused.
    ViewRect imposed(0, 0, size.getWidth() - 100, size.getHeight() - 50);
    EXPECT_EQ(view->onSize(&imposed), kResultTrue);
    ViewRect now;
    ASSERT_EQ(view->getSize(&now), kResultTrue);
    EXPECT_EQ(now.getWidth(), imposed.getWidth());
    EXPECT_EQ(now.getHeight(), imposed.getHeight());
    ViewRect empty(0, 0, 0, 0);
    EXPECT_EQ(view->onSize(&empty), kInvalidArgument);
    EXPECT_EQ(view->onSize(nullptr), kInvalidArgument);
    view->release();
}

TEST_P(EditorViewTest, EveryNewViewShowsTheSameGui)
{
    ViewRect first;
    {
        IPlugView* view = CreateEditor();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->getSize(&first), kResultTrue);
        view->release();
    }
    IPlugView* again = CreateEditor();
    ASSERT_NE(again, nullptr);
    ViewRect second;
    ASSERT_EQ(again->getSize(&second), kResultTrue);
    EXPECT_EQ(second.getWidth(), first.getWidth());
    EXPECT_EQ(second.getHeight(), first.getHeight());
    again->release();
}

TEST_P(EditorViewTest, AViewOutlivesItsTerminatedInstance)
{
    IPlugView* view = CreateEditor();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(mInstance->Terminate(), kResultOk);
    mInstance.reset();
    // The GUI went with the instance; the view answers without touching it.
    ViewRect size;
    view->getSize(&size);
    ViewRect asked(0, 0, 300, 200);
    EXPECT_EQ(view->onSize(&asked), kResultTrue);
    EXPECT_EQ(view->release(), 0u);
}

KEYSTRAND_INSTANTIATE_MODULE_TEST(EditorViewTest);

} // namespace
} // namespace KeystrandTest
