/*
 * Connects the library's view builder to the plug-in: the context passed at construction supplies
 * the managers and lookups, and the overrides here answer the base builder's questions from it. A
 * build starts in BuildView, which runs TryBuildUI on this object and stores the error text.
 * Parameter references are turned into signed ids by ResolveParameter, and the controller methods
 * turn such ids back into global ids before they reach the parameter manager. Missing managers or
 * callbacks are tolerated with null or empty answers.
 */
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/SampleBrowser/SampleWidgetsManager.h"
#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/BrowserToolbarPreset.h"
#include "wrapperlib/src/JucedUI/JucedGuiParamController.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/VST3/HostType.h"

#include <string_view>

namespace Corvell::WrapperLib
{

using namespace JuceCorvellLib::DeclarativeUI;

namespace
{

/** The skin choice lives in the preset manager's slot-0 properties, so it follows the
    host's saved state. */
SkinStore MakeSkinStore(JuceCorvellLib::IPresetManager* presets)
{
    // Without a preset manager both callbacks stay unset, so there is nowhere to read or keep a
    // skin.
    if (presets == nullptr)
        return {};
    SkinStore store;
    // The lambdas capture the raw pointer, so the preset manager must outlive every use of the
    // store.
    store.load = [presets]() -> std::optional<std::string> {
        std::string value;
        if (presets->GetSlotProperty(JucedUIBuilder::kSkinProperty, value, 0))
            return value;
        return std::nullopt;
    };
    store.save = [presets](const std::string& value) {
        CLog::Log("gui", kLogNotice, "[UIBuilder] Skin stored: ", value);
        presets->SetSlotProperty(JucedUIBuilder::kSkinProperty, value, false, 0);
    };
    return store;
}

// Restores the unsigned id from the signed form ResolveParameter returns: -2147483643 becomes
// 0x80000005 again, while -1 maps to kNoParamId.
uint32_t ToGlobalId(std::int32_t paramId) noexcept
{
    // Internal ids have their top bit set and read negative: only -1 means none.
    return paramId == -1 ? kNoParamId : static_cast<uint32_t>(paramId);
}

// The shell's own widgets; plain panels until their widgets exist.
constexpr std::string_view kShellComponentTags[] = { "param-selector", "macro-content-panel" };

} // namespace

// The base is initialised first, so it reads the managers from the parameter before the move
// empties it. The skin store reads mContext instead, which works because mContext is declared
// ahead of mViewResolutions.
JucedUIBuilder::JucedUIBuilder(JucedUIBuilderContext context, SmartComponent* root, std::int32_t slot)
    : UIBuilder(context.mPresetManager, context.mMidiManager, root, slot),
      mContext(std::move(context)),
      mSlot(slot),
      mViewResolutions(mShared, MakeSkinStore(mContext.mPresetManager))
{
    SetViewResolutions(&mViewResolutions);
    SetPerformanceRecorder(mContext.mPerformanceManager);
}

JucedUIBuilder::~JucedUIBuilder()
{
    // mViewResolutions is destroyed before the base part of this object, so the base must let go
    // of the pointer first.
    SetViewResolutions(nullptr);
    JuceCorvellLib::SetSampleWidgetsManager(mShared, nullptr);
}

void JucedUIBuilder::DefineBuiltInConstants()
{
    UIBuilder::DefineBuiltInConstants();
    GetShared().mNumericConstants[JuceCorvellLib::BrowserToolbarPreset::kHostKindConstant] =
        static_cast<double>(GetHostType());
}

// The samples manager is registered before the build so that widgets made during it can find one.
// Each build overwrites mErrorText, so a text given to SetErrorText has to be set after this call
// to be seen.
bool JucedUIBuilder::BuildView(const std::string& viewPath)
{
    // Keyed by this view's shared state: another instance's view finds its own manager.
    JuceCorvellLib::SetSampleWidgetsManager(mShared, mContext.mSamplesManager ? mContext.mSamplesManager() : nullptr);
    const ViewBuildResult result = TryBuildUI(*this, viewPath);
    mErrorText = result.mError;
    return !result.Failed();
}

std::unique_ptr<IParameterController> JucedUIBuilder::CreateParameterController(std::int32_t paramId,
                                                                               SmartComponent* component,
                                                                               IViewControlled* view)
{
    if (mContext.mParamManager == nullptr)
        return nullptr;
    const uint32_t id = ToGlobalId(paramId);
    return std::make_unique<JucedGuiParamController>(*mContext.mParamManager, id, component, view,
                                                     mContext.mParamManager->GetParamDescriptor(id),
                                                     mContext.mMidiManager);
}

void JucedUIBuilder::RebindParameterController(IParameterController& controller, std::int32_t paramId,
                                               IViewControlled* view)
{
    // A controller of another type, or a missing parameter manager, leaves the existing binding as
    // it was.
    auto* juced = dynamic_cast<JucedGuiParamController*>(&controller);
    if (juced == nullptr || mContext.mParamManager == nullptr)
        return;
    const uint32_t id = ToGlobalId(paramId);
    juced->Rebind(id, view, mContext.mParamManager->GetParamDescriptor(id));
}

std::optional<ParameterCounts> JucedUIBuilder::GetParameterCounts() const
{
    if (!mContext.mParameterCounts)
        return std::nullopt;
    return mContext.mParameterCounts();
}

// Tries the reference as a name first and only then as an id, so a parameter whose name happens to
// look like a number wins over that id. On the second path `found` is left to ParseParameterId,
// and the title serves only the log line.
std::int32_t JucedUIBuilder::ResolveParameter(const std::string& componentTitle, const std::string& reference,
                                              bool& found)
{
    if (mContext.mFindParamByName)
    {
        const uint32_t id = mContext.mFindParamByName(reference);
        if (id != kNoParamId)
        {
            found = true;
            return static_cast<std::int32_t>(id);
        }
    }
    const std::int32_t id = ParseParameterId(reference, found);
    if (!found)
        CLog::Log("gui", kLogError, "Param not found: ", reference, " (", componentTitle, ")");
    return id;
}

std::unique_ptr<SmartComponent> JucedUIBuilder::CreateComponent(const JuceCorvellLib::XmlNode& element,
                                                                const std::string& title)
{
    // The name is taken with its explicit length, so the comparison needs no terminator. It is
    // exact and case-sensitive, and other tags give null.
    const std::string_view tag(element.name(), element.name_size());
    for (const std::string_view known : kShellComponentTags)
        if (tag == known)
            return std::make_unique<SmartComponent>(title);
    return nullptr;
}

void JucedUIBuilder::SelectImageSize()
{
    mViewResolutions.GetResolutions().SelectImageSize();
}

JuceCorvellLib::IMessagePopup* JucedUIBuilder::FindMessagePopup(const std::string& name)
{
    // Null both when no component has the name and when the one found is not a message popup.
    return dynamic_cast<JuceCorvellLib::IMessagePopup*>(FindComponent(name));
}

} // namespace Corvell::WrapperLib
