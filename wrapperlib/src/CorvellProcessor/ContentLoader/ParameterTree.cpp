/*
 * Turns the "vst" and "internal" XML trees into parameter descriptors in two passes over the same
 * elements. Count runs first: it parses the constants of included files, multiplies out blocks and
 * yields the totals that size the descriptor vectors. Walk then goes through the elements in
 * document order and passes each finished descriptor to InsertParameter, which gives it its index.
 * Both passes recurse with an IncludeChain and open included files through IncludeScope, so the
 * context's current file follows the recursion. ReadParameterTree fixes the overall order: count
 * both trees, insert vst, add the reserved vst parameters, then do the same for internal.
 */
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterTree.h"
#include "wrapperlib/src/Params/MidiCCParams.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ContentLoader.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ContentLoadingUtils.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ItemList.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterMappings.h"
#include "wrapperlib/src/Params/InstrumentParamDesc.h"
#include "wrapperlib/src/Params/ParameterFlags.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <sstream>
#include <vector>

namespace Corvell::WrapperLib::ContentLoading
{

namespace
{
/** Most parameters one tree may declare; the count decides what is reserved up front. */
constexpr uint64_t kMaxDeclaredParameters = 1000000;
/** Most block instances one read may walk: nested blocks multiply their instances, and
    blocks that declare nothing never reach the parameter limit. */
constexpr uint64_t kMaxWalkedBlockInstances = 2 * kMaxDeclaredParameters;

// Sums that would overflow stick at the maximum, so a huge declared count still fails the limit
// test in CheckedCount instead of wrapping to a small number.
uint64_t SaturatingAdd(uint64_t a, uint64_t b) noexcept
{
    // Testing by subtraction cannot overflow itself. With b = 5 and a = max - 1, a is greater than
    // max - 5, so the answer is max.
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

uint64_t SaturatingMultiply(uint64_t a, uint64_t b) noexcept
{
    // The test on b also protects the division below from a zero divisor.
    if (a == 0 || b == 0)
        return 0;
    // The division rounds down, which keeps the test exact: for a = 2^63 and b = 2, max / b is
    // 2^63 - 1, a is greater, and the product saturates.
    return a > std::numeric_limits<uint64_t>::max() / b ? std::numeric_limits<uint64_t>::max() : a * b;
}

// The included files being read, outermost first: an include of one of them would never end.
using IncludeChain = std::vector<std::filesystem::path>;

// Include cycles are found by comparing paths for equality, so every path on the chain goes
// through here first. The error_code overload reports a failure without throwing, and the path is
// then used as written.
std::filesystem::path CanonicalOrSelf(const std::filesystem::path& path)
{
    std::error_code error;
    auto canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path : canonical;
}

// Makes an included file the context's current file for the lifetime of the scope and keeps
// it on the include chain; both are restored however the scope ends.
class IncludeScope
{
public:
    IncludeScope(const xml_tools::Element* include, ParsingContext& context, IncludeChain& chain)
        : mContext(context)
        , mChain(chain)
        , mPreviousFile(context.mCurrentFile)
    {
        std::filesystem::path canonical;
        mRoot = ContentLoader::ResolveInclude(include, context, canonical);
        canonical = CanonicalOrSelf(canonical);
        // The cycle test comes before the chain and the context are changed. A constructor that
        // throws gets no destructor call, so nothing would undo changes made earlier.
        if (std::find(chain.begin(), chain.end(), canonical) != chain.end())
            CORVELL_THROW("xml file '" + canonical.generic_string() + "' includes itself.");
        chain.push_back(canonical);
        context.mCurrentFile = canonical.wstring();
    }

    ~IncludeScope()
    {
        mChain.pop_back();
        mContext.mCurrentFile = mPreviousFile;
    }

    // A copy would pop the chain a second time when it is destroyed.
    IncludeScope(const IncludeScope&) = delete;
    IncludeScope& operator=(const IncludeScope&) = delete;

    const xml_tools::Element* Root() const noexcept { return mRoot; }

private:
    ParsingContext& mContext;
    IncludeChain& mChain;
    std::wstring mPreviousFile;
    const xml_tools::Element* mRoot = nullptr;
};

// The file being read goes on the chain first, so an included file that leads back to it is caught
// as well. Without a current file the chain starts empty.
IncludeChain StartChain(ParsingContext& context)
{
    IncludeChain chain;
    const std::filesystem::path current(context.mCurrentFile);
    if (!current.empty())
        chain.push_back(CanonicalOrSelf(current));
    return chain;
}

// The total is for one instance of the element; multiplying by the block count is left to the
// caller. A block of 4 holding 3 params and a nested block of 2 with 5 params each counts 3 + 2 *
// 5 = 13, and adds 4 * 13 = 52 to its parent.
uint64_t Count(const xml_tools::Element* element, ParametersParsingHelper& helper, ParsingContext& context,
               IncludeChain& chain)
{
    uint64_t total = 0;
    // Kind by kind, so that constants of included files are known to every nbblock and if.
    for (const xml_tools::Element* include : ChildElements(element, "xmlfile_parameters"))
    {
        IncludeScope scope(include, context, chain);
        // A constants element the reader does not support is not an error while counting.
        (void) ContentLoader::ParseConstants(scope.Root(), context);
        total = SaturatingAdd(total, Count(scope.Root(), helper, context, chain));
    }
    for (const xml_tools::Element* block : ChildElements(element, "block"))
    {
        const uint64_t nbBlock = ReadNbBlock(block, context);
        // The content is counted even when nbBlock is 0, so the constants of files included inside
        // the block are still parsed.
        total = SaturatingAdd(total, SaturatingMultiply(nbBlock, Count(block, helper, context, chain)));
    }
    total = SaturatingAdd(total, ChildElements(element, "param").size());
    for (const xml_tools::Element* condition : ChildElements(element, "if"))
    {
        if (ContentLoader::EvaluateIf(condition, context, IfWalkKind::kCount))
            total = SaturatingAdd(total, Count(condition, helper, context, chain));
    }
    helper.mNodeCounts[element] = total;
    return total;
}

// Recursion follows document order, unlike Count, because the order of insertion decides each
// parameter's index. The naming context is passed down unchanged except through blocks, where
// every instance gets its own.
void Walk(const xml_tools::Element* element, ParsingContext& context, ParametersParsingHelper& helper,
          const std::string& hostName, const NamingContext& naming, IncludeChain& chain)
{
    if (CLog::GetInstance()->IsLogEnabled("description", kLogInfo))
        CLog::Log("description", kLogInfo, "ReadAndInsertParamsTags ", ElementName(element),
                  ", inBlockNodeName:", naming.mInBlockNodeName);

    for (const xml_tools::Element* child : ChildElements(element))
    {
        const std::string_view name = ElementName(child);
        if (name == "if")
        {
            if (ContentLoader::EvaluateIf(child, context, IfWalkKind::kParameters))
                Walk(child, context, helper, hostName, naming, chain);
        }
        else if (name == "param")
        {
            if (context.mLoader == nullptr)
                CORVELL_THROW("No loader to read parameters with");
            ParameterDescriptor descriptor = context.mLoader->ReadParameters(
                child, context, helper.mIsVst, hostName, naming.mInBlockNodeName, naming.mDisplayPath,
                naming.mProcessorNamePrefix, naming.mUnderscore, naming.mBlockProcNameNoPrefix, naming.mParentGroupName,
                naming.mGroupName, helper.mMainProcessorInstance, helper.mAllowAssignableInternalParam,
                helper.mMidiAssignableByDefault);
            if (descriptor.mName == "PluginEnabled")
                CLog::Log("description", kLogWarning,
                          "Deprecated mandatory parameter PluginEnabled found in xml parameters file, consider "
                          "removing it.");
            // The hook receives the descriptor by reference and may still change it; after the
            // next line it has been moved away.
            helper.OnParameterRead(descriptor, child);
            InsertParameter(helper, std::move(descriptor));
        }
        else if (name == "block")
        {
            const BlockDeclaration block = ReadBlockDeclaration(child, context);
            // The tally lives in the context and is not reset between the trees, so vst and
            // internal share one limit. It grows before the loop, so an oversized block throws
            // before its first instance is walked. Nested blocks are charged again for each outer
            // instance: an outer block of 1000 around an inner one of 3000 reaches 1000 + 667 *
            // 3000 = 2002000 and throws in the 667th outer instance.
            context.mWalkedBlockInstances += block.mNbBlock;
            if (context.mWalkedBlockInstances > kMaxWalkedBlockInstances)
                CORVELL_THROW("Too many block instances at block " + block.mName + ": the parameter trees hold more than "
                              + std::to_string(kMaxWalkedBlockInstances));
            for (uint64_t k = 0; k < block.mNbBlock; ++k)
                Walk(child, context, helper, hostName, MakeBlockInstanceNaming(block, k, naming), chain);
        }
        else if (name == "xmlfile_parameters")
        {
            // The scope must outlive the nested Walk, so that includes inside this file resolve
            // relative to it. Lists and mapping tables are read before the walk reaches the
            // parameters. Constants are not parsed again here, since the count pass has done it.
            IncludeScope scope(child, context, chain);
            ReadItemLists(scope.Root(), context, false);
            ReadMappingTables(scope.Root(), context);
            Walk(scope.Root(), context, helper, hostName, naming, chain);
        }
        else if (name == "constants" || name == "item_list" || name == "mapping-table")
        {
            continue;
        }
        else
        {
            // Count passes over unknown elements silently, so a misspelt tag first shows up here.
            CORVELL_THROW("Node not enabled " + std::string(name) + " under parent " + std::string(ElementName(element)));
        }
    }
}

// The single child of the root with that name.
const xml_tools::Element* FindTree(const xml_tools::Element* root, std::string_view name)
{
    const std::vector<const xml_tools::Element*> trees = ChildElements(root, name);
    if (trees.empty())
        ThrowMissingNode(std::string(name), __FILE__, __LINE__);
    if (trees.size() > 1)
        CORVELL_THROW("Only one " + std::string(name) + " node is allowed");
    return trees.front();
}

// Exactly 1000000 parameters still pass. The limit also keeps the capacity sums in
// ReadParameterTree far from overflow.
uint64_t CheckedCount(uint64_t count, std::string_view tree)
{
    if (count > kMaxDeclaredParameters)
        CORVELL_THROW("Too many parameters declared in the " + std::string(tree) + " tree: more than "
                      + std::to_string(kMaxDeclaredParameters));
    return count;
}

void LogVstParameters(const InstrumentParamDesc& descriptors)
{
    if (!CLog::GetInstance()->IsLogEnabled("parameters", kLogInfo))
        return;
    std::ostringstream text;
    text << "VST Parameters:\n";
    for (size_t index = 0; index < descriptors.mVstParamDescriptors.size(); ++index)
    {
        const ParameterDescriptor& descriptor = descriptors.mVstParamDescriptors[index];
        // InsertParameter lets no automatable parameter follow a non-automatable one, so the first
        // without the flag ends the list.
        if ((descriptor.mHostFlags & ParamFlags::kHostCanAutomate) == 0)
            break;
        text << index << ": " << descriptor.mDisplayName << "\n";
    }
    CLog::Log("parameters", kLogInfo, text.str());
}
} // namespace

uint64_t CountParameters(const xml_tools::Element* element, ParametersParsingHelper& helper, ParsingContext& context)
{
    IncludeChain chain = StartChain(context);
    return Count(element, helper, context, chain);
}

void InsertParamsTags(const xml_tools::Element* element, ParsingContext& context, ParametersParsingHelper& helper,
                      const std::string& hostName)
{
    ReadAndInsertParamsTags(element, context, helper, hostName, NamingContext {});
}

void ReadAndInsertParamsTags(const xml_tools::Element* element, ParsingContext& context,
                             ParametersParsingHelper& helper, const std::string& hostName,
                             const NamingContext& naming)
{
    IncludeChain chain = StartChain(context);
    Walk(element, context, helper, hostName, naming, chain);
}

// The descriptor is taken by value and moved into the set, so everything needed from it, such as
// its name for the error text, is read before AddDescriptor.
void InsertParameter(ParametersParsingHelper& helper, ParameterDescriptor descriptor)
{
    if (descriptor.mDisplayName.empty())
        descriptor.mDisplayName = descriptor.mName;
    InstrumentParamDesc& descriptors = HelperDescriptorSet(helper);
    if (helper.mIsVst)
    {
        const bool automatable = (descriptor.mHostFlags & ParamFlags::kHostCanAutomate) != 0;
        if (automatable && !helper.mPreviousAutomatable)
            CORVELL_THROW("Parameter " + descriptor.mName
                          + " can't be automatable because the previous parameter  is non automatable.");
        // The flag acts as a latch that insertion never sets back to true. With A automatable, B
        // not and C automatable, A goes in, B clears the flag and C throws.
        if (!automatable)
            helper.mPreviousAutomatable = false;
        // The size before insertion is the position of the new entry, so the first vst parameter
        // gets index 0.
        const auto index = static_cast<int32_t>(descriptors.mVstParamDescriptors.size());
        descriptors.AddDescriptor(descriptors.mVstParamDescriptors, std::move(descriptor), index);
        return;
    }
    // Internal indexes carry kInternalParamIdBit on top of the position: the third internal
    // parameter gets 2 | kInternalParamIdBit, which keeps it apart from vst index 2.
    const auto index = static_cast<int32_t>(descriptors.mInternalParamDescriptors.size() | kInternalParamIdBit);
    descriptors.AddDescriptor(descriptors.mInternalParamDescriptors, std::move(descriptor), index);
}

void ReadParameterTree(ContentLoader& loader)
{
    const xml_tools::Element* root = loader.mRootNode;
    ParsingContext& context = loader.mContext;
    // Both trees are looked up before any counting, so a description lacking either one fails
    // before a descriptor is inserted.
    const xml_tools::Element* vst = FindTree(root, "vst");
    const xml_tools::Element* internal = FindTree(root, "internal");

    std::unique_ptr<ParametersParsingHelper> helper = loader.CreateParsingHelper();
    helper->mIsVst = true;
    helper->mPreviousAutomatable = true;
    InstrumentParamDesc& descriptors = HelperDescriptorSet(*helper);

    // Both counts come before the first insertion, which means constants from files included in
    // either tree are already known when the vst tree is walked.
    const uint64_t vstCount = CheckedCount(CountParameters(vst, *helper, context), "vst");
    const uint64_t internalCount = CheckedCount(CountParameters(internal, *helper, context), "internal");
    // With 500 declared vst parameters the capacity is 594, or 2674 with the MIDI CC helpers; 200
    // internal ones give 262. Within these sizes the vectors do not reallocate while they are
    // filled.
    const uint64_t vstCapacity =
        vstCount + (helper->mWithMidiCCHelpers ? kReservedVstCapacityWithMidiCCHelpers : kReservedVstCapacity);
    const uint64_t internalCapacity = internalCount + kReservedInternalCapacity;
    descriptors.mVstParamDescriptors.reserve(vstCapacity);
    descriptors.mInternalParamDescriptors.reserve(internalCapacity);

    InsertParamsTags(vst, context, *helper, loader.mHostName);
    LogVstParameters(descriptors);

    // The assignments go by parameter name, so they run once the declared vst parameters are in
    // the set.
    for (const auto& [name, controller] : kFixedMidiCCAssignments)
        descriptors.AssignMidiCC(std::string(name), controller);

    CLog::Log("description", kLogInfo, "[XML] Init Vst Reserved parameters.");
    loader.AddVstReservedParameters(*helper, loader.mReadProcessors);
    CLog::Log("description", kLogInfo, "[XML] Init Vst Reserved parameters done.");

    helper->mPreviousAutomatable = true;
    // This has to change before the internal walk: it sends InsertParameter to the internal list,
    // where the rule on automatable order does not apply.
    helper->mIsVst = false;
    InsertParamsTags(internal, context, *helper, loader.mHostName);
    loader.AddInternalReservedParameters(*helper);
}

} // namespace Corvell::WrapperLib::ContentLoading
