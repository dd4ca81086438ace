#pragma once

/** The state of one read of an instrument description file, shared by every reader of that
    read (constants, item lists, mappings, parameter trees, parameters), and the helper of one
    walk over the parameter trees.

    A ContentLoader owns one ParsingContext; the readers receive it by reference. Nothing here
    is shared between threads: one read runs on one thread.
    @code
    ParsingContext& context = loader.mContext;
    double width = ArithmeticExpression::EvaluateOrThrow("width * 2", context.mNumericConstants);
    @endcode
*/

#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/ConstantSubstitution.h"
#include "basictools/xml_tools/XmlDocument.h"
#include "basictools/xml_tools/xml_tools.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"

#include <cstdint>
#include <filesystem>
#include <vector>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace Corvell::WrapperLib
{
class ContentLoader;
class InstrumentParamDesc;
}

namespace Corvell::WrapperLib::ContentLoading
{

/** Named item lists of one read; the lists belong to the descriptor set. */
using ItemListMap = std::unordered_map<std::string, ItemList*>;

/** Which walk met an "if" element: its content becomes counted nodes, parameters or items. */
enum class IfWalkKind
{
    kCount,
    kParameters,
    kItemList
};

/** The read state of one description file. */
struct ParsingContext
{
    ParsingContext() { mItemLists.max_load_factor(1.0f); }

    ItemListMap mItemLists;                       ///< named item lists (not owned)
    Corvell::NumericConstantsHash mNumericConstants; ///< "double" constants; emptied at every read
    Corvell::TextConstants mStringConstants;      ///< "string" constants
    /** Include files loaded in this read, by canonical path; emptied when the read ends. */
    std::map<std::wstring, std::unique_ptr<xml_tools::XmlDocument>> mIncludeCache;
    std::wstring mCurrentFile;                    ///< file being read; includes resolve relative to it
    /** Folders an include may resolve into (canonical); when empty, the folder of the file
        being read when the first include is resolved. */
    std::vector<std::filesystem::path> mIncludeRoots;
    /** Items generated from ranges or copied from named lists in this read. */
    uint64_t mBuiltItems = 0;
    /** Block instances the parameter walk of this read went through. */
    uint64_t mWalkedBlockInstances = 0;
    InstrumentParamDesc* mDescriptorSet = nullptr; ///< the instrument's descriptor set, when known
    ContentLoader* mLoader = nullptr;             ///< owner; null for readers used without a loader
};

/** The state of one reading of the "vst" and "internal" trees. Created by
    ContentLoader::CreateParsingHelper; a derived loader may derive from it to watch every
    parameter read (OnParameterRead) before it is inserted. */
class ParametersParsingHelper
{
public:
    virtual ~ParametersParsingHelper() = default;

    /** Called after a parameter has been read and before it is inserted. */
    virtual void OnParameterRead(ParameterDescriptor& descriptor, const xml_tools::Element* element)
    {
        (void) descriptor;
        (void) element;
    }

    InstrumentParamDesc* mDescriptorSet = nullptr; ///< not owned
    std::unordered_map<const xml_tools::Element*, uint64_t> mNodeCounts; ///< filled by the count pass
    bool mIsVst = true;                   ///< walking "vst" (true) or "internal" (false)
    bool mWithMidiCCHelpers = false;      ///< the loader reads processors (main instrument)
    bool mPreviousAutomatable = true;     ///< false once a non-automatable vst parameter went in
    bool mAllowAssignableInternalParam = false; ///< root "allow-assignable-internal-param"
    bool mMidiAssignableByDefault = true; ///< root "midi-assignable-by-default"
    std::string mMainProcessorInstance;   ///< instance name of the main processor
};

} // namespace Corvell::WrapperLib::ContentLoading
