#include "jucecorvelllib/src/actions/ValueActionTags.h"

#include "jucecorvelllib/src/actions/ABComparison.h"
#include "jucecorvelllib/src/actions/FunctionGenerator.h"
#include "jucecorvelllib/src/actions/GroupVoiceManager.h"
#include "jucecorvelllib/src/actions/KnobMover.h"
#include "jucecorvelllib/src/actions/UnisonPolyConstrainer.h"

#include <algorithm>
#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ActionTag;

constexpr std::array kValueActions {
    ActionTag { "abcomparison", &ABComparison::Create },
    ActionTag { "unisonpolyconstrainer", &UnisonPolyConstrainer::Create },
    ActionTag { "groupvoicemanager", &GroupVoiceManager::Create },
    ActionTag { "function-generator", static_cast<DeclarativeUI::ActionCreator>(&FunctionGenerator::Create) },
    ActionTag { "knob-mover", &KnobMover::Create },
};
} // namespace

std::span<const DeclarativeUI::ActionTag> ValueActionTags()
{
    return kValueActions;
}

std::vector<std::int32_t> BoundParamIds(const DeclarativeUI::ParametersAttributes& attributes)
{
    std::vector<std::int32_t> ids = attributes.mIds;
    if (attributes.mId != -1 && std::find(ids.begin(), ids.end(), attributes.mId) == ids.end())
        ids.insert(ids.begin(), attributes.mId);
    return ids;
}

} // namespace Corvell::JuceCorvellLib
