#pragma once

/** The editor view a host shows: presents the controller's root view component inside the
    host's X11 window.

    The host creates it through `createView`, may ask its size before anything else, then
    embeds it with `attached` (an X11 window id, kPlatformTypeX11EmbedWindowID; every other
    platform type is refused) and takes it out with `removed`. While attached, JUCE's events
    and timers are served by the `Linux::IRunLoop` the host's plug frame offers (through
    LinuxMessageLoop); without one, the module's own message thread keeps serving them.

    The view borrows the root component: the controller owns it and may destroy it first (a
    host that terminates the instance with the editor open), which the view notices. When the
    root component changes its own size (a resolution change), the view asks the host frame to
    follow. The editor is not resized freely by the host: `canResize` answers no and
    `checkSizeConstraint` answers the component's size, though an `onSize` is still obeyed.

    Our own tools also ask it for IEditorSnapshot: the editor drawn in software into a PNG,
    with or without a display, attached or not.

    Every entry is for the host's UI thread, never throws and never waits for the audio thread.

    @code
    auto* view = new EditorPlugView (controller, *rootComponent);   // one reference, the host's
    @endcode
*/

#include "platform/vst3/IEditorSnapshot.h"

#include "public.sdk/source/vst/vsteditcontroller.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Steinberg::Linux
{
class IRunLoop;
}

namespace Corvell::WrapperLib
{

class EditorPlugView : public Steinberg::Vst::EditorView, public IEditorSnapshot, private juce::ComponentListener
{
public:
    /** `content` is borrowed; its current size is the view's size. */
    EditorPlugView(Steinberg::Vst::EditController* controller, juce::Component& content);
    ~EditorPlugView() override;

    EditorPlugView(const EditorPlugView&) = delete;
    EditorPlugView& operator=(const EditorPlugView&) = delete;

    /** The one platform type the view embeds into on Linux. */
    static bool IsSupportedPlatformType(Steinberg::FIDString type) noexcept;

    // IPlugView
    Steinberg::tresult PLUGIN_API isPlatformTypeSupported(Steinberg::FIDString type) override;
    Steinberg::tresult PLUGIN_API attached(void* parent, Steinberg::FIDString type) override;
    Steinberg::tresult PLUGIN_API removed() override;
    Steinberg::tresult PLUGIN_API getSize(Steinberg::ViewRect* size) override;
    Steinberg::tresult PLUGIN_API onSize(Steinberg::ViewRect* newSize) override;
    Steinberg::tresult PLUGIN_API setFrame(Steinberg::IPlugFrame* frame) override;
    Steinberg::tresult PLUGIN_API canResize() override;
    Steinberg::tresult PLUGIN_API checkSizeConstraint(Steinberg::ViewRect* rect) override;

    // IEditorSnapshot
    Steinberg::tresult PLUGIN_API writeEditorPng(Steinberg::int32 scalePercent, Steinberg::IBStream* stream) override;

    DEFINE_INTERFACES
        DEF_INTERFACE(IEditorSnapshot)
    END_DEFINE_INTERFACES(Steinberg::Vst::EditorView)
    REFCOUNT_METHODS(Steinberg::Vst::EditorView)

    /** The component shown; null once its owner destroyed it. */
    juce::Component* GetContent() const noexcept { return mContent.getComponent(); }

private:
    void componentMovedOrResized(juce::Component& component, bool wasMoved, bool wasResized) override;

    void AttachRunLoop();
    void DetachRunLoop();
    void RemoveContentFromDesktop();

    juce::Component::SafePointer<juce::Component> mContent;
    /** The frame's run loop while attached; one reference held. */
    Steinberg::Linux::IRunLoop* mRunLoop = nullptr;
    /** Set while the view itself resizes its content, so the host is not asked back. */
    bool mApplyingHostSize = false;
};

} // namespace Corvell::WrapperLib
