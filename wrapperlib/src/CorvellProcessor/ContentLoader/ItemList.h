#pragma once

/** The value lists of discrete parameters in instrument description files: named lists at
    the top of a file, lists written inside a "param", references to named lists, generated
    ranges ("from"/"to", "from"/"nb"/"step"), nested lists, lists per instrument version, the
    "default_item" of a discrete parameter, and the program-change descriptor.

    Lists are created in the instrument's descriptor set, which owns them; the parsing
    context's registry only names them, so several keys and parameters may share one list.
    Every failure throws Corvell::CException.
    @code
    ReadItemLists(root, context, true);                       // top-level <item_list name=...>
    ReadParamItems(paramElement, context, descriptor);        // a discrete <param>
    @endcode
*/

#include "basictools/xml_tools/xml_tools.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParsingContext.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"

#include <cstdint>
#include <string>

namespace Corvell::WrapperLib::ContentLoading
{

/** Longest item text accepted, in bytes. */
inline constexpr std::size_t kMaxItemTextLength = 256;
/** Most items one generated range ("from"/"to" or "from"/"nb") may produce. */
inline constexpr uint64_t kMaxGeneratedItems = 1000000;
/** Most items one read may generate from ranges or copy from named lists: a list that names
    an earlier one twice doubles it, so a few lines could otherwise fill the memory. */
inline constexpr uint64_t kMaxBuiltItemsPerRead = 4 * kMaxGeneratedItems;

/** Appends `other` to `list` (ItemList::Append): names, then values shifted by the number of
    values `list` held before. Both lists must have automatic values, else throws
    "Can't use item_list with processor_value attributes when it's not the only node.". */
void AppendItemList(ItemList& list, const ItemList& other);

/** Reads the "item_list" children of `root` into the context's registry; `clear` empties the
    registry first (a file's own root, not an included one). A name already registered throws
    "Duplicated Item List name " + name. */
void ReadItemLists(const xml_tools::Element* root, ParsingContext& context, bool clear);

/** Item lists (plain or versioned) and "default_item" of a discrete parameter: sets the
    discrete flag, the current item list, the versioned list, the initial and reset values. */
void ReadParamItems(const xml_tools::Element* param, ParsingContext& context, ParameterDescriptor& descriptor);

/** The list described by the children of `element`: a shared reference when the only child
    is an "item_list" or a generated range, a new list of the descriptor set otherwise.
    `name` serves the messages; `mapToProcessor` makes a missing "processorvalue" an error
    once an item has given one. */
ItemList* ReadUnversionnedItemList(const xml_tools::Element* element, ParsingContext& context,
                                   const std::string& name, bool mapToProcessor);

/** One versioned "item_list" child of a parameter: appends an entry (version, list, default
    mapping) to the descriptor's versioned list and makes the list current. Versions must not
    decrease ("Versionned item lists must be ordered by version number"). */
void ReadVersionnedItemList(ParsingContext& context, ParameterDescriptor& descriptor,
                            const xml_tools::Element* itemList);

/** A generated range from the "from", "to", "nb", "step", "text" and "first-processor-value"
    attributes of `item`. With `list` null the range is a whole list, shared under its
    generated key ("__From1_To3_V"); otherwise it is generated into (or, when the key is known,
    appended to) `list`. `runningValue` is the next automatic processor value, updated. */
ItemList* GetPrecomputedFromToList(ItemList* list, const xml_tools::Element* item, const std::string& name,
                                   ParsingContext& context, int32_t& runningValue);

/** Fills `descriptor` as the host program-change parameter of MIDI channel `channel`
    ("VST_ProgramChange_" + channel): not automatable, not transmitted, not saved, ignored on
    load, with the 128 items "0".."127" and no processor values. */
ParameterDescriptor& CreateProgramChangeDescriptor(ParameterDescriptor& descriptor, ParametersParsingHelper& helper,
                                                   int channel);

} // namespace Corvell::WrapperLib::ContentLoading
