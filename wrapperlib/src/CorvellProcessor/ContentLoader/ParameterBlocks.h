#pragma once

/** The "block" element of the parameter trees: one block repeats its content "nbblock"
    times and builds, for every instance, the block path (parameter name prefix), display
    path, processor-name prefix and group names that the parameters inside it receive.
    Also the "IDX_<block>" tokens that texts use to name an instance number.
    @code
    // <block name="Osc" nbblock="2"><param name="Level"/></block>  ->  Osc1_Level, Osc2_Level
    BlockDeclaration block = ReadBlockDeclaration(element, context);
    for (uint64_t k = 0; k < block.mNbBlock; ++k)
        walk(element, MakeBlockInstanceNaming(block, k, inherited));
    @endcode
*/

#include "basictools/xml_tools/xml_tools.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParsingContext.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::WrapperLib::ContentLoading
{

/** What enclosing blocks hand down to the content of the parameter trees. */
struct NamingContext
{
    std::string mInBlockNodeName;     ///< block path: the enclosing instance names
    std::string mDisplayPath;         ///< display names of the enclosing instances
    std::string mProcessorNamePrefix; ///< "block_procname" parts of the enclosing blocks
    bool mUnderscore = true;          ///< "_" (" " in display paths) joins nested parts
    bool mBlockProcNameNoPrefix = false; ///< "block_procname_no_prefix" of the nearest block
    std::string mParentGroupName;     ///< inherited "parent_group_name"
    std::string mGroupName;           ///< inherited "group_name"
};

/** Most instances one block may declare. */
inline constexpr uint64_t kMaxBlockInstances = 100000;

/** The attributes of one "block" element, read once per block. */
struct BlockDeclaration
{
    std::string mName;
    std::optional<std::string> mDisplayName;
    std::optional<std::string> mParentGroupName;
    std::optional<std::string> mGroupName;
    uint64_t mNbBlock = 1;
    uint64_t mFirstBlock = 1;
    bool mUnderscore = true;             ///< passed to the content (already forced where due)
    bool mBlockProcNameNoPrefix = false;
    const ItemList* mNameList = nullptr;        ///< "name_list": one instance name each
    const ItemList* mDisplayNameList = nullptr; ///< "display_name_list": one display name each
    std::string mBlockProcName;
    std::vector<std::optional<std::string>> mInstanceNames;        ///< "block<N>_name"
    std::vector<std::optional<std::string>> mInstanceDisplayNames; ///< "block<N>_displayname"
};

/** The number of instances ("nbblock", 1 when absent) of a block; a negative value throws
    "Bad nbblock in block " + name + ": " + n, and too many instances are refused. */
uint64_t ReadNbBlock(const xml_tools::Element* block, ParsingContext& context);

/** Reads the attributes of a "block" element ("name" is required). */
BlockDeclaration ReadBlockDeclaration(const xml_tools::Element* block, ParsingContext& context);

/** The naming context of instance `k` (0-based) of `block` inside `inherited`. */
NamingContext MakeBlockInstanceNaming(const BlockDeclaration& block, uint64_t k, const NamingContext& inherited);

/** The item list a block names in "name_list" or "display_name_list": it must be registered
    and hold exactly `nbBlock` names. */
const ItemList* FindBlockItemList(ParsingContext& context, const std::string& blockName, uint64_t nbBlock,
                                  const std::string& listName);

/** `text` with every "IDX_<block>" token replaced by the instance number of that block in
    `blockPath` plus `offset` (in the path Osc2_Env1, "IDX_Env of IDX_Osc" gives "1 of 2"). */
std::string ReplaceBlockIndexes(const std::string& text, const std::string& blockPath, int offset);

} // namespace Corvell::WrapperLib::ContentLoading
