/*
 * Keeps a group of parameters at the same value, or at the mirrored value for reversed members.
 * Create validates the declaration, records masters for reversed members and registers the action
 * on the members and on the optional link parameter. ParamChangedNotification then either switches
 * the link, aligning the members on the first one when it turns on, or passes a member's change on
 * to the others. The id stored in mPropagatingId keeps the resulting notifications of other
 * parameters from starting a new round.
 */
#include "wrapperlib/src/actions/ParamLinked.h"

#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/actions/ActionGuard.h"
#include "wrapperlib/src/actions/IActionsController.h"
#include "wrapperlib/src/actions/ParamAccess.h"

#include <algorithm>

namespace Corvell::WrapperLib
{

namespace
{

constexpr std::string_view kActionName = "[ParamLinked]";
// Used for BeginEdit and EndEdit only; the value writes between them carry the change source of
// the change that caused them.
constexpr uint32_t kShellChangeSource = 2;

// A missing attribute means false. The text is parsed without the file's constants, unlike
// "unidirectional" in Create.
bool PlainBool(const JuceCorvellLib::XmlNode& element, std::string_view name)
{
    const auto* attribute = xml_tools::FindAttribute(&element, name);
    if (attribute == nullptr)
        return false;
    return xml_tools::ParseBool(std::string_view(attribute->value(), attribute->value_size()),
                                std::string_view(element.name(), element.name_size()), name);
}

const ParameterDescriptor& DescriptorOf(IParamManager* manager, uint32_t id)
{
    // Static, so the returned reference outlives the call. Without a manager the checks in Create
    // run against a default descriptor.
    static const ParameterDescriptor fallback;
    return manager != nullptr ? manager->GetParamDescriptor(id) : fallback;
}

/** Writes the master a reversed member follows into the member's descriptor in the instrument
    of its slot, where the data bridge looks for it. */
void RecordMasterOfReversedMember(const ActionCreatorContext& context, uint32_t memberId, uint32_t masterId)
{
    const uint32_t slot = GetSlotFromParamId(memberId);
    // The slot whose file is read may still be loading its instrument: the environment knows it.
    int32_t instrumentKey = 0;
    if (slot == context.mEnvironment.mSlot)
        instrumentKey = context.mEnvironment.mInstrumentKey;
    else if (context.Controller() != nullptr)
        instrumentKey = context.Controller()->GetSlotInstrumentKey(slot);
    InstrumentParamDesc* table = FindInstrumentParamDesc(instrumentKey);
    if (table == nullptr)
        return;
    const uint32_t index = GetIndexInSlot(memberId);
    // The index still carries the internal bit, which GetDescriptor is given as well; only the
    // bounds check needs the plain position in its table.
    const uint32_t plainIndex = index & ~kInternalParamIdBit;
    const size_t count = IsInternalParamId(memberId) ? table->mInternalParamDescriptors.size()
                                                     : table->mVstParamDescriptors.size();
    if (plainIndex >= count)
        return;
    ParameterDescriptor& descriptor = table->GetDescriptor(index);
    // A second read of the same file writes nothing the audio thread could see changing.
    if (descriptor.mMasterParam != static_cast<int32_t>(masterId))
        descriptor.mMasterParam = static_cast<int32_t>(masterId);
}

} // namespace

std::unique_ptr<IParamAction> ParamLinked::Create(const ActionCreatorContext& context)
{
    const JuceCorvellLib::XmlNode& element = *context.mElement;
    // Such an element produces no action, and nothing else in it is read or checked.
    if (PlainBool(element, "patchery"))
        return nullptr;

    IParamManager* manager = context.ParamManager();
    uint32_t linkId = kNoParamId;
    if (xml_tools::FindAttribute(&element, "link") != nullptr)
    {
        linkId = context.Resolve(context.OptionalAttribute("link"));
        // The link is switched by comparing its float with 0, so a parameter holding data could
        // not serve.
        if (!DescriptorOf(manager, linkId).mDefaultValue.IsFloat())
            CORVELL_THROW("[ParamLinked] Link param must be a float param");
    }
    bool unidirectional = false;
    if (const auto* attribute = xml_tools::FindAttribute(&element, "unidirectional"))
        unidirectional = xml_tools::ParseBoolWithConstants(std::string_view(attribute->value(), attribute->value_size()),
                                                           context.mTag, "unidirectional",
                                                           context.Constants().mNumericConstants);

    std::vector<SLinkedParam> members;
    std::vector<std::pair<uint32_t, uint32_t>> reversedMasters;
    for (auto* child = element.first_node(); child != nullptr; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string name(child->name(), child->name_size());
        if (name != "param")
            CORVELL_THROW("[ParamLinked] Unknown node " + name);
        const uint32_t id = context.Resolve(RequiredSubstitutedAttribute(*child, "name", context.Constants()));
        const bool reverse = PlainBool(*child, "reverse");
        const bool master = PlainBool(*child, "master");
        const uint32_t slot = GetSlotFromParamId(id);
        // Slot 0 accepts internal parameters only; other slots accept both kinds.
        if (slot == 0 && !IsInternalParamId(id))
            CORVELL_THROW("ParamLinked must be used with internal parameters only");
        // A reversed member outside slot 0 must be neither sent to the processor nor automatable
        // by the host, and it needs a master to follow.
        if (slot != 0 && reverse)
        {
            const ParameterDescriptor& descriptor = DescriptorOf(manager, id);
            if (descriptor.mProcessorTarget != ParamFlags::kTargetNotTransmitted)
                CORVELL_THROW("Reversed ParamLinked must be used with vst non transmitted to processor only");
            if ((descriptor.mHostFlags & ParamFlags::kHostCanAutomate) != 0)
                CORVELL_THROW("Reversed ParamLinked must be used with vst non automatable only");
            // Searches only the members read so far, so the master has to be declared before the
            // reversed member. The current child is not in the list yet and cannot become its own
            // master.
            const auto firstMaster =
                std::find_if(members.begin(), members.end(), [](const SLinkedParam& m) { return m.mMaster; });
            if (firstMaster == members.end())
                CORVELL_THROW("Reversed ParamLinked must be associated with a master parameter");
            reversedMasters.emplace_back(id, static_cast<uint32_t>(firstMaster->mId));
        }
        // AlignOnFirst copies one value to all members without inverting it, which would not fit a
        // reversed member.
        if (reverse && linkId != kNoParamId)
            CORVELL_THROW("[ParamLinked] reverse and link_param does not work well together");
        members.push_back({ static_cast<int32_t>(id), reverse, master });
    }
    // AlignOnFirst relies on this check when it takes the front of the list.
    if (members.empty())
        CORVELL_THROW("[ParamLinked] Found no parameters to link ");

    // Done only after the whole element has been accepted, so a declaration that throws has
    // changed no descriptor.
    for (const auto& [memberId, masterId] : reversedMasters)
        RecordMasterOfReversedMember(context, memberId, masterId);

    std::unique_ptr<ParamLinked> action(
        new ParamLinked(linkId, std::move(members), unidirectional, manager, context.Controller()));
    action->mReversedMasters = std::move(reversedMasters);
    if (manager != nullptr)
    {
        if (linkId != kNoParamId)
            manager->AddParamListener(linkId, action.get());
        for (const auto& member : action->mMembers)
            manager->AddParamListener(static_cast<uint32_t>(member.mId), action.get());
    }
    return action;
}

// Without a link parameter the group is linked from the start. With one it starts unlinked and
// waits for that parameter to be reported above 0.
ParamLinked::ParamLinked(uint32_t linkId, std::vector<SLinkedParam> members, bool unidirectional,
                         IParamManager* manager, IActionsController* controller)
    : mLinkId(linkId),
      mMembers(std::move(members)),
      mManager(manager),
      mController(controller),
      mLinkActive(linkId == kNoParamId),
      mUnidirectional(unidirectional)
{
}

ParamLinked::~ParamLinked() = default;

// Null means the id is not a member, which is the normal case for the link parameter. For an id
// listed twice, the flags of the later entry apply.
const ParamLinked::SLinkedParam* ParamLinked::FindMember(uint32_t id) const noexcept
{
    const SLinkedParam* found = nullptr;
    for (const auto& member : mMembers)
        if (static_cast<uint32_t>(member.mId) == id)
            found = &member; // the last one counts
    return found;
}

void ParamLinked::ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource)
{
    // Our own writes come back here: only the change being propagated may go on.
    if (mManager == nullptr || (mPropagatingId != 0 && mPropagatingId != id))
        return;
    const SLinkedParam* member = FindMember(id);
    // In one-way mode only masters drive the group. The link parameter passes this test when it is
    // not itself a member.
    if (mUnidirectional && member != nullptr && !member->mMaster)
        return;

    mPropagatingId = id;
    RunActionGuarded(kActionName, [&] {
        const float incoming = value.GetFloat();
        // While a preset loads, a link change only records the new state: aligning now would
        // overwrite member values with the first one's. Member changes go on only when they come
        // from a master.
        if (mController != nullptr && mController->IsPresetLoading())
        {
            if (id == mLinkId)
            {
                mLinkActive = incoming > 0.0f;
                return;
            }
            if (member == nullptr || !member->mMaster)
                return;
        }
        if (id == mLinkId)
        {
            const bool active = incoming > 0.0f;
            // Alignment happens on the change from off to on. Moving the link from 0.4 to 0.9 does
            // nothing, and switching it off leaves the members where they are.
            if (active != mLinkActive)
            {
                mLinkActive = active;
                if (active)
                    AlignOnFirst(changeSource);
            }
        }
        else if (mLinkActive)
            Propagate(id, incoming, changeSource);
    });
    // Zero means idle, so the next change of another parameter can start its own round.
    mPropagatingId = 0;
}

void ParamLinked::AlignOnFirst(uint32_t changeSource)
{
    // Read once before the loop, so all members get the same number: 0.3, 0.8 and 0.1 all become
    // 0.3.
    const float first = GetParamNormalizedValue(*mManager, static_cast<uint32_t>(mMembers.front().mId));
    for (const auto& member : mMembers)
    {
        const auto id = static_cast<uint32_t>(member.mId);
        mManager->BeginEdit(kShellChangeSource, id);
        SetParamValueOrLog(*mManager, changeSource, id, ParamValue(first), kActionName);
        mManager->EndEdit(kShellChangeSource, id);
    }
}

void ParamLinked::Propagate(uint32_t id, float value, uint32_t changeSource)
{
    const SLinkedParam* source = FindMember(id);
    const bool sourceReversed = source != nullptr && source->mReverse;
    for (const auto& member : mMembers)
    {
        const auto memberId = static_cast<uint32_t>(member.mId);
        // Compared by id, so further entries of the changed parameter are skipped too.
        if (memberId == id)
            continue;
        mManager->BeginEdit(kShellChangeSource, memberId);
        // The value is mirrored only when the two flags differ: a plain source at 0.25 puts a
        // reversed member at 0.75, and that member moved to 0.75 puts the plain one at 0.25. Two
        // reversed members share the same value.
        const float target = member.mReverse != sourceReversed ? 1.0f - value : value;
        // Written only when the member does not hold the value already.
        if (GetParamNormalizedValue(*mManager, memberId) != target)
            SetParamValueOrLog(*mManager, changeSource, memberId, ParamValue(target), kActionName);
        // The edit is closed even when no write was needed, so it matches the BeginEdit above.
        mManager->EndEdit(kShellChangeSource, memberId);
    }
}

} // namespace Corvell::WrapperLib
