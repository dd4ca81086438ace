// The editor the host asks for: the main GUI's root component and the view that shows it.

#include "wrapperlib/src/VST3/BaseController.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/ScopeExit.h"
#include "jucecorvelllib/src/Performance/ModuleLoadTime.h"
#include "jucecorvelllib/src/Performance/PerformanceManagerImpl.h"
#include "jucecorvelllib/src/Performance/ScopedTimer.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"
#include "wrapperlib/src/VST3/AAXJucedBaseView.h"
#include "wrapperlib/src/VST3/BaseControllerGuard.h"
#include "wrapperlib/src/VST3/EditorPlugView.h"
#include "wrapperlib/src/VST3/HostType.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterDeclarations.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/GuiResolutions.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstring>
#include <exception>

namespace Corvell::WrapperLib
{

using namespace Steinberg;

namespace
{

/** The periodic refresh of an NKS host's key colours. */
class NKSColorUpdaterTimer final : public juce::Timer
{
public:
    static constexpr int kPeriodMs = 500;

    explicit NKSColorUpdaterTimer(BaseController& controller) : mController(controller) {}

    void timerCallback() override
    {
        GuardHostCallVoid("NKSColorUpdaterTimer", [this] { mController.UpdateKeyboardLightGuide(-1); });
    }

private:
    BaseController& mController;
};

constexpr uint32_t kReservedPluginHostTypeIndex = 15;
static_assert(kReservedInternalParamNames[kReservedPluginHostTypeIndex] == "PluginHostType");

// A window around the editor takes room from the display's user area: its two side borders
// and its title bar. The window manager's own sizes are not known to a plug-in here.
constexpr float kWindowPaddedBorder = 4.0f;
constexpr float kWindowCaptionHeight = 23.0f;

} // namespace

void BaseController::SetHostTypeParam()
{
    if (const auto id = GetReservedInternalParamId(kReservedPluginHostTypeIndex, 0))
    {
        const float type = static_cast<float>(ContentLoading::QueryHostType()) / static_cast<float>(kLastHostType);
        SetParamValue(ChangeSource::kShell, *id, ParamValue(type));
    }
}

void BaseController::ApplyGuiSizeOrDisplay(juce::Component& root)
{
    float guiSize = 0.0f;
    const bool saved = GetSlotPreferenceValue("GUI Size", guiSize, 0);
    const auto id = GetReservedParamId(kReservedGuiSize, 0);
    if (saved && id)
        SetParamValue(ChangeSource::kShell, *id, ParamValue(guiSize));
    // Whatever size the opening leaves is the user's only when it is the saved one: a size the
    // build or the fit below chose is not saved, and the next instance fits to its own screen.
    const ScopeExit fitted([&] {
        if (id)
            mGuiSizeFitted = !saved || GetParamNormalizedValue(*id) != guiSize;
    });
    JucedUIBuilder* builder = GetJucedUIBuilder();
    if (builder == nullptr)
        return;
    // Part of the opening: the size fitted here is not kept as the user's. A saved size that
    // fits stays; one chosen on a larger screen gives way to the largest that fits this one,
    // and stays the preference for the next opening on the larger screen.
    const ScopedGuiBuilding fitting(mSlots[0].mBuildingGui);
    JuceCorvellLib::DeclarativeUI::ViewResolutions& resolutions = builder->GetViewResolutions();
    // Without a display (a headless host) the document's resolutions stay as they are.
    const auto area = resolutions.mDisplayArea ? resolutions.mDisplayArea(root) : std::nullopt;
    if (!area)
        return;
    resolutions.GetResolutions().ApplyResolutionScale(area->maxWidth,
                                                      area->maxHeight - 2.0f * kWindowPaddedBorder - kWindowCaptionHeight,
                                                      area->scale);
}

IPlugView* PLUGIN_API BaseController::createView(FIDString name)
{
    // Only the editor exists; hosts also ask for other view types.
    if (name == nullptr || std::strcmp(name, Vst::ViewType::kEditor) != 0)
        return nullptr;
    return GuardHostCall("createView", static_cast<IPlugView*>(nullptr), [&]() -> IPlugView* {
        CLog::Log("init", kLogDebug, "In : ", CORVELL_LOG_FILE_NAME, ":", __LINE__, " [createView] ");
        const JuceCorvellLib::Performance::ScopedTimer timer("BaseController::createView", GetPerformanceManager(),
                                                             kLogNotice);
        // A headless host calls from its own thread while ours is the message thread.
        const LinuxMessageLoop::ScopedHostThreadAccess access;
        EditorPlugView* view = nullptr;
        {
            const ScopedGuiBuilding building(mSlots[0].mBuildingGui);
            try
            {
                // A failed build still leaves a root view: the error screen, shown like the GUI.
                if (GetRootViewComponent() == nullptr || mSlots[0].mUIBuilder == nullptr)
                    BuildMainGui(false);
                if (JucedViewComp* root = GetRootViewComponent())
                {
                    // The size first, the root following it at once: the view reports the
                    // root's size from its start on.
                    ApplyGuiSizeOrDisplay(*root);
                    root->UpdateSizeFromContent();
                    // The bridge finds its notifier record on the view it is given.
                    if (IsRunningInAAXBridge())
                        view = new AAXJucedBaseView(this, *root);
                    else
                        view = new EditorPlugView(this, *root);
                    mPlugView = view;
                    // The new GUI shows the current values.
                    NotifySlotParams(0, ChangeSource::kShell);
                    if (mNKSHostNotifier.IsNKSHost())
                    {
                        mLightGuideTimer = std::make_unique<NKSColorUpdaterTimer>(*this);
                        mLightGuideTimer->startTimer(NKSColorUpdaterTimer::kPeriodMs);
                    }
                }
            }
            catch (const std::exception& error)
            {
                CLog::Log("internal", kLogError, "exception caught when creating view :", error.what());
            }
            catch (...)
            {
                CLog::Log("internal", kLogError, "non std exception caught when creating view");
            }
        }
        CLog::Log("init", kLogDebug, "Out : ", CORVELL_LOG_FILE_NAME, ":", __LINE__, " [createView] ");
        if (view == nullptr)
        {
            CLog::Log("gui", kLogError, "gui not loaded");
            return nullptr;
        }
        // A warning raised while no editor was open is shown now; its failure keeps the view.
        if (!IsSampleRateWarningArmed())
            GuardHostCallVoid("ShowSampleRateWarning", [&] { ShowSampleRateWarning(); });
        GuardHostCallVoid("PluginHostType", [&] { SetHostTypeParam(); });
        static std::atomic<bool> firstViewOfProcess { true };
        if (firstViewOfProcess.exchange(false))
            if (auto* performance = GetPerformanceManager())
                performance->SetNamedDataPoint("First CreateView finished", "s",
                                               static_cast<float>(JuceCorvellLib::Performance::GetSecondsSinceModuleLoad()));
        return view;
    });
}

} // namespace Corvell::WrapperLib
