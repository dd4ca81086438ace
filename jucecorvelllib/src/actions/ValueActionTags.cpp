/*
 * Holds the table that pairs action names with the functions creating those actions, plus two
 * helpers that gather a node's parameter ids and split a text into numbers. The table is a
 * compile-time constant, and ValueActionTags hands out a view of it. The helpers keep no state and
 * can be called in any order.
 */
#include "jucecorvelllib/src/actions/ValueActionTags.h"

#include "jucecorvelllib/src/actions/ABComparison.h"
#include "jucecorvelllib/src/actions/FunctionGenerator.h"
#include "jucecorvelllib/src/actions/GroupVoiceManager.h"
#include "jucecorvelllib/src/actions/KnobMover.h"
#include "jucecorvelllib/src/actions/UnisonPolyConstrainer.h"
#include "jucecorvelllib/src/actions/ExclusiveComboboxValue.h"
#include "jucecorvelllib/src/actions/LinkedComponentParamDispatcher.h"
#include "jucecorvelllib/src/actions/ViewLinked.h"
#include "jucecorvelllib/src/actions/ViewLinkedGroup.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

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
    // Linked parameters.
    ActionTag { "view_linked", &ViewLinked::Create },
    ActionTag { "view_linked_controlled", &ViewLinkedControlled::Create },
    ActionTag { "linkedcompparamdispatcher", &LinkedComponentParamDispatcher::Create },
    ActionTag { "view_linked_group", &ViewLinkedGroup::Create },
    ActionTag { "exclusive_combobox", &ExclusiveComboboxValue::Create },
};
} // namespace

// The span points into kValueActions, which has static storage, so a caller may keep it without
// copying the rows.
std::span<const DeclarativeUI::ActionTag> ValueActionTags()
{
    return kValueActions;
}

std::vector<std::int32_t> BoundParamIds(const DeclarativeUI::ParametersAttributes& attributes)
{
    std::vector<std::int32_t> ids = attributes.mIds;
    // An id of -1 means there is no main parameter. One already in the list keeps its place: main
    // 7 with 3, 7 stays 3, 7, while main 5 gives 5, 3, 7.
    if (attributes.mId != -1 && std::find(ids.begin(), ids.end(), attributes.mId) == ids.end())
        ids.insert(ids.begin(), attributes.mId);
    return ids;
}

std::vector<long long> SplitIndexList(std::string_view text, char separator)
{
    std::vector<long long> values;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = text.find(separator, start);
        // strtoll needs a terminated string, which a string_view does not promise, hence the copy.
        const std::string piece(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        values.push_back(std::strtoll(piece.c_str(), nullptr, 10));
        // The last piece is stored before this test, so "4;" gives 4, 0 and an empty text gives a
        // single 0.
        if (end == std::string_view::npos)
            return values;
        start = end + 1;
    }
}

} // namespace Corvell::JuceCorvellLib
