// What the SDK's editor view tells the controller about its life, and the release of the
// keyboard-note parameters that the editor's keyboard shows.

#include "wrapperlib/src/VST3/BaseController.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace Corvell::WrapperLib
{

void BaseController::editorAttached(Steinberg::Vst::EditorView*)
{
    CORVELL_LOG_TRACE("init");
    SetGuiVisible(true);
}

void BaseController::editorRemoved(Steinberg::Vst::EditorView*)
{
    CORVELL_LOG_TRACE("exit");
    SetGuiVisible(false);
}

void BaseController::editorDestroyed(Steinberg::Vst::EditorView* view)
{
    CORVELL_LOG_TRACE("exit");
    if (view == nullptr)
        CLog::Log("gui", kLogError, "inView is null");
    if (mPlugView == nullptr)
    {
        CLog::Log("gui", kLogError, "mPlugView already destroyed and null");
        return;
    }
    if (view == nullptr)
        CLog::Log("gui", kLogWarning, "mPlugView != null but inView == null -> we delete mPlugView anyway");
    // Another view of this instance may still be open: only the current one takes the GUI.
    if (view != nullptr && view != mPlugView)
        return;
    // The view belongs to the host's reference count: only our pointer to it goes, and with
    // it the GUI it showed (rebuilt when the host asks for the next view), unless an older
    // view of this instance still shows it.
    mPlugView = nullptr;
    {
        const LinuxMessageLoop::ScopedHostThreadAccess access;
        const juce::Component* root = GetRootViewComponent();
        if (root == nullptr || !root->isOnDesktop())
        {
            ReleaseMainGui();
            mLightGuideTimer.reset();
        }
    }
    CORVELL_LOG_TRACE("exit");
}

void BaseController::PlayKeyboardNote(uint32_t note, bool on, bool force)
{
    const auto first = GetReservedParamId(kReservedKeyboardNote1, 0);
    if (!first || note > 127)
        return;
    const uint32_t id = *first + note;
    if (GetParamNormalizedValue(id) == 0.0f && !on && !force)
        return;
    BeginParamEdit(ChangeSource::kShell, id);
    SetParamValue(ChangeSource::kShell, id, ParamValue(on ? 100.0f / 127.0f : 0.0f));
    EndParamEdit(ChangeSource::kShell, id);
}

} // namespace Corvell::WrapperLib
