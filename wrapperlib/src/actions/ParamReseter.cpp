/*
 * Turns a reset declaration into lists of parameter ids and values, then writes those lists when
 * the source parameter changes. Create validates the declaration, works out each value as a float
 * or a byte block, and registers the action on the source and on the optional bypass parameter.
 * From then on ParamChangedNotification drives the work: it keeps the bypass flag and the last
 * source value, asks IsHandled whether the change may write, and lets Reset pick the case whose
 * text matches the current item. The values are computed once, at creation, so a notification
 * evaluates no expression.
 */
#include "wrapperlib/src/actions/ParamReseter.h"

#include "basictools/log/CLog.h"
#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/actions/ActionGuard.h"
#include "wrapperlib/src/actions/IActionsController.h"
#include "wrapperlib/src/actions/ParamAccess.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Corvell::WrapperLib
{

namespace
{

constexpr std::string_view kActionName = "[ParamReseter]";
// Changes that arrive with either of these two sources are remembered but trigger no writes;
// IsHandled tests them.
constexpr uint32_t kSourceSlotRestore = 1;
constexpr uint32_t kSourcePresetLoad = 4;

using JuceCorvellLib::XmlNode;

// Returns a reference, so the fallback has to be static: without a manager the caller still holds
// a valid, default-built descriptor.
const ParameterDescriptor& DescriptorOf(IParamManager* manager, uint32_t id)
{
    static const ParameterDescriptor fallback;
    return manager != nullptr ? manager->GetParamDescriptor(id) : fallback;
}

// Copies by explicit length, so the value need not end in a null character. The attribute must not
// be null.
std::string AttributeText(const xml_tools::Attribute* attribute)
{
    return std::string(attribute->value(), attribute->value_size());
}

// Leading integer of the text, 0 when none; clamped instead of overflowing.
long long LeadingInteger(const std::string& text)
{
    return std::strtoll(text.c_str(), nullptr, 10);
}

// The ids of one "param": its "name", or the run "first" .. "first" + "nb" - 1.
std::vector<uint32_t> ReadParamIds(const XmlNode& param, const ActionCreatorContext& context)
{
    const auto* name = xml_tools::FindAttribute(&param, "name");
    const auto* first = xml_tools::FindAttribute(&param, "first");
    const auto* nb = xml_tools::FindAttribute(&param, "nb");
    // Exactly one of the two forms is accepted: "name" alone, or "first" together with "nb". A
    // "name" with a stray "nb" throws, and so does "first" without "nb".
    if ((name != nullptr && (first != nullptr || nb != nullptr)) || (name == nullptr && (first == nullptr || nb == nullptr)))
        CORVELL_THROW("[ParamReseter] param must either have a \"name\" attribute, or have the \"first\" and \"nb\" "
                      "attributes.");
    if (name != nullptr)
        return { context.Resolve(context.Substitute(AttributeText(name))) };

    const std::string firstName = context.Substitute(AttributeText(first));
    const uint32_t firstId = context.Resolve(firstName);
    // Only the names go through Substitute; "nb" is read as a plain number. Text without leading
    // digits gives 0, and a zero or negative count is an empty run, not an error.
    const long long count = LeadingInteger(AttributeText(nb));
    if (count <= 0)
        return {};
    if (firstId == kNoParamId)
    {
        // Counting from the unknown id would reach arbitrary parameters.
        CLog::LogError("description", kActionName, " param not found: ", firstName, "; its run of ", count,
                       " is not reset");
        return {};
    }
    // The internal bit is masked off so that only the position inside the slot counts. The test
    // subtracts from the slot size because adding a huge "nb" to the index could overflow. If a
    // slot held 100 ids, a run starting at index 98 could have 2 members, and 3 would throw. The
    // test also bounds the reserve below.
    const auto index = static_cast<long long>(GetIndexInSlot(firstId) & ~kInternalParamIdBit);
    if (count > static_cast<long long>(kParamIdsPerSlot) - index)
        CORVELL_THROW("[ParamReseter] param " + firstName + ": nb " + std::to_string(count) +
                      " runs past the parameters of its slot.");
    std::vector<uint32_t> ids;
    ids.reserve(static_cast<size_t>(count));
    for (long long i = 0; i < count; ++i)
        ids.push_back(firstId + static_cast<uint32_t>(i));
    return ids;
}

// Picks the value from at most one of three attributes and falls back to the descriptor's own
// reset value when none is given. The descriptor must be that of the parameter being reset, since
// mapped values and item numbers are converted with it.
float ReadResetValue(const XmlNode& param, const ParameterDescriptor& descriptor, const ActionCreatorContext& context)
{
    const auto* norm = xml_tools::FindAttribute(&param, "defaultvalnorm");
    const auto* mapped = xml_tools::FindAttribute(&param, "defaultvalmapped");
    const auto* item = xml_tools::FindAttribute(&param, "default_item");
    if ((norm != nullptr) + (mapped != nullptr) + (item != nullptr) > 1)
        CORVELL_THROW("[ParamReseter] param " + descriptor.mName +
                      ": \"defaultvalnorm\", \"defaultvalmapped\", and \"default_item\" are exclusive.");
    const auto& constants = context.Constants().mNumericConstants;
    const auto evaluate = [&](const xml_tools::Attribute* attribute) {
        return ArithmeticExpression::EvaluateOrThrow(AttributeText(attribute), constants);
    };
    if (norm != nullptr)
        return static_cast<float>(evaluate(norm));
    if (mapped != nullptr)
        return descriptor.MappedToNormalized(static_cast<float>(evaluate(mapped)));
    if (item != nullptr)
    {
        const double raw = evaluate(item);
        const int count = descriptor.GetNbItems();
        // Converting a double outside the range of long long is undefined, so the value is clamped
        // first. Infinity and NaN become -1, which the next test rejects. A fraction is cut off:
        // 2.7 selects item 2.
        const long long k = std::isfinite(raw) ? static_cast<long long>(std::clamp(raw, -1.0e12, 1.0e12)) : -1;
        if (k < 0 || k >= count)
            CORVELL_THROW("[ParamReseter] " + descriptor.mName + ": default_item " + std::to_string(k) +
                          " invalid. Parameter has " + std::to_string(count) + " discrete values.");
        // Items are spread evenly over 0..1: with 5 items, default_item 1 gives 1 / 4 = 0.25. A
        // single item would divide by zero, so it maps to 0.
        return count == 1 ? 0.0f : static_cast<float>(k) / static_cast<float>(count - 1);
    }
    return descriptor.mResetValue;
}

// Builds a block as long as the parameter's default data by repeating one value through it.
// Writing a block of the default's size keeps the length independent of the declaration.
std::vector<uint8_t> ReadDataReset(const XmlNode& param, const ParameterDescriptor& descriptor)
{
    const auto* initValue = xml_tools::FindAttribute(&param, "datainitval");
    if (initValue == nullptr)
        CORVELL_THROW("[ParamReseter] When using data, you must provide a data reset value.");
    const auto* typeAttribute = xml_tools::FindAttribute(&param, "datainitype");
    const std::string type = typeAttribute != nullptr ? AttributeText(typeAttribute) : "float";

    uint32_t size = 0;
    descriptor.mDefaultValue.GetData(size);
    std::vector<uint8_t> bytes(size, 0);
    const std::string text = AttributeText(initValue);
    if (type == "float")
    {
        // The fill below copies whole floats, so a size that is not a multiple of four would make
        // the last copy run past the buffer. For a 12-byte block, "0.5" is written three times.
        if (size % 4 != 0)
            CORVELL_THROW("When using datainitval, the datasize should be a multiple of " + std::to_string(4));
        const auto value = static_cast<float>(std::strtod(text.c_str(), nullptr));
        for (size_t offset = 0; offset < bytes.size(); offset += sizeof value)
            std::memcpy(bytes.data() + offset, &value, sizeof value);
    }
    else if (type == "byte")
    {
        // The range is checked before the cast, which would otherwise wrap: 256 would become 0.
        const long long value = LeadingInteger(text);
        if (value < 0 || value > 255)
            CORVELL_THROW("byte datainitval must be between 0 and 255.");
        std::fill(bytes.begin(), bytes.end(), static_cast<uint8_t>(value));
    }
    return bytes;
}

void ReadResets(const XmlNode& parent, const ActionCreatorContext& context, ParamReseter::SResetList& resets)
{
    JuceCorvellLib::DeclarativeUI::ExpandNodeChildren(
        &parent, context.Constants(), "param",
        [&](XmlNode& param) {
            for (const uint32_t id : ReadParamIds(param, context))
            {
                // The value is read again for each id of a run because every parameter has its own
                // descriptor. The same default_item 1 gives 0.5 for a parameter with 3 items and
                // 0.25 for one with 5. The type of the descriptor's default value decides which
                // list receives the reset.
                const ParameterDescriptor& descriptor = DescriptorOf(context.ParamManager(), id);
                if (descriptor.mDefaultValue.IsFloat())
                    resets.mFloats.push_back({ id, ReadResetValue(param, descriptor, context) });
                else
                    resets.mData.push_back({ id, ReadDataReset(param, descriptor) });
            }
        },
        kExpandActionChildren);
}

} // namespace

// Throws on the first invalid part of the declaration. The listeners are added only after all
// checks, so a throw never leaves the manager with a pointer to a destroyed action.
std::unique_ptr<IParamAction> ParamReseter::Create(const ActionCreatorContext& context)
{
    const uint32_t sourceId = context.ResolveRequiredAttribute("src");
    if (sourceId == kNoParamId)
        CORVELL_THROW("[ParamReseter] master param not found");
    const std::string bypassName = context.OptionalAttribute("bypass-param");
    const bool hasBypass = xml_tools::FindAttribute(context.mElement, "bypass-param") != nullptr;
    const uint32_t bypassId = hasBypass ? context.Resolve(bypassName) : kNoParamId;

    const ParameterDescriptor& source = DescriptorOf(context.ParamManager(), sourceId);
    if (!source.mDiscrete)
        CORVELL_THROW("[ParamReseter] SrcParam must be discrete: " + source.mName + " [" + context.mTag + "]");
    const std::vector<std::string>& items = source.GetItemList().mItems;

    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<ParamReseter> action(new ParamReseter(context, sourceId, bypassId));
    JuceCorvellLib::DeclarativeUI::ExpandNodeChildren(
        context.mElement, context.Constants(), "",
        [&](XmlNode& child) {
            const std::string name(child.name(), child.name_size());
            if (name == "child")
            {
                SResetCase resetCase;
                resetCase.mValueName = xml_tools::GetRequiredAttribute(&child, "name");
                if (std::find(items.begin(), items.end(), resetCase.mValueName) == items.end())
                    CORVELL_THROW("[ParamReseter] Child name:  " + resetCase.mValueName + " not in params names.");
                ReadResets(child, context, resetCase.mResets);
                action->mCases.push_back(std::move(resetCase));
            }
            else if (name == "all")
                ReadResets(child, context, action->mCommon);
            else
                CORVELL_THROW("[ParamReseter] Unknown node " + name);
        },
        kExpandActionChildren);

    // A step that needs no resets of its own still needs a "child" node: a source with 3 items and
    // only 2 children is rejected.
    if (action->mCases.size() != items.size())
        CORVELL_THROW("[ParamReseter] Number of child:  " + std::to_string(action->mCases.size()) +
                      " != Numbers of param values: " + std::to_string(items.size()));

    if (const auto* bypassOnUndo = xml_tools::FindAttribute(context.mElement, "bypass-on-undo-redo"))
        action->mBypassOnUndoRedo =
            xml_tools::ParseBoolWithConstants(AttributeText(bypassOnUndo), context.mTag, "bypass-on-undo-redo",
                                              context.Constants().mNumericConstants);

    if (action->mManager != nullptr)
    {
        action->mManager->AddParamListener(sourceId, action.get());
        if (bypassId != kNoParamId)
            action->mManager->AddParamListener(bypassId, action.get());
    }
    return action;
}

ParamReseter::ParamReseter(const ActionCreatorContext& context, uint32_t sourceId, uint32_t bypassId)
    : mSourceId(sourceId), mBypassId(bypassId), mManager(context.ParamManager()), mController(context.Controller())
{
}

ParamReseter::~ParamReseter() = default;

// Tells whether a source change may write resets. Without a controller there is no loading,
// restoring or undo state to ask about, so only the bypass flag and the change source count. Undo
// blocks the writes only if mBypassOnUndoRedo is set.
bool ParamReseter::IsHandled(uint32_t changeSource) const
{
    if (mBypassed || changeSource == kSourceSlotRestore || changeSource == kSourcePresetLoad)
        return false;
    if (mController == nullptr)
        return true;
    return !mController->IsPresetLoading() && !mController->IsRestoringState() && !mController->IsAnySlotBuildingGui()
           && !(mBypassOnUndoRedo && mController->IsUndoApplying());
}

void ParamReseter::ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource)
{
    // The bypass parameter is handled first and only sets the flag: 0.5 and above switches it on.
    // Switching it off does not catch up on resets skipped in the meantime.
    if (id == mBypassId)
    {
        mBypassed = value.IsFloat() && value.GetFloat() >= 0.5f;
        return;
    }
    if (id != mSourceId || mManager == nullptr)
        return;
    const float newValue = value.GetFloat();
    // Raw values are compared, not steps, so with 3 items a move from 0.5 to 0.6 still counts as a
    // change although both select item 1. mLastValue starts at -1, which makes the first value in
    // 0..1 a change.
    const bool changed = !value.IsFloat() || newValue != mLastValue;
    if (!IsHandled(changeSource))
    {
        // The value is remembered even though nothing is written. If a preset load moves the
        // source to 0.5, a later notification that repeats 0.5 does nothing, while 1.0 runs the
        // resets.
        mLastValue = newValue;
        return;
    }
    if (!changed)
        return;
    // Stored before Reset runs, so a notification that comes back during the writes with the same
    // source value finds no change and does not start again.
    mLastValue = newValue;
    RunActionGuarded(kActionName, [&] { Reset(newValue, changeSource); });
}

void ParamReseter::Reset(float value, uint32_t changeSource)
{
    const auto& items = mManager->GetParamDescriptor(mSourceId).GetItemList().mItems;
    // Leaves before the common list too. NaN has to be stopped here because std::clamp would pass
    // it through to the integer cast.
    if (items.empty() || !std::isfinite(value))
        return;
    // A value outside 0..1 must not pick an item that does not exist.
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    // Truncates over size - 1 intervals: with 3 items, 0.5 gives 1, 0.9 gives 1.8 and so 1, and
    // only 1.0 reaches item 2.
    const auto step = std::min(static_cast<size_t>(static_cast<float>(items.size() - 1) * clamped), items.size() - 1);
    const std::string& text = items[step];
    const auto found = std::find_if(mCases.begin(), mCases.end(),
                                    [&](const SResetCase& resetCase) { return resetCase.mValueName == text; });
    if (found != mCases.end())
        Write(found->mResets, changeSource);
    // The common list is written even when no case matched. It comes last, so a parameter present
    // in both lists ends with the common value.
    Write(mCommon, changeSource);
}

// Passes on the change source of the notification that caused the reset, so the writes carry the
// same origin as the source change. Floats go first, then data blocks, each in declaration order.
void ParamReseter::Write(const SResetList& resets, uint32_t changeSource)
{
    for (const auto& reset : resets.mFloats)
        SetParamValueOrLog(*mManager, changeSource, reset.mId, ParamValue(reset.mValue), kActionName);
    for (const auto& reset : resets.mData)
        SetParamValueOrLog(*mManager, changeSource, reset.mId, ParamValue(reset.mBytes.data(), reset.mBytes.size()),
                           kActionName);
}

} // namespace Corvell::WrapperLib
