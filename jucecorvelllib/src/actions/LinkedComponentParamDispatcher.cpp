/*
 * Lets one master parameter move a set of linked followers. Create turns a numbered name pattern
 * from the XML into parameter ids, which the base class binds to controllers. SetStatus then picks
 * the master and the followers by row index, and OnMasterChanged computes and delivers the new
 * follower values. UpdateViewFromModel measures a follower's distance again when its value
 * changes. All of them share the master's id, its last known value and the map of distances, with
 * -1 standing for no master.
 */
#include "jucecorvelllib/src/actions/LinkedComponentParamDispatcher.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace Corvell::JuceCorvellLib
{

namespace
{

using DeclarativeUI::IParameterController;
using XMLUtilsInternal::OwnAttribute;
using XMLUtilsInternal::ValueOf;

constexpr const char* kContext = "[LINKED COMPONENT PARAM DISPATCHER] ";

const XmlAttribute& RequiredAttribute(const XmlNode& element, std::string_view name)
{
    const XmlAttribute* attribute = OwnAttribute(&element, name);
    if (attribute == nullptr)
        CORVELL_THROW(kContext + std::string("Missing attribute ") + std::string(name));
    return *attribute;
}

/** The attribute read from its start as a decimal integer (0 when absent or unreadable). */
long DecimalAttribute(const XmlNode& element, std::string_view name)
{
    // The copy into std::string gives strtol the terminated text it needs, and it lives until the
    // call has returned.
    const XmlAttribute* attribute = OwnAttribute(&element, name);
    return attribute != nullptr ? std::strtol(std::string(ValueOf(attribute)).c_str(), nullptr, 10) : 0;
}

} // namespace

std::unique_ptr<DeclarativeUI::ISmartComponentListener>
LinkedComponentParamDispatcher::Create(const DeclarativeUI::ActionCreation& creation)
{
    const XmlNode& element = creation.mElement;
    const std::string prefix(ValueOf(&RequiredAttribute(element, "param_prefix")));
    const std::string countText(ValueOf(&RequiredAttribute(element, "params_count")));
    const XmlAttribute* suffixAttribute = OwnAttribute(&element, "param_suffix");
    const std::string suffix = suffixAttribute != nullptr ? std::string(ValueOf(suffixAttribute)) : std::string();

    // The count sizes the binding: an unbounded number from the XML would make the build
    // resolve (and bind) billions of names.
    char* end = nullptr;
    // strtol sets errno on overflow but doesn't clear it on success, so an old ERANGE would reject
    // a good count.
    errno = 0;
    const long count = std::strtol(countText.c_str(), &end, 10);
    // An end pointer still at the start means no digits were read. Zero is accepted and gives an
    // empty row.
    if (end == countText.c_str() || errno == ERANGE || count < 0 || count > kMaxParamsCount)
        CORVELL_THROW(kContext + std::string("params_count must be a number from 0 to ")
                      + std::to_string(kMaxParamsCount) + ": " + countText);

    std::vector<std::int32_t> ids;
    // Numbers start at 1 while row positions start at 0. Prefix "Voice", suffix "Level" and count
    // 4 give Voice1Level to Voice4Level, in that order.
    for (long k = 1; k <= count; ++k)
        ids.push_back(DeclarativeUI::ResolveParamId({}, creation.mShared, prefix + std::to_string(k) + suffix, false));

    const XmlAttribute* mode = OwnAttribute(&element, "update-mode");
    // Any other mode, or none, writes the followers directly.
    const bool bySignal = mode != nullptr && ValueOf(mode) == "signal";
    return std::make_unique<LinkedComponentParamDispatcher>(creation.mTitle, &creation.mBuilder, ids, bySignal,
                                                            DecimalAttribute(element, "absolute_link") == 1,
                                                            DecimalAttribute(element, "keep_diff") == 1);
}

LinkedComponentParamDispatcher::LinkedComponentParamDispatcher(const std::string& title,
                                                               DeclarativeUI::IParameterControllerGenerator* generator,
                                                               const std::vector<std::int32_t>& paramIds,
                                                               bool updateBySignal, bool absolute, bool keepDifference)
    : ISmartComponentListener(title),
      IViewControlled(generator, paramIds, nullptr),
      mKeepDifference(keepDifference),
      mUpdateBySignal(updateBySignal),
      mAbsolute(absolute)
{
    RegisterSignal<void(int, float)>("lcpd_updateparam", &mUpdateParam);
    RegisterSlot<void(int, int)>("LinkedComponentParamDispatcherStatus",
                                 [this](int index, int action) { SetStatus(index, action); });
    RegisterSlot<void(int, float)>("lcpdParamChanged", [this](int paramId, float value) { OnMasterChanged(paramId, value); });
}

LinkedComponentParamDispatcher::~LinkedComponentParamDispatcher()
{
    // The slot lambdas hold this, so their lifetime is ended before the members they use are
    // destroyed.
    EndSlotLifetime();
}

DeclarativeUI::IParameterController* LinkedComponentParamDispatcher::FindController(std::int32_t paramId) const
{
    // -1 is the no-parameter marker, so it must not match a bound entry that carries the same id.
    if (paramId == -1)
        return nullptr;
    for (const BoundParameter& parameter : GetBoundParameters())
        if (parameter.mParamId == paramId)
            return parameter.mController.get();
    return nullptr;
}

void LinkedComponentParamDispatcher::SetStatus(std::int32_t index, std::int32_t action)
{
    if (index < 0 || static_cast<std::size_t>(index) >= GetBoundParameters().size())
        return;
    const std::int32_t p = GetParamIdFromIdx(index);
    const IParameterController* controller = FindController(p);
    if (controller == nullptr)
    {
        CORVELL_LOG_ERROR("gui", GetListenerName(), ": no parameter at index ", index);
        return;
    }
    switch (action)
    {
    case kUnlink:
        mFollowers.erase(p);
        break;
    // Linking again keeps the distance already stored, because try_emplace leaves an existing
    // entry alone. A link made before there is a master measures against -1, and kMakeMaster
    // replaces that distance.
    case kLink:
        // The master following itself would move twice per move in relative mode.
        if (p != mMasterId)
            mFollowers.try_emplace(p, mMasterValue - controller->GetValue());
        break;
    // The previous master doesn't become a follower by this; it has to be linked separately.
    case kMakeMaster:
        mMasterId = p;
        mMasterValue = controller->GetValue();
        mFollowers.erase(p);
        // Distances measured before (against no master, or another one) mean nothing now.
        for (auto& [id, offset] : mFollowers)
            if (const IParameterController* follower = FindController(id))
                offset = mMasterValue - follower->GetValue();
        break;
    default:
        break;
    }
}

void LinkedComponentParamDispatcher::OnMasterChanged(std::int32_t paramId, float value)
{
    if (paramId != mMasterId || mMasterId == -1)
        return;
    // The slot takes whatever a connection sends: a value that is no number would reach every follower.
    if (!std::isfinite(value))
    {
        CORVELL_LOG_ERROR("gui", GetListenerName(), ": master value ", value, " ignored");
        return;
    }
    // The new value is stored even when nobody follows, so a later link measures from where the
    // master really is. It is also stored before any follower is written, so a distance measured
    // during those writes uses the new value.
    const float old = mMasterValue;
    mMasterValue = value;
    if (mFollowers.empty())
        return;
    // With no earlier master value there is no move to pass on, so the change counts as zero.
    const float delta = old == -1.0f ? 0.0f : value - old;
    // A slot on the signal may link or unlink: walk a copy.
    const std::vector<std::pair<std::int32_t, float>> followers(mFollowers.begin(), mFollowers.end());
    // A follower unlinked during the walk still gets this move, and one linked during it waits for
    // the next.
    for (const auto& [id, offset] : followers)
    {
        IParameterController* follower = FindController(id);
        if (follower == nullptr)
            continue;
        const float current = follower->GetValue();
        // Absolute wins when both flags are set. Say the master goes from 0.5 to 0.7, the stored
        // distance is 0.3 and the follower stands at 0.25: absolute gives 0.7, keeping the
        // distance gives 0.4, and the relative move gives 0.45.
        float target = mAbsolute ? value : mKeepDifference ? value - offset : current + delta;
        target = std::clamp(target, 0.0f, 1.0f);
        // A follower already at its target, for instance one held at 1.0 by the clamp, causes no
        // write and no signal.
        if (target == current)
            continue;
        // In signal mode nothing is written here; applying the value is left to whatever is
        // connected to the signal.
        if (mUpdateBySignal)
            mUpdateParam(id, target);
        else
            follower->SetValue(target, false);
    }
}

void LinkedComponentParamDispatcher::UpdateViewFromModel(std::int32_t paramId)
{
    // Changes of the master or of unlinked parameters end here, so the master value isn't updated
    // by this path.
    const auto found = mFollowers.find(paramId);
    if (found == mFollowers.end())
        return;
    // With the master at 0.6, a follower moved to 0.4 gets the distance 0.2, which the next master
    // move uses when distances are kept.
    if (const IParameterController* follower = FindController(paramId))
        found->second = mMasterValue - follower->GetValue();
}

} // namespace Corvell::JuceCorvellLib
