// The main GUI: the root view component, the slot builders, the build of slot 0's GUI from the
// bundle's GUI XML and the check of the GUI resources' version.

#include "wrapperlib/src/VST3/BaseController.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/ScopeExit.h"
#include "jucecorvelllib/src/dialogs/SampleMissingPopup.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "jucecorvelllib/src/graphics/ScopedCaseCheck.h"
#include "wrapperlib/src/JucedUI/JucedBaseView.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Samples/ISamplesManager.h"
#include "wrapperlib/src/VST3/BaseControllerGuard.h"
#include "wrapperlib/src/VST3/BaseControllerSamples.h"
#include "wrapperlib/src/VST3/PluginEntry.h"
#include "wrapperlib/src/VST3/ResourcesVersion.h"

#include <stdexcept>

namespace Corvell::WrapperLib
{

namespace
{
/** The editor's build builds the device's screen tree again (the one it has, if any) and shows
    the current state on the device; without presets there is nothing to show. */
void RebuildHardwareScreens(OutputHWManager* hardware, bool hasPresets) noexcept
{
    GuardHostCallVoid("RebuildHardwareScreens", [hardware, hasPresets] {
        if (hardware != nullptr && hardware->BuildSysexBrowser("", true) && hasPresets)
            hardware->RefreshDisplay();
    });
}

constexpr const char* kRootViewName = "JUCED_VIEW_COMP";
using JuceCorvellLib::DeclarativeUI::UIBuilder;

} // namespace

std::string BaseController::GetPluginVersionString()
{
    return kPluginVersion;
}

JucedUIBuilderContext BaseController::MakeUIBuilderContext(uint32_t slot)
{
    JucedUIBuilderContext context;
    context.mParamManager = this;
    context.mFindParamByName = [this, slot](const std::string& name) { return FindSlotParamIdByName(name, slot); };
    // Asked when a view is built: the slot's instrument may change between builds.
    context.mParameterCounts = [this] {
        const int32_t key = GetSlotInstrumentKey(0);
        return JuceCorvellLib::DeclarativeUI::ParameterCounts { GetInstrumentDescriptorCount(key),
                                                                GetInstrumentInternalDescriptorCount(key) };
    };
    context.mPresetManager = GetPresetManager();
    context.mMidiManager = this;
    context.mPerformanceManager = GetPerformanceManager();
    context.mSamplesManager = [this, slot]() -> JuceCorvellLib::ISamplesManager* {
        if (slot >= kNbSlots)
            return nullptr;
        return dynamic_cast<JuceCorvellLib::ISamplesManager*>(mSlots[slot].mActions.mSamplesManager.get());
    };
    return context;
}

std::unique_ptr<JucedUIBuilder> BaseController::CreateUIBuilder(int32_t slot, const std::string&,
                                                                JuceCorvellLib::DeclarativeUI::SmartComponent* root)
{
    return std::make_unique<JucedUIBuilder>(MakeUIBuilderContext(static_cast<uint32_t>(slot)), root, slot);
}

void BaseController::CreateMainViewComponent()
{
    if (mRootViewComponent != nullptr)
        return;
    mRootViewComponent = std::make_unique<JucedViewComp>(kRootViewName);
    mRootViewComponent->SetPerformanceManager(GetPerformanceManager());
    ApplyViewRenderingSwitches(false);
}

void BaseController::CreateSlotUIBuilder(int32_t slot, const std::string& name,
                                         JuceCorvellLib::DeclarativeUI::SmartComponent* root)
{
    if (slot < 0 || static_cast<uint32_t>(slot) >= kNbSlots)
        return;
    mSlots[slot].mUIBuilder.reset();
    mSlots[slot].mUIBuilder = CreateUIBuilder(slot, name, root);
}

JucedUIBuilder* BaseController::GetJucedUIBuilder() const noexcept
{
    return dynamic_cast<JucedUIBuilder*>(mSlots[0].mUIBuilder.get());
}

bool BaseController::BuildMainGui(bool caseChecking)
{
    // The editor's call: whatever fails here ends as a false answer, never in the host.
    return GuardHostCall("BuildMainGui", false, [this, caseChecking] {
        // The check serves this build only: off again however the build ends.
        const JuceCorvellLib::ScopedCaseCheck caseCheck(caseChecking);
        return BuildMainGuiSteps();
    });
}

bool BaseController::BuildMainGuiSteps()
{
    CreateMainViewComponent();
    JucedViewComp& root = *mRootViewComponent;
    JucedBaseView* view = root.GetBaseView();
    if (view == nullptr)
        view = &root.CreateContent();

    // A rebuild: the parts' GUIs live in the main GUI's placeholders and go first, then the
    // old builder's actions go before the components they point at.
    DestroyPartGuis();
    view->SetBuilder(nullptr, nullptr);
    mSlots[0].mUIBuilder.reset();
    view->DeleteAllChildren();
    // Every rebuild of the open editor comes here (the debug key and window, the sound
    // designer switch, ReloadGui).
    view->mRebuild = [this] {
        // Parameter notifications hold back while a GUI is built, whichever slot builds.
        if (IsAnySlotBuildingGui())
            return BuildMainGui(false);
        const ScopedGuiBuilding building(mSlots[0].mBuildingGui);
        // The views being replaced take no parameter events meanwhile; the new selectors are
        // labelled once the busy mark goes.
        SetSlotsBusy(true);
        const ScopeExit idle([this] { SetSlotsBusy(false); });
        return BuildMainGui(false);
    };

    std::string guiPath = mGUIXML;
    if (guiPath.empty())
    {
        const std::string name = RemoveExtension(GetFileName(GetDyLibFullPath())) + "_gui.xml";
        std::string folder;
        if (Resources::GetInstance()->FindFile(name, folder, false))
            guiPath = folder + name;
        else
            CLog::Log("description", kLogError, "[XML] File not found ", name);
    }

    bool built = false;
    try
    {
        CreateSlotUIBuilder(0, "", view);
    }
    catch (const std::exception& error)
    {
        // No builder: the view shows why on its own.
        view->ShowError(error.what());
    }
    if (JucedUIBuilder* builder = GetJucedUIBuilder())
    {
        // The build mode follows the case check BuildMainGui set: with it, the used tags are
        // recorded too.
        builder->SetGuiFlags(JuceCorvellLib::CorvellImageManager::GetInstance()->IsEnabled()
                                 ? UIBuilder::kGuiFlagsCaseCheck
                                 : UIBuilder::kGuiFlagsNormal);
        built = builder->BuildView(guiPath);
        const std::string version = GetPluginVersionString();
        mResourcesVersion = ReadResourcesVersion(guiPath, version);
        const std::string text = ResourcesVersionMismatchText(version, mResourcesVersion);
        if (built && !text.empty())
        {
            CLog::Log("init", kLogError, text);
            if (!IsWrapperTestHost())
                builder->SetErrorText(text);
        }
        view->SetBuilder(builder, builder);
    }
    // The build chose the view's size: the root takes it before it sizes its content.
    root.UpdateSizeFromContent();
    root.SetContent(view);
    SetUpSizeUpdater(root, view);
    GuardHostCallVoid("GuiLoaded", [&] { root.mGuiLoaded(); });
    GuardHostCallVoid("CollectMissingSamples", [this] {
        for (const SlotRecord& slot : mSlots)
            CollectMissingSamplesInEditor(slot.mActions);
    });
    // Both parts are always asked.
    const bool part1 = BuildLightSlotGui(1);
    const bool part2 = BuildLightSlotGui(2);
    RebuildHardwareScreens(mOutputHWManager.get(), GetPresetManager() != nullptr);
    return built && part1 && part2;
}

void BaseController::CollectMissingSamplesInEditor(const SlotActions& actions)
{
    JucedUIBuilder* builder = GetJucedUIBuilder();
    JuceCorvellLib::SampleMissingPopup* popup = builder != nullptr ? builder->GetSampleMissingPopup() : nullptr;
    if (popup == nullptr)
        return;
    auto* manager = dynamic_cast<JuceCorvellLib::ISamplesManager*>(actions.mSamplesManager.get());
    if (manager == nullptr)
        return;
    // The popup lists what the manager misses now and hears of later changes; the manager's
    // listeners, built before the popup, then hear of each of its samples once.
    popup->CollectMissingSamples(manager);
    ReportSampleStatuses(*manager, false);
}

bool BaseController::ReloadGui()
{
    if (mRootViewComponent == nullptr || mRootViewComponent->GetBaseView() == nullptr)
        return false;
    return mRootViewComponent->GetBaseView()->RebuildGUI();
}

const std::string& BaseController::GetSlotGuiErrorText(uint64_t slot) const
{
    const auto* builder = slot < kNbSlots ? dynamic_cast<const JucedUIBuilder*>(mSlots[slot].mUIBuilder.get()) : nullptr;
    if (builder == nullptr)
        throw std::runtime_error("No UI builder available for this slot idx: " + std::to_string(slot));
    return builder->GetErrorText();
}

void BaseController::ReleaseMainGui()
{
    // The parts' moved toolbars and settings go back to their own GUIs before anything goes.
    DestroyPartGuis();
    if (mRootViewComponent != nullptr)
        if (JucedBaseView* view = mRootViewComponent->GetBaseView())
            view->SetBuilder(nullptr, nullptr);
    for (SlotRecord& slot : mSlots)
        slot.mUIBuilder.reset();
    mRootViewComponent.reset();
}

juce::Component* BaseController::GetOpenEditorComponent(const std::string& name) const
{
    if (mRootViewComponent == nullptr || mRootViewComponent->GetBaseView() == nullptr)
        return nullptr;
    return mRootViewComponent->GetBaseView()->FindNamedComponent(name);
}

} // namespace Corvell::WrapperLib
