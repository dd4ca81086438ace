#include "wrapperlib/src/VST3/EditorPlugView.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "wrapperlib/src/VST3/BaseControllerGuard.h"
#include "wrapperlib/src/VST3/LinuxMessageLoop.h"

#include "pluginterfaces/gui/iplugview.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

namespace Corvell::WrapperLib
{

using namespace Steinberg;

namespace
{

ViewRect RectOfSize(const juce::Component& component)
{
    return ViewRect(0, 0, component.getWidth(), component.getHeight());
}

/** JUCE opens the display named by DISPLAY; without one there is nothing to embed into. */
bool HasDisplay() noexcept
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != 0;
}

/** Lets the messages already posted to the message thread run first (what the GUI posts while
    it is built and given its values), so that a picture shows what a window would. */
void LetPostedMessagesRun()
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        LinuxMessageLoop::DispatchPendingMessages();
        return;
    }
    if (!LinuxMessageLoop::IsOwnThreadRunning())
        return;
    auto reached = std::make_shared<juce::WaitableEvent>();
    if (juce::MessageManager::callAsync([reached] { reached->signal(); }))
        reached->wait(2000);
}

} // namespace

EditorPlugView::EditorPlugView(Vst::EditController* editController, juce::Component& content)
    : Vst::EditorView(editController), mContent(&content)
{
    rect = RectOfSize(content);
    content.addComponentListener(this);
}

EditorPlugView::~EditorPlugView()
{
    GuardHostCallVoid("EditorPlugView::~EditorPlugView", [&] {
        // A host may release the view without removing it first. Only a view that shows the
        // content takes it off the screen: another view of the instance may be showing it.
        if (isAttached())
            RemoveContentFromDesktop();
        DetachRunLoop();
        const LinuxMessageLoop::ScopedHostThreadAccess access;
        if (auto* content = GetContent())
            content->removeComponentListener(this);
        mContent = nullptr;
    });
}

bool EditorPlugView::IsSupportedPlatformType(FIDString type) noexcept
{
    return type != nullptr && std::strcmp(type, kPlatformTypeX11EmbedWindowID) == 0;
}

tresult PLUGIN_API EditorPlugView::isPlatformTypeSupported(FIDString type)
{
    return IsSupportedPlatformType(type) ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API EditorPlugView::attached(void* parent, FIDString type)
{
    if (parent == nullptr || !IsSupportedPlatformType(type))
        return kResultFalse;
    return GuardHostCall("EditorPlugView::attached", tresult(kResultFalse), [&]() -> tresult {
        if (isAttached())
            return kResultFalse;
        // Before the access below: serving JUCE from the host's loop stops our message thread,
        // which must not be parked waiting for a lock this thread holds.
        AttachRunLoop();
        bool shown = false;
        {
            const LinuxMessageLoop::ScopedHostThreadAccess access;
            auto* content = GetContent();
            // Without an X server JUCE makes no window; the host gets a refusal, not a crash.
            // A component shown by another view of the same instance is not taken from it.
            if (content != nullptr && !content->isOnDesktop() && HasDisplay())
            {
                content->setOpaque(true);
                content->addToDesktop(0, parent);
                content->setVisible(true);
                shown = content->getWindowHandle() != nullptr;
                if (!shown)
                    RemoveContentFromDesktop();
            }
            if (shown)
            {
                systemWindow = parent;
                attachedToParent();
                // The root view draws through OpenGL once it has a window of its own.
                if (auto* root = dynamic_cast<JuceCorvellLib::DeclarativeUI::ViewComp*>(content))
                    root->InitOpenGL();
            }
        }
        if (!shown)
        {
            DetachRunLoop();
            CLog::Log("gui", kLogError, "the editor could not be shown in the host's window");
            return kResultFalse;
        }
        return kResultOk;
    });
}

tresult PLUGIN_API EditorPlugView::removed()
{
    return GuardHostCall("EditorPlugView::removed", tresult(kResultFalse), [&]() -> tresult {
        if (!isAttached())
            return kResultFalse;
        {
            const LinuxMessageLoop::ScopedHostThreadAccess access;
            RemoveContentFromDesktop();
            systemWindow = nullptr;
            removedFromParent();
        }
        // Last: from here on our own thread serves JUCE again.
        DetachRunLoop();
        return kResultOk;
    });
}

tresult PLUGIN_API EditorPlugView::getSize(ViewRect* size)
{
    if (size == nullptr)
        return kInvalidArgument;
    return GuardHostCall("EditorPlugView::getSize", tresult(kResultFalse), [&]() -> tresult {
        const LinuxMessageLoop::ScopedHostThreadAccess access;
        if (auto* content = GetContent())
            rect = RectOfSize(*content);
        if (rect.getWidth() <= 0 || rect.getHeight() <= 0)
            return kResultFalse;
        *size = rect;
        return kResultTrue;
    });
}

tresult PLUGIN_API EditorPlugView::onSize(ViewRect* newSize)
{
    if (newSize == nullptr || newSize->getWidth() <= 0 || newSize->getHeight() <= 0)
        return kInvalidArgument;
    return GuardHostCall("EditorPlugView::onSize", tresult(kResultFalse), [&]() -> tresult {
        const LinuxMessageLoop::ScopedHostThreadAccess access;
        rect = *newSize;
        if (auto* content = GetContent())
        {
            const juce::ScopedValueSetter<bool> applying(mApplyingHostSize, true);
            content->setSize(newSize->getWidth(), newSize->getHeight());
            if (auto* peer = content->getPeer())
                peer->updateBounds();
        }
        return kResultTrue;
    });
}

tresult PLUGIN_API EditorPlugView::setFrame(IPlugFrame* frame)
{
    return GuardHostCall("EditorPlugView::setFrame", tresult(kResultFalse), [&]() -> tresult {
        // The run loop belongs to the frame: a frame taken away while attached takes it along.
        if (frame != plugFrame)
            DetachRunLoop();
        plugFrame = frame;
        if (isAttached())
            AttachRunLoop();
        return kResultTrue;
    });
}

tresult PLUGIN_API EditorPlugView::canResize()
{
    return kResultFalse;
}

tresult PLUGIN_API EditorPlugView::checkSizeConstraint(ViewRect* toCheck)
{
    if (toCheck == nullptr)
        return kInvalidArgument;
    return GuardHostCall("EditorPlugView::checkSizeConstraint", tresult(kResultFalse), [&]() -> tresult {
        const LinuxMessageLoop::ScopedHostThreadAccess access;
        // Some hosts ask even after canResize said no: they get the size the GUI has.
        const ViewRect current = GetContent() != nullptr ? RectOfSize(*GetContent()) : rect;
        toCheck->right = toCheck->left + current.getWidth();
        toCheck->bottom = toCheck->top + current.getHeight();
        return kResultTrue;
    });
}

tresult PLUGIN_API EditorPlugView::writeEditorPng(int32 scalePercent, IBStream* stream)
{
    if (stream == nullptr || scalePercent < kMinScalePercent || scalePercent > kMaxScalePercent)
        return kInvalidArgument;
    return GuardHostCall("EditorPlugView::writeEditorPng", tresult(kResultFalse), [&]() -> tresult {
        LetPostedMessagesRun();
        juce::MemoryOutputStream png;
        {
            const LinuxMessageLoop::ScopedHostThreadAccess access;
            juce::Component* content = GetContent();
            if (content == nullptr || content->getWidth() <= 0 || content->getHeight() <= 0)
            {
                CLog::Log("gui", kLogError, "the editor has nothing to draw");
                return kResultFalse;
            }
            const float scale = static_cast<float>(scalePercent) / 100.0f;
            const int width = juce::roundToInt(static_cast<float>(content->getWidth()) * scale);
            const int height = juce::roundToInt(static_cast<float>(content->getHeight()) * scale);
            if (width > kMaxSidePixels || height > kMaxSidePixels)
            {
                CLog::Log("gui", kLogError, "the editor picture would be ", width, " x ", height, " pixels: refused");
                return kResultFalse;
            }
            // Software painting, whether or not the view is in a window that draws with OpenGL.
            const juce::Image picture = content->createComponentSnapshot(content->getLocalBounds(), true, scale);
            juce::PNGImageFormat format;
            if (!picture.isValid() || !format.writeImageToStream(picture, png))
                return kResultFalse;
        }
        if (png.getDataSize() > static_cast<size_t>(std::numeric_limits<int32>::max()))
            return kResultFalse;
        const auto size = static_cast<int32>(png.getDataSize());
        int32 written = 0;
        if (stream->write(const_cast<void*>(png.getData()), size, &written) != kResultOk || written != size)
            return kResultFalse;
        return kResultOk;
    });
}

void EditorPlugView::componentMovedOrResized(juce::Component& component, bool, bool wasResized)
{
    if (!wasResized || mApplyingHostSize)
        return;
    ViewRect wanted = RectOfSize(component);
    if (wanted.getWidth() == rect.getWidth() && wanted.getHeight() == rect.getHeight())
        return;
    rect = wanted;
    // The GUI changed its own size (a resolution change): the host window follows.
    if (plugFrame != nullptr && isAttached())
        plugFrame->resizeView(this, &wanted);
}

void EditorPlugView::AttachRunLoop()
{
    if (mRunLoop != nullptr || plugFrame == nullptr)
        return;
    void* found = nullptr;
    if (plugFrame->queryInterface(Linux::IRunLoop::iid, &found) != kResultOk || found == nullptr)
        return;
    mRunLoop = static_cast<Linux::IRunLoop*>(found);
    LinuxMessageLoop::AttachHostRunLoop(mRunLoop);
}

void EditorPlugView::DetachRunLoop()
{
    if (mRunLoop == nullptr)
        return;
    Linux::IRunLoop* loop = std::exchange(mRunLoop, nullptr);
    LinuxMessageLoop::DetachHostRunLoop(loop);
    loop->release();
}

void EditorPlugView::RemoveContentFromDesktop()
{
    const LinuxMessageLoop::ScopedHostThreadAccess access;
    if (auto* content = GetContent(); content != nullptr && content->isOnDesktop())
    {
        content->setVisible(false);
        content->removeFromDesktop();
    }
}

} // namespace Corvell::WrapperLib
