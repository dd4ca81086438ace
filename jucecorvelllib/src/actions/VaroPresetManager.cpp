/*
 * Moves the values of a declared set of parameters between their controllers and a small XML file.
 * At creation a reader walks the node, resolves parameter names to ids and gives entries the
 * conditions that enclose them; a bad declaration throws there. Later a change of the load
 * parameter or a slot leads to Load, which runs LoadInternal; that resets the entries that allow
 * it and passes the file's keys and values to ReadAndNotifyValue. SaveInternal goes the other way,
 * through CheckSaveConditions and ValueToString. The path last taken stays in mCurrentFile, which
 * dont-reload compares against. Failed loads and saves travel as status codes that end in
 * ShowError.
 */
#include "jucecorvelllib/src/actions/VaroPresetManager.h"

#include "jucecorvelllib/src/actions/PresetFileValues.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/Utf8Text.h"
#include "basictools/stlutils/utils.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/IPresetParamWrapper.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "wrapperlib/src/Undo/IUndoSystem.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace Corvell::JuceCorvellLib
{

namespace
{
namespace fs = std::filesystem;
using DeclarativeUI::IDataParameterController;
using DeclarativeUI::IParameterController;

constexpr const char* kLogCategory = "VaroPresetManager";
constexpr const char* kPopupName = "MessagePopup";

std::string NodeName(const XmlNode& node)
{
    return {node.name(), node.name_size()};
}

// `found` tells a missing attribute from an empty one, since both return an empty string: value=""
// sets it to true. LoadInternal depends on this to accept empty values but report absent ones.
std::string OwnValue(const XmlNode& node, std::string_view name, bool& found)
{
    const XmlAttribute* attribute = xml_tools::FindAttribute(&node, name);
    found = attribute != nullptr;
    return found ? std::string(attribute->value(), attribute->value_size()) : std::string();
}

using PresetFileValues::DataFace;
using PresetFileValues::FormatFloat;

// Gives stored paths the forward slashes that LoadInternal's generic paths have, so the two can be
// compared: "kits\a.xml" becomes "kits/a.xml".
std::string Slashed(std::string text)
{
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

/** The condition's values: "value" first when given, then "value1" (or "value2" after a
    "value") and onward up to the first missing or empty one. */
std::vector<std::string> ReadConditionValues(const XmlNode& node, const DeclarativeUI::SShared& shared)
{
    std::vector<std::string> values;
    int next = 1;
    const std::string first = shared.GetOptionalStringAttribute("value", &node, nullptr, "");
    if (!first.empty())
    {
        values.push_back(first);
        // A plain "value" takes the place of "value1", so counting goes on at 2. With value="A",
        // value1="X", value2="B" and value4="D" the result is A, B: "value1" is never read and the
        // gap at 3 ends the list.
        next = 2;
    }
    for (;; ++next)
    {
        const std::string value =
            shared.GetOptionalStringAttribute("value" + std::to_string(next), &node, nullptr, "");
        if (value.empty())
            break;
        values.push_back(value);
    }
    return values;
}

/** Whether a repeating element ("for", "array", "replace", "group") lies inside another one:
    each repeats up to thousands of times, so nested ones multiply without bound. */
bool HasNestedRepeats(const XmlNode& node, int depth)
{
    for (const XmlNode* child = node.first_node(); child != nullptr; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string tag = NodeName(*child);
        const bool repeats = tag == "for" || tag == "array" || tag == "replace" || tag == "group";
        if (repeats && depth >= 1)
            return true;
        // Depth counts the repeating elements around a node, and other elements pass it on
        // unchanged. An "array" inside a "param" inside a "for" is therefore still found, while
        // two "for" elements side by side are fine.
        if (HasNestedRepeats(*child, repeats ? depth + 1 : depth))
            return true;
    }
    return false;
}

// Fills a Declaration from the node's children. ReadChildren and ReadCondition call each other, so
// conditions may be nested, and parameters inside a condition land in the same flat entry list as
// those outside.
class DeclarationReader
{
public:
    DeclarationReader(const std::string& name, DeclarativeUI::SShared& shared,
                      VaroPresetManager::Declaration& declaration)
        : mName(name), mShared(shared), mDeclaration(declaration)
    {
    }

    void ReadChildren(const XmlNode& parent)
    {
        DeclarativeUI::ExpandNodeChildren(&parent, mShared, "", [&](XmlNode& child) {
            const std::string tag = NodeName(child);
            if (tag == "param")
                ReadParam(child);
            else if (tag == "condition")
                ReadCondition(child);
        }, DeclarativeUI::kExpandNumericConstants);
    }

private:
    void ReadParam(const XmlNode& node)
    {
        const std::string key = mShared.GetRequiredStringAttribute("key", &node, nullptr, "");
        const std::string paramName = mShared.GetRequiredStringAttribute("name", &node, nullptr, "");
        // Keys must be unique across the whole declaration, even under different conditions,
        // because ReadAndNotifyValue looks an entry up by key alone and takes the first match. The
        // same parameter under two keys is not rejected.
        for (const auto& entry : mDeclaration.mEntries)
            if (entry.mKey == key)
                CORVELL_THROW("[VaroPresetManager] Key: " + key + " already found. [" + mName + "]");
        VaroPresetManager::VaroPresetParam entry;
        entry.mKey = key;
        entry.mParamId = DeclarativeUI::ResolveParamId(mName, mShared, paramName, false);
        // Copies the conditions open at this point. A param inside two nested conditions gets
        // both, and one outside them gets none and is thus saved regardless of any mode.
        entry.mConditions = mConditions;
        mDeclaration.mEntries.push_back(std::move(entry));
    }

    void ReadCondition(const XmlNode& node)
    {
        const std::string paramName = mShared.GetRequiredStringAttribute("param", &node, nullptr, "");
        VaroPresetManager::SaveCondition condition;
        condition.mParamId = DeclarativeUI::ResolveParamId(mName, mShared, paramName, false);
        condition.mValues = ReadConditionValues(node, mShared);
        if (condition.mValues.empty())
            CORVELL_THROW("[VaroPresetManager] Condition values are undefined. Make sure to define them as "
                          "value=\"MyFirstValue\" (or value1=\"MyFirstValue\") value2=\"MySecondValue\" etc.");
        CheckCondition(condition, paramName);
        // Pushed before the children are read and popped after, so the condition reaches its own
        // descendants but not the siblings that follow it.
        mConditions.push_back(std::move(condition));
        ReadChildren(node);
        mConditions.pop_back();
    }

    // Rejects a condition that could never hold: CheckSaveConditions compares value names exactly,
    // so a misspelt one would silently keep its entries out of every save. Without a controller
    // generator there are no names to compare with, and the check is skipped.
    void CheckCondition(const VaroPresetManager::SaveCondition& condition, const std::string& paramName) const
    {
        if (mShared.mParameterControllerGenerator == nullptr)
            return;
        // A controller made just for this check, since the manager and its bound parameters do not
        // exist yet while the node is being read.
        const auto controller =
            mShared.mParameterControllerGenerator->CreateParameterController(condition.mParamId, nullptr, nullptr);
        if (controller == nullptr || controller->GetItemList().empty())
            CORVELL_THROW("[VaroPresetManager] Condition parameter must be discrete: " + paramName + " [" + mName + "]");
        const auto& names = controller->GetItemList();
        for (const std::string& value : condition.mValues)
            if (std::find(names.begin(), names.end(), value) == names.end())
                CORVELL_THROW("[VaroPresetManager] Condition value " + value + " not valid for parameter " + paramName
                              + " [" + mName + "]");
    }

    // These refer to the caller's objects, so a reader must not outlive them; CreateImpl uses it
    // as a temporary.
    const std::string& mName;
    DeclarativeUI::SShared& mShared;
    VaroPresetManager::Declaration& mDeclaration;
    std::vector<VaroPresetManager::SaveCondition> mConditions;
};

// Collects the ids to bind, including those of the condition parameters, whose current values a
// save has to read. The set drops duplicates, so a parameter used by several entries and
// conditions is bound once.
std::vector<std::int32_t> BoundIds(const VaroPresetManager::Declaration& declaration)
{
    std::set<std::int32_t> ids;
    if (declaration.mLoadParamId != -1)
        ids.insert(declaration.mLoadParamId);
    if (declaration.mPresetLoadingParamId != -1)
        ids.insert(declaration.mPresetLoadingParamId);
    for (const auto& entry : declaration.mEntries)
    {
        ids.insert(entry.mParamId);
        for (const auto& condition : entry.mConditions)
            ids.insert(condition.mParamId);
    }
    return {ids.begin(), ids.end()};
}

// Returns -1 when the attribute is absent or empty. `paramName` may be null; otherwise it receives
// the attribute text, which Create needs for its error message.
std::int32_t ReadOptionalParam(const XmlNode& node, std::string_view attribute, const std::string& name,
                               DeclarativeUI::SShared& shared, std::string* paramName)
{
    const std::string text = shared.GetOptionalStringAttribute(attribute, &node, nullptr, "");
    if (paramName != nullptr)
        *paramName = text;
    return text.empty() ? -1 : DeclarativeUI::ResolveParamId(name, shared, text, false);
}
} // namespace

VaroPresetManager::Declaration VaroPresetManager::CreateImpl(const XmlNode& node, const std::string& name,
                                                             DeclarativeUI::SShared& shared)
{
    Declaration declaration;
    DeclarationReader(name, shared, declaration).ReadChildren(node);
    return declaration;
}

std::unique_ptr<VaroPresetManager> VaroPresetManager::Create(const XmlNode& node, const std::string& name,
                                                             DeclarativeUI::SShared& shared,
                                                             const std::string& baseFolder)
{
    std::string loadName;
    const std::int32_t loadId = ReadOptionalParam(node, "load", name, shared, &loadName);
    const std::int32_t loadingId = ReadOptionalParam(node, "preset-loading", name, shared, nullptr);
    Declaration declaration = CreateImpl(node, name, shared);
    // CreateImpl reads just the children, so the two ids are filled in here. This must happen
    // before the constructor runs, as BoundIds takes them from the declaration, and an unbound
    // parameter would not be found by FindController.
    declaration.mLoadParamId = loadId;
    declaration.mPresetLoadingParamId = loadingId;
    auto manager = std::make_unique<VaroPresetManager>(name, shared.mParameterControllerGenerator,
                                                       std::move(declaration), shared.mRootComponent);
    if (loadId != -1)
    {
        const IParameterController* controller = manager->FindController(loadId);
        // A load parameter without a data face cannot hold a path, so the mistake is reported at
        // creation instead of leaving a manager that ignores its changes.
        if (controller == nullptr || DataFace(*controller) == nullptr)
            CORVELL_THROW("[VaroPresetManager] Load param should be a data representing a file path. [" + loadName
                          + "]");
    }
    manager->SetBaseFolder(baseFolder);
    manager->mDontReload = GetBoolAttributeOrDefault("dont-reload", &node, nullptr, false, shared.mNumericConstants);
    manager->mUndoRedoTransaction =
        GetBoolAttributeOrDefault("undo-redo-transaction", &node, nullptr, false, shared.mNumericConstants);
    manager->mReversedUndo = GetBoolAttributeOrDefault("reversed-undo", &node, nullptr, true, shared.mNumericConstants);
    return manager;
}

// The base classes are initialised first, so BoundIds still sees the full entry list before
// mEntries is moved out of the declaration.
VaroPresetManager::VaroPresetManager(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                     Declaration declaration, DeclarativeUI::SmartComponent* root)
    : DeclarativeUI::IViewControlled(generator, BoundIds(declaration), nullptr),
      DeclarativeUI::ISmartComponentListener(name),
      mLoadParamId(declaration.mLoadParamId),
      mPresetLoadingParamId(declaration.mPresetLoadingParamId),
      mEntries(std::move(declaration.mEntries)),
      mRoot(root)
{
    RegisterSlot<void(const std::string&)>("LoadPreset", [this](const std::string& path) { Load(path, false); });
    RegisterSlot<void(const std::string&)>("LoadPresetFromSampleFolder",
                                           [this](const std::string& path) { Load(path, true); });
    RegisterSlot<void(const std::string&)>("SavePreset", [this](const std::string& path) {
        const std::int32_t status = SaveInternal(path);
        if (status != kOk)
            ShowError(status, path);
    });
}

VaroPresetManager::~VaroPresetManager()
{
    // The slot lambdas capture `this`, so their lifetime is ended first, while the members they
    // use still exist. Undo changes hold a weak pointer to mAlive instead, which expires when that
    // member is destroyed.
    EndSlotLifetime();
    *mAlive = false;
}

// Searches the bound parameters in order and returns null when the id is not bound or has no
// controller. The controller stays owned by the binding, so callers must not delete it.
IParameterController* VaroPresetManager::FindController(std::int32_t paramId) const
{
    for (const auto& parameter : GetBoundParameters())
        if (parameter.mParamId == paramId && parameter.mController != nullptr)
            return parameter.mController.get();
    return nullptr;
}

void VaroPresetManager::UpdateViewFromModel(std::int32_t paramId)
{
    // Without a load parameter mLoadParamId is -1 too, so the second test keeps an id of -1 from
    // passing as a match.
    if (paramId != mLoadParamId || paramId == -1)
        return;
    const IParameterController* controller = FindController(paramId);
    const IDataParameterController* data = controller != nullptr ? DataFace(*controller) : nullptr;
    if (data == nullptr)
        return;
    const std::string path = data->GetValueData();
    // While a preset is being loaded the path is just remembered and its file is not read, so the
    // file's values do not overwrite those the preset brings.
    if (controller->IsLoadingPreset())
    {
        mCurrentFile = Slashed(path);
        return;
    }
    Load(path, false);
}

// Sets the parameter that marks a load in progress: 1 before values are applied and 0 afterwards.
// If no controller is found for it, nothing happens.
void VaroPresetManager::SetPresetLoading(float value)
{
    if (IParameterController* controller = FindController(mPresetLoadingParamId))
        controller->SetValue(value, false);
}

// Null when the generator, the preset manager or the undo system is missing; Load then applies the
// file without recording a change.
IUndoSystem* VaroPresetManager::FindUndoSystem() const
{
    IPresetManager* presets = GetGenerator() != nullptr ? GetGenerator()->GetPresetManager() : nullptr;
    return presets != nullptr ? presets->GetUndoSystem() : nullptr;
}

void VaroPresetManager::Load(const std::string& path, bool relative)
{
    if (path.empty())
        return;
    std::string fullPath = path;
    if (relative)
    {
        // The path comes from a signal: it must not climb out of the sample folder.
        fullPath = mBaseFolder + path;
        if (mBaseFolder.empty() || !IsPathInside(Utf8ToPath(fullPath), Utf8ToPath(mBaseFolder)))
        {
            CORVELL_LOG_ERROR(kLogCategory, "refused to load ", fullPath, ": outside the sample folder \"",
                              mBaseFolder, "\"");
            return;
        }
    }

    const std::weak_ptr<bool> alive = mAlive;
    // Serves both as the load made now and as the redo step, so it captures the path by value and
    // checks that the manager still exists before touching it.
    auto load = [this, alive, fullPath] {
        if (alive.expired())
            return true;
        SetPresetLoading(1.0f);
        const std::int32_t status = LoadInternal(fullPath);
        if (status != kOk)
            ShowError(status, fullPath);
        // Reached after a failed load as well, because LoadInternal reports its failures through
        // the status, so the loading mark does not stay on.
        SetPresetLoading(0.0f);
        return true;
    };

    IUndoSystem* undo = mUndoRedoTransaction ? FindUndoSystem() : nullptr;
    bool recordingWasOn = false;
    if (undo != nullptr)
    {
        // Takes the present values in the same text form a save uses, before the load changes
        // them. Entries whose conditions do not hold now are left out.
        std::vector<std::pair<std::string, std::string>> previous;
        for (const auto& entry : mEntries)
            if (CheckSaveConditions(entry))
                previous.emplace_back(entry.mKey, ValueToString(entry));
        // Undo then restores the last entry first: keys a, b, c are written back as c, b, a.
        if (mReversedUndo)
            std::reverse(previous.begin(), previous.end());
        // The undone load's file is no longer what the values hold: with dont-reload, a
        // redo or the same load again would otherwise skip the read.
        auto restore = [this, alive, previous = std::move(previous), previousFile = mCurrentFile] {
            if (alive.expired())
                return true;
            mCurrentFile = previousFile;
            SetPresetLoading(1.0f);
            for (const auto& [key, value] : previous)
            {
                const std::int32_t status = ReadAndNotifyValue(key, value);
                // Unlike a file load, which goes on after a bad value, the restore stops at the
                // first failure and leaves the remaining entries as they are.
                if (status != kOk)
                {
                    // The values come from memory and not from a file, so there is no path to name
                    // in the message.
                    ShowError(status, "");
                    break;
                }
            }
            SetPresetLoading(0.0f);
            return true;
        };
        // The change is recorded before recording is switched off. The load then runs with it off,
        // so the parameter writes do not add changes of their own beside this one. stem() drops
        // the extension: "/kits/Rock.xml" is listed as "Load Rock".
        undo->AddLambdaChange(load, std::move(restore), "Load " + Utf8ToPath(fullPath).stem().string());
        recordingWasOn = undo->IsEnabled();
        undo->SetEnabled(false);
    }
    load();
    // Recording comes back only if it was on before, so a load made while it was off leaves it
    // off.
    if (recordingWasOn)
        undo->SetEnabled(true);
}

std::int32_t VaroPresetManager::LoadInternal(const std::string& fullPath)
{
    // Brought to generic form so that the same file compares equal to mCurrentFile whichever
    // separators the caller used.
    const std::string path = ToGenericPath(Utf8ToPath(fullPath));
    if (path == mCurrentFile && mDontReload)
        return kOk;
    mCurrentFile = path;

    xml_tools::Document document;
    std::string text;
    const xml_tools::Element* root = PresetFileValues::LoadRoot(path, document, text);
    // This exit and the one for nested repeats come before any parameter is touched, so a file
    // refused here leaves the current values in place.
    if (root == nullptr)
        return kCannotOpen;
    // The file comes from outside: its expansion must stay bounded.
    if (HasNestedRepeats(*root, 0))
    {
        CORVELL_LOG_ERROR(kLogCategory, " nested repeating elements refused in ", path);
        return kCannotOpen;
    }

    // Entries go back to their defaults first, because a file may lack some of them, such as those
    // whose conditions did not hold at the save. Without this step they would keep values from
    // before the load. Parameters that cannot be reset keep theirs.
    for (const auto& entry : mEntries)
    {
        IParameterController* controller = FindController(entry.mParamId);
        if (controller == nullptr || !controller->CanReset())
            continue;
        if (DataFace(*controller) != nullptr)
            controller->SetValueData(nullptr, 0, false);
        else
            controller->SetValue(controller->GetDefaultValue(), false);
    }

    // Every node is applied; the first failure is what the load reports, so a corrupt value
    // is not hidden by a good one after it.
    std::int32_t status = kOk;
    // The file is expanded against a new BasicShared, so it does not share the one used to build
    // the view.
    BasicShared fresh;
    try
    {
        DeclarativeUI::ExpandNodeChildren(root, fresh, "param", [&](XmlNode& node) {
            bool hasKey = false;
            bool hasValue = false;
            const std::string key = OwnValue(node, "key", hasKey);
            const std::string value = OwnValue(node, "value", hasValue);
            std::int32_t nodeStatus = kCorrupted;
            if (hasKey && hasValue)
                nodeStatus = ReadAndNotifyValue(key, value);
            else
                CORVELL_LOG_ERROR(kLogCategory, " param without key or value in ", path);
            if (status == kOk)
                status = nodeStatus;
        }, DeclarativeUI::kExpandNumericConstants);
    }
    catch (const std::exception& e)
    {
        // An exception ends the expansion midway. Values applied up to then stay, and the entries
        // not reached keep what the reset gave them.
        CORVELL_LOG_ERROR(kLogCategory, " cannot read ", path, ": ", e.what());
        return kCorrupted;
    }
    return status;
}

std::int32_t VaroPresetManager::ReadAndNotifyValue(const std::string& key, const std::string& value)
{
    const auto found = std::find_if(mEntries.begin(), mEntries.end(),
                                    [&](const VaroPresetParam& entry) { return entry.mKey == key; });
    // A key that is not declared is skipped without an error, so a file may hold more entries than
    // this manager knows.
    if (found == mEntries.end())
        return kOk;
    IParameterController* controller = FindController(found->mParamId);
    if (controller == nullptr)
        return kOk;

    // The kind of parameter decides how the text is read: data first, then discrete names, then
    // plain numbers. ValueToString tests in the same order, and the two must stay in step or saved
    // files will not read back.
    if (const IDataParameterController* data = DataFace(*controller))
    {
        if (data->IsAudioSamplePath())
        {
            // The stored text may be relative to the base folder, because ValueToString cuts that
            // prefix off, so the folder is passed along here.
            const std::string path = PresetFileValues::StoredPathToText(mBaseFolder, value);
            controller->SetValueData(reinterpret_cast<const std::uint8_t*>(path.data()), path.size(), false);
            return kOk;
        }
        std::vector<std::uint8_t> bytes;
        // The parameter's own maximum length goes to the decoder together with the text. When
        // decoding fails the controller is left untouched.
        if (!PresetFileValues::DecodeBase64(value, controller->GetMaxTextLength(), bytes))
        {
            CLog::Log(kLogCategory, kLogError, " cannot decode data for key ", key);
            return kCorrupted;
        }
        controller->SetValueData(bytes.data(), bytes.size(), false);
        return kOk;
    }

    const auto& names = controller->GetItemList();
    if (!names.empty())
    {
        const auto position = std::find(names.begin(), names.end(), value);
        float normalized = 0.0f;
        // The position is spread evenly over 0 to 1: the third of five names gives 2 / 4 = 0.5. An
        // unknown name falls back to 0, the first choice, and still counts as success. A list with
        // one name also gives 0, which avoids dividing by zero.
        if (position != names.end() && names.size() > 1)
            normalized = static_cast<float>(position - names.begin()) / static_cast<float>(names.size() - 1);
        controller->SetValue(normalized, false);
        return kOk;
    }

    if (!IsFloatString(value))
    {
        CLog::Log(kLogCategory, kLogError, " cannot decode float value for key ", key);
        return kCorrupted;
    }
    // The file holds the mapped value, so Unmap turns it back into the normalized one that
    // SetValue takes, the reverse of Map in ValueToString.
    controller->SetValue(controller->GetMapping().Unmap(std::stof(value)), false);
    return kOk;
}

std::string VaroPresetManager::ValueToString(const VaroPresetParam& entry) const
{
    const IParameterController* controller = FindController(entry.mParamId);
    if (controller == nullptr)
        return {};
    if (const IDataParameterController* data = DataFace(*controller))
    {
        if (data->IsAudioSamplePath())
        {
            std::string path = data->GetValueData();
            // Samples below the base folder are stored relative to it, so the preset still fits
            // when that folder moves: with base "/kits/", "/kits/kick.wav" becomes "kick.wav".
            // Other paths are stored whole.
            if (!mBaseFolder.empty() && path.starts_with(mBaseFolder))
                path.erase(0, mBaseFolder.size());
            return path;
        }
        return PresetFileValues::EncodeBase64(data->GetValueBytes());
    }
    if (!controller->GetItemList().empty())
        return PresetFileValues::CurrentValueName(*controller);
    return FormatFloat(static_cast<double>(controller->GetMapping().Map(controller->GetValue())));
}

// All conditions must hold, but one matching value is enough for each. An entry without conditions
// passes. A missing controller or an index outside the name list counts as not met, so the entry
// is left out of the file.
bool VaroPresetManager::CheckSaveConditions(const VaroPresetParam& entry) const
{
    for (const SaveCondition& condition : entry.mConditions)
    {
        const IParameterController* controller = FindController(condition.mParamId);
        if (controller == nullptr)
            return false;
        const auto& names = controller->GetItemList();
        const std::int32_t index = controller->GetDiscreteIndex();
        if (index < 0 || static_cast<std::size_t>(index) >= names.size())
            return false;
        if (std::find(condition.mValues.begin(), condition.mValues.end(), names[static_cast<std::size_t>(index)])
            == condition.mValues.end())
            return false;
    }
    return true;
}

bool VaroPresetManager::IsAllowedSavePath(const std::string& path) const
{
    const fs::path target = Utf8ToPath(path);
    // The list is rebuilt on each call, so folders set later count at once. Empty settings are
    // left out instead of becoming empty roots, and with no roots at all any_of is false and the
    // save is refused.
    std::vector<fs::path> roots = mAllowedSaveFolders;
    if (!mBaseFolder.empty())
        roots.push_back(Utf8ToPath(mBaseFolder));
    const std::string& dataRoot = Resources::GetInstance()->GetDataRoot();
    if (!dataRoot.empty())
        roots.push_back(Utf8ToPath(dataRoot));
    return std::any_of(roots.begin(), roots.end(), [&](const fs::path& root) { return IsPathInside(target, root); });
}

std::int32_t VaroPresetManager::SaveInternal(const std::string& path)
{
    // The path comes from a signal: only the sample folder and the data root take files.
    if (!IsAllowedSavePath(path))
    {
        CORVELL_LOG_ERROR(kLogCategory, " Failed to save preset ", path, ": outside the allowed folders");
        return kCannotWrite;
    }
    xml_tools::Document document;
    xml_tools::Element* root = PresetFileValues::CreateRoot(document);
    if (root == nullptr)
    {
        CLog::Log(kLogCategory, kLogError, " Error on creating XML document.");
        return kCannotCreate;
    }
    xml_tools::Element* version = xml_tools::AppendChild(document, "instrument_version", root);
    xml_tools::AppendAttribute(document, *version, "value", kProductVersionText);
    for (const auto& entry : mEntries)
    {
        if (!CheckSaveConditions(entry))
            continue;
        const IParameterController* controller = FindController(entry.mParamId);
        if (controller == nullptr)
            continue;
        xml_tools::Element* param = xml_tools::AppendChild(document, "param", root);
        xml_tools::AppendAttribute(document, *param, "key", entry.mKey);
        xml_tools::AppendAttribute(document, *param, "value", ValueToString(entry));
        // The normalized value is extra information: LoadInternal reads just "key" and "value".
        // Data parameters have no such number and go without it.
        if (DataFace(*controller) == nullptr)
            xml_tools::AppendAttribute(document, *param, "normalized",
                                       FormatFloat(static_cast<double>(controller->GetValue())));
    }

    const fs::path folder = Utf8ToPath(path).parent_path();
    std::error_code error;
    if (!folder.empty() && !fs::exists(folder, error))
        fs::create_directory(folder, error);
    if (!xml_tools::SaveDocument(path, &document))
    {
        CLog::Log(kLogCategory, kLogError, " Failed to save preset ", path);
        return kCannotWrite;
    }
    return kOk;
}

std::string VaroPresetManager::ErrorMessage(std::int32_t status, const std::string& path)
{
    switch (status)
    {
    case kCannotOpen:
        return "An error occured when loading file " + path + ". File could not be opened.";
    case kCorrupted:
        return "An error occured when loading file " + path + ". File content is corrupted.";
    case kCannotCreate:
        return "An error occured when saving file " + path + ". File content could not be created.";
    case kCannotWrite:
        return "An error occured when saving file " + path + ". File could not be written on disk.";
    default:
        return {};
    }
}

void VaroPresetManager::ShowError(std::int32_t status, const std::string& path)
{
    // The popup is searched for on the first error and then remembered. The SafePointer turns null
    // if the component is deleted, in which case the next error searches again.
    if (mMessagePopup == nullptr && mRoot != nullptr)
    {
        DeclarativeUI::SmartComponent* found = mRoot->FindChildComponent(kPopupName, true);
        if (dynamic_cast<IMessagePopup*>(found) != nullptr)
            mMessagePopup = found;
    }
    auto* popup = dynamic_cast<IMessagePopup*>(mMessagePopup.getComponent());
    // A view without such a popup shows nothing; the status itself has already gone back to the
    // caller of the load or save.
    if (popup == nullptr)
        return;
    // The reset comes before the texts are set, so that nothing from an earlier message is carried
    // over and the new texts are not cleared.
    popup->Reset();
    if (popup->mTitle != nullptr)
        popup->SetTitleText("Error");
    popup->SetMessage(ErrorMessage(status, path));
    popup->GetComponent()->OpenComponent();
}

} // namespace Corvell::JuceCorvellLib
