/*
 * Builds the item names and processor values of discrete parameters from XML children, and
 * registers named lists and generated ranges for reuse. Named lists must be read before the
 * parameters that use them, since references are resolved by lookup. A parameter then either takes
 * one registered list or range by pointer, or gets a new list into which items, nested lists and
 * ranges are copied in document order. The running processor value is handed by reference through
 * that walk, and generated or copied items are charged to the context before they are made.
 */
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ItemList.h"

#include "basictools/log/CLog.h"
#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/ConstantSubstitution.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ContentLoader.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ContentLoadingUtils.h"
#include "wrapperlib/src/Params/InstrumentParamDesc.h"
#include "wrapperlib/src/Params/ParameterFlags.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <tuple>

namespace Corvell::WrapperLib::ContentLoading
{

namespace
{
constexpr std::string_view kItemList = "item_list";
constexpr std::string_view kItem = "item";

ItemList& FindRegisteredList(ParsingContext& context, const std::string& listName)
{
    ItemList* found = FindItemList(context, listName);
    if (found == nullptr)
        CORVELL_THROW("Item List " + listName + " not existing");
    return *found;
}

/** Counts `added` items against the read's limit before they are built. */
void ChargeBuiltItems(ParsingContext& context, uint64_t added, const std::string& name)
{
    context.mBuiltItems += added;
    // A total of exactly kMaxBuiltItemsPerRead still passes. Items written out one by one are not
    // charged.
    if (context.mBuiltItems > kMaxBuiltItemsPerRead)
        CORVELL_THROW(name + ": the item lists of this file would hold more than "
                      + std::to_string(kMaxBuiltItemsPerRead) + " generated or copied items.");
}

int32_t NextRunningValue(const ItemList& list) noexcept
{
    // Goes on from the last stored value, not from the number of items: a last value of 12 gives
    // 13, and an empty list starts at 0.
    return list.mProcessorValues.empty() ? 0 : list.mProcessorValues.back() + 1;
}


// The versioned entry of an item list. The entry keeps its list when the descriptor record
// has room for it; the version and the default mapping are kept in any case.
template <typename Entry>
Entry MakeItemListEntry(const VersionTriplet& version, ItemList* list)
{
    Entry entry;
    entry.mMajor = version.mMajor;
    entry.mMinor = version.mMinor;
    entry.mBugfix = version.mPatch;
    if constexpr (requires { entry.mItemList; })
        entry.mItemList = list;
    else
        (void) list;
    return entry;
}

// "processorvalue" as the engine's int32; a fraction (or a number no int32 holds) is refused.
int32_t ReadExplicitProcessorValue(const std::string& text, const std::string& name, const char* function)
{
    const double number = std::strtod(text.c_str(), nullptr);
    // The open bounds admit exactly the numbers whose truncation fits an int32, so -2147483648.5
    // may be cast but 2147483648 may not. Outside them the cast would be undefined.
    const bool fits = std::isfinite(number) && number > -2147483649.0 && number < 2147483648.0;
    const int32_t value = fits ? static_cast<int32_t>(number) : 0;
    // Compared as floats: 2.5 becomes 2 and is refused, while 2.00000001 rounds to the same float
    // as 2 and is accepted as 2.
    if (!fits || static_cast<float>(value) != static_cast<float>(number))
    {
        CLog::Log("description", kLogError, "Node ", kItem, " in ", name,
                  " uses a non int discrete value, the items should be mapped to int values for the processor");
        throw CException(name + " uses a non int discrete value, the items should be mapped to int values for the processor",
                         function, __LINE__);
    }
    return value;
}

// Calls itself for a kept "if", whose items land in the same list and go on from the same running
// value, as if written in place. Elements with other names are skipped.
void ReadItems(const xml_tools::Element* element, ParsingContext& context, ItemList& list, const std::string& name,
               bool mapToProcessor, int32_t& runningValue)
{
    for (const xml_tools::Element* child : ChildElements(element))
    {
        const std::string_view childName = ElementName(child);
        if (childName == "if")
        {
            if (ContentLoader::EvaluateIf(child, context, IfWalkKind::kItemList))
                ReadItems(child, context, list, name, mapToProcessor, runningValue);
        }
        else if (childName == kItemList)
        {
            if (xml_tools::FindAttribute(child, "version") != nullptr)
                CORVELL_THROW(name + ": can't have versionned item_list inside another item_list.");
            const ItemList& other = FindRegisteredList(context, xml_tools::GetRequiredAttribute(child, "name"));
            ChargeBuiltItems(context, other.mItems.size(), name);
            AppendItemList(list, other);
            // The append shifted the copied values, so the count must resume after the last of
            // them or the next item would repeat a value.
            runningValue = NextRunningValue(list);
        }
        else if (childName == kItem && xml_tools::FindAttribute(child, "from") != nullptr)
        {
            GetPrecomputedFromToList(&list, child, name, context, runningValue);
        }
        else if (childName == kItem)
        {
            std::string text = xml_tools::GetRequiredAttribute(child, "text");
            if (text.size() > kMaxItemTextLength)
                CORVELL_THROW("Item too long " + text);
            list.mItems.push_back(std::move(text));

            int32_t value = runningValue;
            // One explicit value turns automatic numbering off for the rest of the list. After
            // that, an item without a value is logged, and when the list is mapped to the
            // processor the required-attribute lookup below makes it an exception. Otherwise it
            // takes the running value, which counts items and does not follow explicit values:
            // after a first item with 7, the next gets 1.
            if (const auto* processorValue = xml_tools::FindAttribute(child, "processorvalue"))
            {
                list.mAutomaticValues = false;
                value = ReadExplicitProcessorValue(AttributeValue(processorValue), name, __func__);
            }
            else if (!list.mAutomaticValues)
            {
                CLog::Log("description", kLogError, "Node ", kItem, " in ", name,
                          " uses item without specifying the value for the processor\nIf you prefer to have automatic "
                          "values use just never set the processor value for any of the items and values will be "
                          "starting at zero like an enumeration ");
                if (mapToProcessor)
                    xml_tools::GetRequiredAttribute(child, "processorvalue");
            }
            list.mProcessorValues.push_back(value);
            ++runningValue;
        }
    }
}

std::string FormatRangeNumber(float value)
{
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

std::string FormatFixed(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%f", value);
    return buffer;
}

// A range of numbers from "from"/"to" or "from"/"nb"/"step", before it is looked up or built.
struct RangeSpec
{
    enum Kind
    {
        kFromTo,
        kFromNb,
        kFromOnly
    } mKind = kFromOnly;
    int32_t mFirst = 0;
    int32_t mLast = 0;
    float mStart = 0.0f;
    double mStep = 1.0;
    uint64_t mCount = 0;
    uint64_t mSize = 0; ///< items the range generates
    bool mIntegral = false;
    std::string mKey;
    std::string mPrefix;
};

RangeSpec ReadRangeSpec(const xml_tools::Element* item, const std::string& name, ParsingContext& context)
{
    const auto* from = xml_tools::FindAttribute(item, "from");
    if (from == nullptr)
        CORVELL_THROW("Internal error in GetPrecomputedFromToList.");
    const auto* to = xml_tools::FindAttribute(item, "to");
    const auto* nb = xml_tools::FindAttribute(item, "nb");
    const auto* step = xml_tools::FindAttribute(item, "step");

    RangeSpec range;
    if (to != nullptr)
    {
        if (nb != nullptr)
            CORVELL_THROW(name + ": 'to' and 'nb' are mutually exclusive.");
        if (step != nullptr)
            CORVELL_THROW(name + ": 'to' and 'step' can't be used together. Use 'step' and 'nb' instead.");
        range.mKind = RangeSpec::kFromTo;
        range.mFirst = EvaluateInt32(AttributeValue(from), context, name + ": 'from'");
        range.mLast = EvaluateInt32(AttributeValue(to), context, name + ": 'to'");
        // The difference is taken in 64 bits because two int32 ends can lie 4294967295 apart. Both
        // ends count, in either direction: 1 to 3 and 3 to 1 are each 3 items, under different
        // keys.
        const uint64_t span = static_cast<uint64_t>(std::llabs(static_cast<long long>(range.mLast) - range.mFirst)) + 1;
        if (span > kMaxGeneratedItems)
            CORVELL_THROW(name + ": range from " + std::to_string(range.mFirst) + " to " + std::to_string(range.mLast)
                          + " has more than " + std::to_string(kMaxGeneratedItems) + " items.");
        range.mKey = "__From" + std::to_string(range.mFirst) + "_To" + std::to_string(range.mLast);
        range.mSize = span;
    }
    else if (nb != nullptr)
    {
        range.mKind = RangeSpec::kFromNb;
        range.mStart = static_cast<float>(EvaluateNumber(AttributeValue(from), context));
        range.mStep = step != nullptr ? EvaluateNumber(AttributeValue(step), context) : 1.0;
        range.mCount = EvaluateCount(AttributeValue(nb), context, name + ": 'nb'", kMaxGeneratedItems);
        range.mSize = range.mCount;
        const auto wholeInt32 = [](double x) {
            return std::isfinite(x) && std::floor(x) == x && x >= -2147483648.0 && x <= 2147483647.0;
        };
        // Both must be whole for the integer key, and the test also makes the int32 casts below
        // valid. From 10, step 5, nb 3 gives "__From10_Step5_Nb3"; from 0, step 0.5, nb 4 gives
        // "__From0.000000_Step0.500000_Nb4".
        range.mIntegral = wholeInt32(range.mStep) && wholeInt32(range.mStart);
        if (range.mIntegral)
            range.mKey = "__From" + std::to_string(static_cast<int32_t>(range.mStart)) + "_Step"
                         + std::to_string(static_cast<int32_t>(range.mStep)) + "_Nb"
                         + std::to_string(static_cast<int32_t>(range.mCount));
        else
            range.mKey = "__From" + FormatFixed(range.mStart) + "_Step" + FormatFixed(range.mStep) + "_Nb"
                         + std::to_string(range.mCount);
    }

    if (const auto* text = xml_tools::FindAttribute(item, "text"))
        range.mPrefix = AttributeValue(text);
    // The text belongs in the key because it changes the items: 1 to 3 alone and 1 to 3 with "V"
    // must not share a list.
    if (!range.mPrefix.empty())
        range.mKey += "_" + range.mPrefix;
    return range;
}

void GenerateRange(const RangeSpec& range, ItemList& list, int32_t& value)
{
    if (range.mKind == RangeSpec::kFromTo)
    {
        const int64_t direction = range.mFirst <= range.mLast ? 1 : -1;
        // The end test sits inside the loop so that the last number is included whichever way the
        // range runs: 3 to 1 with prefix "V" gives V3, V2, V1, while the processor values still
        // rise.
        for (int64_t j = range.mFirst;; j += direction)
        {
            list.mItems.push_back(range.mPrefix + std::to_string(j));
            list.mProcessorValues.push_back(value++);
            if (j == range.mLast)
                break;
        }
        return;
    }
    float x = range.mStart;
    for (uint64_t i = 0; i < range.mCount; ++i)
    {
        list.mItems.push_back(range.mPrefix + FormatRangeNumber(range.mIntegral ? std::trunc(x) : x));
        list.mProcessorValues.push_back(value++);
        // The step is added in double and the sum rounded to float each time, so the rounding of
        // fractional steps carries over from item to item.
        x = static_cast<float>(x + range.mStep);
    }
}
} // namespace

void AppendItemList(ItemList& list, const ItemList& other)
{
    if (!list.mAutomaticValues || !other.mAutomaticValues)
        CORVELL_THROW("Can't use item_list with processor_value attributes when it's not the only node.");
    // A list appended to itself must be read before it grows.
    const ItemList source = &list == &other ? other : ItemList {};
    const ItemList& from = &list == &other ? source : other;
    // Must be taken before anything is appended, since the count of old values is the shift: with
    // two values held, 0, 1, 2 arrive as 2, 3, 4.
    const auto offset = static_cast<int32_t>(list.mProcessorValues.size());
    list.mItems.insert(list.mItems.end(), from.mItems.begin(), from.mItems.end());
    list.mProcessorValues.reserve(list.mProcessorValues.size() + from.mProcessorValues.size());
    for (const int32_t value : from.mProcessorValues)
        list.mProcessorValues.push_back(value + offset);
}

void ReadItemLists(const xml_tools::Element* root, ParsingContext& context, bool clear)
{
    if (clear)
        context.mItemLists.clear();
    for (const xml_tools::Element* child : ChildElements(root, kItemList))
    {
        const std::string listName = xml_tools::GetRequiredAttribute(child, "name");
        // Generated ranges are registered in the same map, so a list named like the key of a range
        // seen earlier also counts as a duplicate.
        if (FindItemList(context, listName) != nullptr)
            CORVELL_THROW("Duplicated Item List name " + listName);
        ItemList* list = ReadUnversionnedItemList(child, context, listName, false);
        // Registered only after its children were read: a list can refer to lists registered
        // earlier, but not to itself.
        context.mItemLists[listName] = list;
    }
}

// Reads the items first, because "default_item" is an index into the list which that reading made
// current. With versioned lists this is the last one in the document, which the ordering rule
// makes the highest version.
void ReadParamItems(const xml_tools::Element* param, ParsingContext& context, ParameterDescriptor& descriptor)
{
    descriptor.mDiscrete = true;
    descriptor.mItemList = nullptr;
    descriptor.mVersionedMappings.clear();

    bool hasVersioned = false;
    bool hasNormal = false;
    for (const xml_tools::Element* child : ChildElements(param))
    {
        if (ElementName(child) == kItemList && xml_tools::FindAttribute(child, "version") != nullptr)
            hasVersioned = true;
        else
            hasNormal = true;
    }
    if (hasVersioned && hasNormal)
        CORVELL_THROW(descriptor.mName + ": can't have versionned item_list and normal items in the same param.");

    if (hasVersioned)
    {
        for (const xml_tools::Element* child : ChildElements(param))
            ReadVersionnedItemList(context, descriptor, child);
    }
    else
    {
        descriptor.mItemList = ReadUnversionnedItemList(param, context, descriptor.mName, descriptor.IsTransmitted());
    }

    const auto* defaultItem = xml_tools::FindAttribute(param, "default_item");
    // Without an index or without items the default is 0 and the reset value is left as it was;
    // with an empty list the attribute is not even evaluated.
    if (defaultItem == nullptr || descriptor.mItemList == nullptr || descriptor.mItemList->mItems.empty())
    {
        descriptor.mDefaultValue = ParamValue(0.0f);
        return;
    }
    const double number = EvaluateNumber(AttributeValue(defaultItem), context);
    const size_t n = descriptor.mItemList->mItems.size();
    // Tested on the double before the cast to an index, since casting NaN or a number beyond int64
    // is undefined. The bounds match truncation: with 4 items, -0.5 reads as 0 and 3.9 as 3, while
    // -1 and 4 throw.
    const bool inRange = std::isfinite(number) && number > -1.0 && number < static_cast<double>(n);
    if (!inRange)
    {
        const std::string shown = std::isfinite(number) && std::fabs(number) < 9.2e18
                                      ? std::to_string(static_cast<int64_t>(number))
                                      : FormatRangeNumber(static_cast<float>(number));
        CORVELL_THROW(descriptor.mName + ": default_item " + shown + " invalid. Parameter has " + std::to_string(n)
                      + " discrete values.");
    }
    const auto v = static_cast<int64_t>(number);
    // Spreads the indexes over 0..1: with 4 items, index 0 gives 0, index 1 a third and index 3
    // gives 1. A single item would divide by zero, so it takes 0.
    const float d = n == 1 ? 0.0f : static_cast<float>(v) / static_cast<float>(n - 1);
    descriptor.mDefaultValue = ParamValue(d);
    descriptor.mResetValue = d;
}

// Counts the children first, because a lone reference or range is shared by pointer instead of
// copied. Only direct children are counted, so a lone "if" around an "item_list" leads to a new
// list that receives copies of the items.
ItemList* ReadUnversionnedItemList(const xml_tools::Element* element, ParsingContext& context,
                                   const std::string& name, bool mapToProcessor)
{
    size_t count = 0;
    const xml_tools::Element* first = nullptr;
    for (const xml_tools::Element* child : ChildElements(element))
    {
        if (count++ == 0)
            first = child;
    }

    if (count == 1 && ElementName(first) == kItemList)
        return &FindRegisteredList(context, xml_tools::GetRequiredAttribute(first, "name"));
    if (count == 1 && xml_tools::FindAttribute(first, "from") != nullptr)
    {
        int32_t runningValue = 0;
        return GetPrecomputedFromToList(nullptr, first, name, context, runningValue);
    }

    ItemList& list = RequireDescriptorSet(context).CreateItemList();
    list.mItems.reserve(count);
    list.mProcessorValues.reserve(count);
    int32_t runningValue = 0;
    ReadItems(element, context, list, name, mapToProcessor, runningValue);
    return &list;
}

void ReadVersionnedItemList(ParsingContext& context, ParameterDescriptor& descriptor, const xml_tools::Element* itemList)
{
    ItemList& list = FindRegisteredList(context, xml_tools::GetRequiredAttribute(itemList, "name"));
    const VersionTriplet version = ReadVersionAttribute(itemList, context, "");
    // Comparing with the last entry is enough, since the earlier ones passed the same test. 1.2.0
    // followed by 1.1.5 throws; 1.2.0 twice is accepted.
    if (!descriptor.mVersionedMappings.empty() && IsVersionOlder(version, descriptor.mVersionedMappings.back()))
        CORVELL_THROW("Versionned item lists must be ordered by version number");
    descriptor.mVersionedMappings.push_back(MakeItemListEntry<VersionedMapping>(version, &list));
    descriptor.mItemList = &list;
}

ItemList* GetPrecomputedFromToList(ItemList* list, const xml_tools::Element* item, const std::string& name,
                                   ParsingContext& context, int32_t& runningValue)
{
    const RangeSpec range = ReadRangeSpec(item, name, context);

    // A known key spares the generation. A lone range hands out the registered list itself; a
    // range inside a larger list copies it, which counts against the limit.
    if (ItemList* found = FindItemList(context, range.mKey))
    {
        if (list == nullptr)
        {
            runningValue = NextRunningValue(*found);
            return found;
        }
        ChargeBuiltItems(context, found->mItems.size(), name);
        AppendItemList(*list, *found);
        runningValue = NextRunningValue(*list);
        return list;
    }

    if (range.mKind == RangeSpec::kFromOnly)
        CORVELL_THROW(name + ": 'from' requires 'to' or 'nb'.");
    ChargeBuiltItems(context, range.mSize, name);
    // Only a lone range is registered. One generated into a caller's list is mixed with that
    // list's other items and could not be shared under its key.
    if (list == nullptr)
    {
        list = &RequireDescriptorSet(context).CreateItemList();
        context.mItemLists[range.mKey] = list;
    }
    int32_t value = runningValue;
    // Read as a plain integer, unlike "from" and "to", which are expressions.
    if (const auto* firstValue = xml_tools::FindAttribute(item, "first-processor-value"))
        value = std::atoi(AttributeValue(firstValue).c_str());
    GenerateRange(range, *list, value);
    runningValue = value;
    return list;
}

ParameterDescriptor& CreateProgramChangeDescriptor(ParameterDescriptor& descriptor, ParametersParsingHelper& helper,
                                                   int channel)
{
    descriptor = ParameterDescriptor();
    descriptor.mDefaultValue = ParamValue(0.0f);
    descriptor.mHostFlags = ParamFlags::kHostProgramChange;
    descriptor.mProcessorTarget = ParamFlags::kTargetNotTransmitted;
    descriptor.mFlags &= ~(ParamFlags::kSavedInState | ParamFlags::kSavedInPreset | ParamFlags::kMidiAssignable);
    descriptor.mFlags |= ParamFlags::kIgnoreOnLoad;
    descriptor.mDiscrete = true;

    // Each call makes a list of its own in the helper's descriptor set; without a set this throws
    // after the descriptor was already reset.
    ItemList& list = HelperDescriptorSet(helper).CreateItemList();
    list.mItems.reserve(128);
    for (int program = 0; program < 128; ++program)
        list.mItems.push_back(std::to_string(program));
    descriptor.mItemList = &list;

    descriptor.mDisplayName = "VST_ProgramChange_" + std::to_string(channel);
    descriptor.mName = descriptor.mDisplayName;
    return descriptor;
}

} // namespace Corvell::WrapperLib::ContentLoading
