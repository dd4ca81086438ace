/*
 * Changes how one parameter is presented according to the step of another. Create turns each child
 * element into an entry and registers the action on the source parameter. On each float change of
 * the source, ParamChangedNotification asks SelectEntry for the matching entry and Apply pushes
 * its name, mapping, unit and default to the destination. Entries are matched to steps by
 * position, so the order of the children is part of the declaration.
 */
#include "wrapperlib/src/actions/ParamInfoModifier.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterMappings.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParsingContext.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/actions/ActionGuard.h"
#include "wrapperlib/src/actions/ParamAccess.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Corvell::WrapperLib
{

namespace
{

constexpr std::string_view kActionName = "[ParamInfoModifier]";

// Leading decimal number of the text, 0 when there is none.
float LeadingNumber(const xml_tools::Attribute* attribute)
{
    // strtod needs a terminated string, so the text is copied by its size first. "440 Hz" gives
    // 440.
    const std::string text(attribute->value(), attribute->value_size());
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

ParamInfoModifier::SParamInfo ReadEntry(const JuceCorvellLib::XmlNode& child, const ActionCreatorContext& context,
                                        ContentLoading::ParsingContext& mappingContext)
{
    ParamInfoModifier::SParamInfo entry;
    entry.mName = RequiredSubstitutedAttribute(child, "name", context.Constants());
    // Only the presence of the attribute counts; its value is not read.
    entry.mResetOnChange = xml_tools::FindAttribute(&child, "reset_on_change") != nullptr;
    // Read before the defaults, because a mapped default can be converted only with this step's
    // own mapping.
    entry.mMapping = ContentLoading::ReadMappingAttributes(&child, entry.mName, mappingContext);

    const auto* norm = xml_tools::FindAttribute(&child, "defaultvalnorm");
    const auto* mapped = xml_tools::FindAttribute(&child, "defaultvalmapped");
    // Both attributes set the same normalized default, so giving both would leave it ambiguous.
    if (norm != nullptr && mapped != nullptr)
        CORVELL_THROW("Param " + entry.mName + ": can't have both defaultvalnorm and defaultvalmapped.");
    if (mapped != nullptr && !entry.mMapping)
        CORVELL_THROW("Param " + entry.mName + ": can't defaultvalmapped without a mapping.");
    if (mapped != nullptr)
    {
        // The descriptor owns the mapped-to-normalized conversion; borrow it for this step's curve.
        ParameterDescriptor converter;
        converter.mMapping = *entry.mMapping;
        entry.mDefaultValue = converter.MappedToNormalized(LeadingNumber(mapped));
    }
    else if (norm != nullptr)
        entry.mDefaultValue = LeadingNumber(norm);

    // A missing unit stays unset rather than empty, and Apply then leaves the destination's unit
    // as it is.
    if (const auto* unit = xml_tools::FindAttribute(&child, "unit"))
        entry.mUnit = std::string(unit->value(), unit->value_size());
    return entry;
}

} // namespace

std::unique_ptr<IParamAction> ParamInfoModifier::Create(const ActionCreatorContext& context)
{
    const uint32_t sourceId = context.ResolveRequiredAttribute("src");
    const std::string destName = context.RequiredAttribute("dest");
    const uint32_t destId = context.Resolve(destName);
    if (destId == kNoParamId)
        CORVELL_THROW("[DISCRETE PARAM CONVERTER] dest param not found: " + destName);

    // The mapping reader works on a description file's context: give it the file's constants.
    ContentLoading::ParsingContext mappingContext;
    mappingContext.mStringConstants = context.Constants().mTextConstants;
    mappingContext.mNumericConstants = context.Constants().mNumericConstants;

    std::vector<SParamInfo> entries;
    for (auto* child = context.mElement->first_node(); child != nullptr; child = child->next_sibling())
    {
        // Nodes that are not elements, such as comments, are passed over and so do not shift the
        // numbering of the steps.
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string name(child->name(), child->name_size());
        if (name != "child")
            CORVELL_THROW("[DISCRETE PARAM CONVERTER] Unknown node " + name);
        entries.push_back(ReadEntry(*child, context, mappingContext));
    }

    IParamManager* manager = context.ParamManager();
    if (manager != nullptr)
    {
        const int itemCount = manager->GetParamDescriptor(sourceId).GetNbItems();
        // A mismatch is only logged. With 5 steps and 3 children, steps 3 and 4 select nothing and
        // the destination keeps its last presentation.
        if (itemCount != static_cast<int>(entries.size()))
            CLog::LogError("description", kActionName, " ", context.OptionalAttribute("src"), " has ", itemCount,
                           " steps but ", entries.size(), " children; steps without a child are ignored");
    }

    // The constructor is private, which std::make_unique could not call.
    std::unique_ptr<ParamInfoModifier> action(new ParamInfoModifier(std::move(entries), manager, sourceId, destId));
    // The manager gets a raw pointer; it stays correct when the unique_ptr is handed to the
    // caller, because the object itself does not move.
    if (manager != nullptr)
        manager->AddParamListener(sourceId, action.get());
    return action;
}

ParamInfoModifier::ParamInfoModifier(std::vector<SParamInfo> entries, IParamManager* manager, uint32_t sourceId,
                                     uint32_t destId)
    : mEntries(std::move(entries)), mManager(manager), mParamIds { sourceId, destId }
{
}

ParamInfoModifier::~ParamInfoModifier() = default;

int32_t ParamInfoModifier::SelectEntry(float value, int itemCount, size_t entryCount) noexcept
{
    if (itemCount <= 0 || entryCount == 0 || !std::isfinite(value))
        return -1;
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    // Truncates to the step reached: with 3 items, 0.5 gives 1, 0.99 still gives 1 and only 1.0
    // gives 2. A source with one item selects entry 0 throughout.
    const auto step = static_cast<int64_t>(static_cast<float>(itemCount - 1) * clamped);
    if (step >= static_cast<int64_t>(entryCount))
        return -1;
    return static_cast<int32_t>(step);
}

void ParamInfoModifier::ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t)
{
    if (mManager == nullptr || mParamIds.size() != 2 || id != mParamIds[0] || !value.IsFloat())
        return;
    RunActionGuarded(kActionName, [&] {
        // The item count is asked for on each change instead of being stored at creation.
        const int itemCount = mManager->GetParamDescriptor(id).GetNbItems();
        const int32_t index = SelectEntry(value.GetFloat(), itemCount, mEntries.size());
        if (index < 0)
            return;
        Apply(mEntries[static_cast<size_t>(index)]);
    });
}

void ParamInfoModifier::Apply(const SParamInfo& entry)
{
    const uint32_t dest = mParamIds[1];
    if (auto* editor = dynamic_cast<IParamInfoEditor*>(mManager))
    {
        editor->SetParamDisplayName(dest, entry.mName);
        // Optional parts that the child did not declare are skipped, so the destination keeps what
        // an earlier step set.
        if (entry.mMapping)
            editor->SetParamMapping(dest, *entry.mMapping);
        if (entry.mUnit)
            editor->SetParamUnit(dest, *entry.mUnit);
        if (entry.mDefaultValue)
            editor->SetParamDefaultValue(dest, *entry.mDefaultValue);
    }
    // Stands outside the editor branch, so the value is written even when the manager offers no
    // IParamInfoEditor. It follows the setters, so the new mapping and default are in place before
    // the value changes. Without a declared default there is nothing to reset to.
    if (entry.mResetOnChange && entry.mDefaultValue)
        SetParamValueOrLog(*mManager, 2, dest, ParamValue(*entry.mDefaultValue), kActionName);
}

} // namespace Corvell::WrapperLib
