/*
 * Tests the editor side of the bridge at three levels: through a whole effect instance, through
 * the fake host of an in-process bridge, and on a CPlugFrame alone. The containers are recording
 * ones, whose lists of sizes and mouse events show what reached the host.
 */
#include "tests/aaxbridge/BridgeTestSupport.h"
#include "tests/aaxbridge/InProcessBridge.h"

#include "aaxbridge/src/vst3/CPlugFrame.h"

namespace KeystrandAaxTest
{
namespace
{

using namespace Steinberg;

TEST(BridgeEditorTest, TheContainerComesAndGoesWithTheEditorView)
{
    // A container the module cannot embed into on Linux: the view is made and sized but not
    // shown, and closing it leaves the instance playing.
    auto instance = NewInstance();
    TestViewContainer container;
    container.mType = AAX_eViewContainer_Type_HWND;
    // The window pointer is just the address of a local: not null, but no window that anything
    // could be embedded into.
    int window = 0;
    container.mWindow = &window;
    AAX_CEffectGUI* gui = instance->OpenEditor(container);
    ASSERT_NE(gui, nullptr);
    AAX_Point size;
    // Zeroed first, so the checks for a positive size pass only if GetViewSize wrote both values.
    size.vert = 0.0f;
    size.horz = 0.0f;
    EXPECT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
    EXPECT_GT(size.vert, 0.0f);
    EXPECT_GT(size.horz, 0.0f);
    EXPECT_EQ(gui->TimerWakeup(), AAX_SUCCESS);
    // The size is there for the host to ask for; no resize request was sent to the container.
    EXPECT_TRUE(container.mSizes.empty());
    instance->CloseEditor();
    // Playing goes on with the editor closed.
    instance->MidiInput().Add(0, { 0x90, 60, 100 });
    instance->Render(128);
    instance->Render(128);
    EXPECT_GT(instance->OutputEnergy(128), 0.0);
}

TEST(BridgeEditorTest, TheTimerBeforeAnyContainerDoesNothing)
{
    auto instance = NewInstance();
    // Calls the registered creation procedure itself, because OpenEditor would also hand over a
    // container. The unique_ptr owns the new GUI.
    const auto create = KeystrandEffect().mProcs.at(AAX_ProcPtrID_Create_EffectGUI);
    std::unique_ptr<AAX_CEffectGUI> gui(reinterpret_cast<AAX_CCreateEffectGUIProc>(create)());
    gui->Initialize(&instance->Controller(), &instance->Parameters());
    EXPECT_EQ(gui->TimerWakeup(), AAX_SUCCESS);
    AAX_Point size;
    EXPECT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
    EXPECT_EQ(size.vert, 0.0f);
}

TEST(BridgeEditorTest, ParameterGesturesOfTheEditorReachTheContainer)
{
    InProcessBridge bridge;
    ASSERT_NE(bridge.mFakeHost, nullptr);
    TestViewContainer container;
    // The fake host has not been given the container yet, so this event has nowhere to go and must
    // be dropped.
    bridge.mFakeHost->HandleParameterMouseEvent(5, Corvell::kMouseDown);
    EXPECT_TRUE(container.mMouseEvents.empty()) << "nothing before the editor opens";
    bridge.mFakeHost->CreateGUI(&container);
    // Kinds 0, 1 and 2 arrive as down, up and drag. Kind 7 is none of them and leaves no entry, so
    // four calls give three events.
    for (int32_t kind : { 0, 1, 2, 7 })
        bridge.mFakeHost->HandleParameterMouseEvent(5, kind);
    EXPECT_EQ(container.mMouseEvents, (std::vector<std::string> { "down 5", "up 5", "drag 5" }));
    bridge.mFakeHost->CloseEditor();
    // The second close finds no editor open and must be tolerated.
    bridge.mFakeHost->CloseEditor();
}

TEST(PlugFrameTest, PassesResizeRequestsToTheContainer)
{
    TestViewContainer container;
    // Held by a plain pointer because the frame counts its own references: it starts with one, and
    // the last release() below ends its life, so there is no delete.
    auto* frame = new CPlugFrame(&container);
    ViewRect rect(0, 0, 800, 600);
    EXPECT_EQ(frame->resizeView(nullptr, &rect), kResultOk);
    // Only the extent is passed on, not the position: 110 - 10 = 100 wide and 70 - 20 = 50 high.
    ViewRect offset(10, 20, 110, 70);
    EXPECT_EQ(frame->resizeView(nullptr, &offset), kResultOk);
    ASSERT_EQ(container.mSizes.size(), 2u);
    EXPECT_EQ(container.mSizes[0].vert, 600.0f);
    EXPECT_EQ(container.mSizes[0].horz, 800.0f);
    EXPECT_EQ(container.mSizes[1].vert, 50.0f);
    EXPECT_EQ(container.mSizes[1].horz, 100.0f);
    EXPECT_EQ(frame->resizeView(nullptr, nullptr), kInvalidArgument);

    // Starts as a non-null pointer, so the null check shows that a failed query clears the result.
    void* object = &container;
    EXPECT_EQ(frame->queryInterface(IPlugView::iid, &object), kNoInterface);
    EXPECT_EQ(object, nullptr);
    ASSERT_EQ(frame->queryInterface(IPlugFrame::iid, &object), kResultOk);
    EXPECT_EQ(object, static_cast<IPlugFrame*>(frame));
    // The successful query added a second reference, hence 1 and then 0.
    EXPECT_EQ(frame->release(), 1u);
    EXPECT_EQ(frame->release(), 0u);
}

} // namespace
} // namespace KeystrandAaxTest
