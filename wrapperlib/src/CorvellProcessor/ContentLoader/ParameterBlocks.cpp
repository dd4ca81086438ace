/*
 * Turns one "block" element into the names of its instances in two stages. ReadBlockDeclaration
 * evaluates and checks the attributes once per block; MakeBlockInstanceNaming then combines that
 * result with the context of the enclosing block, so the paths grow with each nesting level. The
 * stages must run in that order, because the second indexes name lists whose length the first has
 * checked. ReplaceBlockIndexes works the other way round and reads instance numbers back out of a
 * finished path. Invalid input throws with the block or path in the message.
 */
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterBlocks.h"

#include "basictools/stlutils/CException.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ContentLoadingUtils.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Corvell::WrapperLib::ContentLoading
{

namespace
{
constexpr std::string_view kBlock = "block";

// Keeps an absent attribute (nullopt) apart from an empty one. MakeBlockInstanceNaming depends on
// this: an empty parent_group_name extends the inherited group, an absent one does not.
std::optional<std::string> OptionalAttribute(const xml_tools::Element* element, std::string_view name)
{
    if (const auto* attribute = xml_tools::FindAttribute(element, name))
        return AttributeValue(attribute);
    return std::nullopt;
}

bool ReadBlockBool(const xml_tools::Element* block, std::string_view name, bool fallback)
{
    const auto* attribute = xml_tools::FindAttribute(block, name);
    return attribute != nullptr ? xml_tools::ReadBoolAttribute(attribute, kBlock) : fallback;
}

// Only an empty `inherited` drops the separator. An empty `part` still gets one, so a nameless
// block inside Osc1 has the path "Osc1_".
std::string Join(const std::string& inherited, bool underscore, std::string_view separator, const std::string& part)
{
    if (inherited.empty())
        return part;
    return inherited + (underscore ? std::string(separator) : std::string()) + part;
}

std::string NumberText(double number)
{
    // Converting a double outside the int64_t range is undefined, so NaN, infinities and huge
    // values are printed as doubles. The others lose their decimals: -3.0 gives "-3".
    if (std::isfinite(number) && std::fabs(number) < 9.2e18)
        return std::to_string(static_cast<int64_t>(number));
    return std::to_string(number);
}
} // namespace

uint64_t ReadNbBlock(const xml_tools::Element* block, ParsingContext& context)
{
    const auto* nbBlock = xml_tools::FindAttribute(block, "nbblock");
    if (nbBlock == nullptr)
        return 1;
    const double number = std::trunc(EvaluateNumber(AttributeValue(nbBlock), context));
    const std::string name = OptionalAttribute(block, "name").value_or("");
    // Written as a negation so that NaN is refused too. Truncation came first, so -0.5 has become
    // zero and passes as no instances, while -1.2 is refused as -1.
    if (!(number >= 0.0))
        CORVELL_THROW("Bad nbblock in block " + name + ": " + NumberText(number));
    // This limit has to hold before the cast below and before ReadBlockDeclaration sizes two
    // vectors by the result.
    if (number > static_cast<double>(kMaxBlockInstances))
        CORVELL_THROW("Bad nbblock in block " + name + ": " + NumberText(number) + " (at most "
                      + std::to_string(kMaxBlockInstances) + " instances)");
    return static_cast<uint64_t>(number);
}

BlockDeclaration ReadBlockDeclaration(const xml_tools::Element* block, ParsingContext& context)
{
    BlockDeclaration declaration;
    declaration.mName = xml_tools::GetRequiredAttribute(block, "name");
    declaration.mDisplayName = OptionalAttribute(block, "display_name");
    declaration.mParentGroupName = OptionalAttribute(block, "parent_group_name");
    declaration.mGroupName = OptionalAttribute(block, "group_name");
    declaration.mNbBlock = ReadNbBlock(block, context);
    if (const auto* first = xml_tools::FindAttribute(block, "firstblock"))
    {
        const double number = std::trunc(EvaluateNumber(AttributeValue(first), context));
        // The upper bound is the largest 32-bit unsigned value, which keeps mFirstBlock + k far
        // from overflowing 64 bits. NaN fails the test as well.
        if (!(number >= 0.0 && number <= 4294967295.0))
            CORVELL_THROW("Bad firstblock in block " + declaration.mName + ": " + NumberText(number));
        declaration.mFirstBlock = static_cast<uint64_t>(number);
    }
    declaration.mUnderscore = ReadBlockBool(block, "underscore", true);
    declaration.mBlockProcNameNoPrefix = ReadBlockBool(block, "block_procname_no_prefix", false);
    // A nameless single block serves only to set groups. Its path already ends in the separator
    // Join added ("Osc1_"), so its content must be appended without another one: "Osc1_Level".
    // This overrides an explicit "underscore" attribute.
    if (declaration.mName.empty() && (declaration.mGroupName || declaration.mParentGroupName)
        && declaration.mNbBlock == 1)
        declaration.mUnderscore = false;

    // Needs mNbBlock, read above. The declaration only borrows the list, which must stay alive as
    // long as the declaration is used.
    if (const auto list = OptionalAttribute(block, "name_list"))
        declaration.mNameList = FindBlockItemList(context, declaration.mName, declaration.mNbBlock, *list);
    if (const auto list = OptionalAttribute(block, "display_name_list"))
        declaration.mDisplayNameList = FindBlockItemList(context, declaration.mName, declaration.mNbBlock, *list);
    declaration.mBlockProcName = OptionalAttribute(block, "block_procname").value_or("");

    // One slot per instance; an empty slot means that the instance has no name of its own.
    declaration.mInstanceNames.resize(declaration.mNbBlock);
    declaration.mInstanceDisplayNames.resize(declaration.mNbBlock);
    // Only attributes of the form block<N>_name / block<N>_displayname are looked at, so a large
    // nbblock costs one pass over the attributes, not one search per instance.
    for (const auto* attribute = block->first_attribute(); attribute != nullptr;
         attribute = attribute->next_attribute())
    {
        const std::string_view name(attribute->name(), attribute->name_size());
        if (name.size() <= kBlock.size() || name.substr(0, kBlock.size()) != kBlock)
            continue;
        size_t digitsEnd = kBlock.size();
        while (digitsEnd < name.size() && std::isdigit(static_cast<unsigned char>(name[digitsEnd])))
            ++digitsEnd;
        const std::string_view digits = name.substr(kBlock.size(), digitsEnd - kBlock.size());
        const std::string_view rest = name.substr(digitsEnd);
        // A leading zero is refused so that block01_name can't stand for block1_name, and nine
        // digits at most keep std::stoull within range. Attributes such as block_procname have no
        // digits and are skipped here.
        if (digits.empty() || digits.size() > 9 || digits.front() == '0' || (rest != "_name" && rest != "_displayname"))
            continue;
        const uint64_t n = std::stoull(std::string(digits));
        // N counts positions from 1 and ignores firstblock: with firstblock="5", block1_name names
        // the instance that would be numbered 5. Positions beyond nbblock are skipped without an
        // error.
        if (n == 0 || n > declaration.mNbBlock)
            continue;
        auto& slot = rest == "_name" ? declaration.mInstanceNames[n - 1] : declaration.mInstanceDisplayNames[n - 1];
        if (!slot) // the first attribute of a name counts
            slot = AttributeValue(attribute);
    }
    return declaration;
}

NamingContext MakeBlockInstanceNaming(const BlockDeclaration& block, uint64_t k, const NamingContext& inherited)
{
    // A single instance gets no number, even if firstblock is given. Otherwise firstblock="3" and
    // k = 1 give "4".
    const std::string suffix = block.mNbBlock == 1 ? std::string() : std::to_string(block.mFirstBlock + k);

    std::string instanceName;
    // The instance's own name wins over the list, and the list over name plus number. `k` must be
    // below mNbBlock, as the list is indexed without a test.
    if (k < block.mInstanceNames.size() && block.mInstanceNames[k])
        instanceName = *block.mInstanceNames[k];
    else if (block.mNameList != nullptr)
        instanceName = block.mNameList->mItems[k];
    else
        instanceName = block.mName + suffix;

    NamingContext naming;
    // The enclosing block's underscore setting decides how this instance is attached; the block's
    // own setting is handed on below and applies to its content.
    naming.mInBlockNodeName = Join(inherited.mInBlockNodeName, inherited.mUnderscore, "_", instanceName);

    std::string displayName;
    // The path already contains this instance, so an IDX_ token can refer to the block itself as
    // well as to the blocks around it.
    if (k < block.mInstanceDisplayNames.size() && block.mInstanceDisplayNames[k])
        displayName = ReplaceBlockIndexes(*block.mInstanceDisplayNames[k], naming.mInBlockNodeName, 0);
    else if (block.mDisplayNameList != nullptr)
        displayName = block.mDisplayNameList->mItems[k];
    else if (block.mDisplayName)
    {
        displayName = ReplaceBlockIndexes(*block.mDisplayName, naming.mInBlockNodeName, 0);
        // An explicitly empty display_name stays empty instead of turning into a bare number, so
        // the block adds nothing to the display path. Names given per instance or by list get no
        // number at all.
        if (!displayName.empty())
            displayName += suffix;
    }
    else
        displayName = instanceName;

    naming.mDisplayPath = displayName.empty()
                              ? inherited.mDisplayPath
                              : Join(inherited.mDisplayPath, inherited.mUnderscore, " ", displayName);

    const std::string processorPart = block.mBlockProcName.empty() ? std::string() : block.mBlockProcName + suffix;
    naming.mProcessorNamePrefix = Join(inherited.mProcessorNamePrefix, inherited.mUnderscore, "_", processorPart);

    naming.mUnderscore = block.mUnderscore;
    naming.mBlockProcNameNoPrefix = block.mBlockProcNameNoPrefix;

    const std::string& label = displayName.empty() ? instanceName : displayName;
    // A parent group with text replaces the inherited one. With parent_group_name="Filters" and no
    // group_name, the instance's label becomes the group.
    if (block.mParentGroupName && !block.mParentGroupName->empty())
    {
        naming.mParentGroupName = *block.mParentGroupName;
        naming.mGroupName = block.mGroupName.value_or(label);
    }
    else if (block.mParentGroupName)
    {
        // An empty parent_group_name extends the inherited parent group: inside "Osc 1", a block
        // labelled "Env" gives "Osc 1 Env" and starts with no group.
        const std::string own = block.mGroupName.value_or(label);
        naming.mParentGroupName = inherited.mParentGroupName.empty() ? own : inherited.mParentGroupName + " " + own;
        naming.mGroupName.clear();
    }
    else if (!inherited.mParentGroupName.empty())
    {
        // The parent group is kept. The first nested block sets the group from its label, and
        // deeper ones keep that group unless they have a group_name.
        naming.mParentGroupName = inherited.mParentGroupName;
        if (block.mGroupName)
            naming.mGroupName = *block.mGroupName;
        else
            naming.mGroupName = inherited.mGroupName.empty() ? label : inherited.mGroupName;
    }
    else
    {
        // With no parent group so far, this block supplies it: a plain block Osc1 makes "Osc1" the
        // parent group of its content.
        naming.mParentGroupName = block.mGroupName.value_or(label);
        naming.mGroupName = inherited.mGroupName;
    }
    return naming;
}

const ItemList* FindBlockItemList(ParsingContext& context, const std::string& blockName, uint64_t nbBlock,
                                  const std::string& listName)
{
    const ItemList* list = FindItemList(context, listName);
    if (list == nullptr)
        CORVELL_THROW("can't find item_list " + listName + " for block " + blockName);
    // An exact match is required so that MakeBlockInstanceNaming can index the list with each k
    // below nbBlock.
    if (list->mItems.size() != nbBlock)
        CORVELL_THROW("item_list " + listName + " has " + std::to_string(list->mItems.size())
                      + " values but block " + blockName + " expects " + std::to_string(nbBlock));
    return list;
}

std::string ReplaceBlockIndexes(const std::string& text, const std::string& blockPath, int offset)
{
    static constexpr std::string_view kToken = "IDX_";
    std::string result;
    size_t position = 0;
    // The search resumes behind the replaced token in `text`, so inserted numbers are not scanned
    // again. Text without a token comes back unchanged.
    for (size_t token = text.find(kToken); token != std::string::npos; token = text.find(kToken, position))
    {
        result.append(text, position, token - position);
        const size_t nameStart = token + kToken.size();
        // The name ends at the next token, underscore, space or the end of the text, so a block
        // name containing an underscore can't be referred to. npos is the largest size_t and
        // therefore loses against text.size().
        const size_t nameEnd = std::min({ text.find(kToken, nameStart), text.find('_', nameStart),
                                          text.find(' ', nameStart), text.size() });
        const std::string blockName = text.substr(nameStart, nameEnd - nameStart);
        if (blockName.empty())
            CORVELL_THROW("Empty block name in '" + text + "' for parameter " + blockPath);

        size_t digitsStart = std::string::npos;
        // Hits without a digit right behind them are passed over: in "OscBank_Osc2", "Osc" first
        // matches "OscBank" and then finds 2. The leftmost numbered hit counts.
        for (size_t found = blockPath.find(blockName); found != std::string::npos;
             found = blockPath.find(blockName, found + blockName.size()))
        {
            const size_t after = found + blockName.size();
            if (after < blockPath.size() && std::isdigit(static_cast<unsigned char>(blockPath[after])))
            {
                digitsStart = after;
                break;
            }
        }
        if (digitsStart == std::string::npos)
            CORVELL_THROW("Couldn't find idx in block " + blockName + " for parameter " + blockPath);

        size_t digitsEnd = digitsStart;
        while (digitsEnd < blockPath.size() && std::isdigit(static_cast<unsigned char>(blockPath[digitsEnd])))
            ++digitsEnd;
        const std::string digits = blockPath.substr(digitsStart, digitsEnd - digitsStart);
        int64_t number = 0;
        for (const char digit : digits)
        {
            number = number * 10 + (digit - '0');
            // Testing after each digit keeps `number` small enough that the next multiplication
            // can't overflow, however long the digit run is.
            if (number > 2147483647LL)
                CORVELL_THROW("Bad block index for parameter " + blockPath + ": " + digits);
        }
        result += std::to_string(number + offset);
        position = nameEnd;
    }
    result.append(text, position, std::string::npos);
    return result;
}

} // namespace Corvell::WrapperLib::ContentLoading
