#include "wrapperlib/src/actions/LocalPresetReseter.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/ParamInterface.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/actions/ActionGuard.h"
#include "wrapperlib/src/actions/IActionsController.h"
#include "wrapperlib/src/actions/ParamAccess.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>

namespace Corvell::WrapperLib
{

namespace
{

constexpr std::string_view kActionName = "[LocalPresetReseter]";
constexpr std::string_view kLogCategory = "LocalPresetReseter";
constexpr uint32_t kShellChangeSource = 2;

std::string RequiredTagAttribute(const ActionCreatorContext& context, std::string_view name)
{
    if (xml_tools::FindAttribute(context.mElement, name) == nullptr)
        CORVELL_THROW(context.mTag + ": Attribute (" + std::string(name) + ") required not defined");
    return context.OptionalAttribute(name);
}

// "<folder of the actions file>/resources/<name>", kept inside that resources folder.
std::string LocalPresetPath(const ActionCreatorContext& context, const std::string& name)
{
    const auto* location = dynamic_cast<const IActionsFileLocation*>(&context.Constants());
    if (location == nullptr)
        return {};
    const std::string actionsFile = location->GetActionsFilePath();
    if (actionsFile.empty())
        return {};
    namespace fs = std::filesystem;
    const fs::path resources = fs::path(actionsFile).parent_path() / "resources";
    const fs::path file = resources / name;
    std::error_code error;
    const fs::path root = fs::weakly_canonical(resources, error);
    const fs::path resolved = fs::weakly_canonical(file, error);
    const auto [rootEnd, unused] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    if (error || name.empty() || fs::path(name).is_absolute() || rootEnd != root.end())
        CORVELL_THROW("[LocalPresetReseter] path must stay inside the resources folder: " + name);
    return file.string();
}

} // namespace

std::unique_ptr<IParamAction> LocalPresetReseter::Create(const ActionCreatorContext& context)
{
    IParamManager* manager = context.ParamManager();
    std::vector<uint32_t> ids;
    JuceCorvellLib::DeclarativeUI::ExpandNodeChildren(
        context.mElement, context.Constants(), "param",
        [&](JuceCorvellLib::XmlNode& param) {
            const std::string name = RequiredSubstitutedAttribute(param, "name", context.Constants());
            const uint32_t id = context.Resolve(name);
            if (id == kNoParamId)
                CORVELL_THROW("[LocalPresetReseter] preset parameter not found: " + name);
            if (manager != nullptr && !manager->GetParamDescriptor(id).mDefaultValue.IsFloat())
                CORVELL_THROW("[LocalPresetReseter] preset parameters must be floats: " + name);
            ids.push_back(id);
        },
        kExpandActionChildren);

    const std::string filePath = LocalPresetPath(context, RequiredTagAttribute(context, "path"));
    const uint32_t enableId = context.Resolve(RequiredTagAttribute(context, "reset-enable-param"));
    return std::unique_ptr<IParamAction>(
        new LocalPresetReseter(std::move(ids), filePath, enableId, manager, context.Controller()));
}

LocalPresetReseter::LocalPresetReseter(std::vector<uint32_t> ids, std::string filePath, uint32_t enableId,
                                       IParamManager* manager, IActionsController* controller)
    : mParamIds(std::move(ids)),
      mFilePath(std::move(filePath)),
      mEnableId(enableId),
      mManager(manager),
      mController(controller)
{
    if (mController != nullptr)
        mPresetRegistration.Register(mController->GetPresetManager(), this);
}

LocalPresetReseter::~LocalPresetReseter() = default;

void LocalPresetReseter::OnPresetLoaded() noexcept
{
    if (mManager == nullptr || mController == nullptr)
        return;
    RunActionGuarded(kActionName, [&] {
        bool enabled = true;
        if (mEnableId != kNoParamId)
        {
            const ParamValue& value = mManager->GetParamInterface(mEnableId).GetValue();
            enabled = value.IsFloat() && value.GetFloat() >= 0.5f;
        }
        if (mController->IsRestoringState())
        {
            // The first state of a new instance must also bring the local preset's values.
            const auto* init = dynamic_cast<const IControllerInitState*>(mController);
            if (init != nullptr && !init->IsInitialized())
                LoadLocalPreset();
            return;
        }
        if (enabled)
            LoadLocalPreset();
    });
}

void LocalPresetReseter::LoadLocalPreset() noexcept
{
    if (mManager == nullptr)
        return;
    RunActionGuarded(kActionName, [&] {
        if (mFilePath.empty())
        {
            CORVELL_LOG_ERROR(kLogCategory, " specified path is empty.");
            return;
        }
        xml_tools::Document document;
        std::string text;
        const xml_tools::Element* root = nullptr;
        try
        {
            root = xml_tools::LoadRootNode(mFilePath, document, text);
        }
        catch (const std::exception&)
        {
            // A malformed file is reported like a missing one below.
        }
        if (root == nullptr)
        {
            CORVELL_LOG_ERROR(kLogCategory, " Error on opening XML file (", mFilePath, ")");
            return;
        }
        std::vector<float> values;
        for (const auto* param = root->first_node("param"); param != nullptr; param = param->next_sibling("param"))
        {
            const auto* value = xml_tools::FindAttribute(param, "value");
            if (value == nullptr)
                return;
            const std::string number(value->value(), value->value_size());
            values.push_back(static_cast<float>(std::strtod(number.c_str(), nullptr)));
        }
        if (values.size() != mParamIds.size())
        {
            CORVELL_LOG_ERROR(kLogCategory, "Error, the number of params declared does not correspond to the number "
                                            "of parameters in the preset file");
            return;
        }
        for (size_t i = 0; i < values.size(); ++i)
            SetParamValueOrLog(*mManager, kShellChangeSource, mParamIds[i], ParamValue(values[i]), kActionName);
    });
}

} // namespace Corvell::WrapperLib
