/*
 * Reads an instrument's XML description into the descriptor set registered under its key.
 * ReadContent sets up the state, runs ReadDocument and the mandatory parameter check, and turns
 * exceptions into a failed result. ReadDocument goes from version and root attributes through
 * processors and constants to item lists, mapping tables and parameter trees, each stage relying
 * on what earlier ones stored. The shared ParsingContext carries the constants, include cache and
 * current file, which EvaluateIf and ResolveInclude use.
 */
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ContentLoader.h"

#include "basictools/log/CLog.h"
#include "basictools/math/ArithmeticExpression.h"
#include "basictools/perf/CTiming.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/ConstantSubstitution.h"
#include "basictools/xml_tools/XmlDocument.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ItemList.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterMappings.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterTree.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ProcessorDescriptors.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"

#include <cmath>
#include <string_view>
#include <system_error>
#include <utility>

namespace Corvell::WrapperLib
{

namespace
{

constexpr std::string_view kDescriptionCategory = "description";
constexpr int kMaxVersionPart = 127;

// The explicit size is needed because rapidxml names need not end in a zero. The view points into
// the document's memory and must not outlive it.
std::string_view NameOf(const xml_tools::Element* element) noexcept
{
    return { element->name(), element->name_size() };
}

// Unlike NameOf this copies the text, so the result may be kept after the document is gone.
std::string ValueOf(const xml_tools::Attribute* attribute)
{
    return { attribute->value(), attribute->value_size() };
}

// Looks at direct children only, skips comments and text, and returns the first match in document
// order. The parent must not be null.
const xml_tools::Element* FirstChildElement(const xml_tools::Element* parent, std::string_view name)
{
    for (const xml_tools::Element* child = parent->first_node(); child != nullptr; child = child->next_sibling())
        if (child->type() == rapidxml::node_element && NameOf(child) == name)
            return child;
    return nullptr;
}

// A context is put in front of the message: "if" with "constant" gives "if: Attribute (constant)
// required not defined".
[[noreturn]] void ThrowMissingAttribute(std::string_view attribute, const char* file, int line,
                                        std::string_view context = {})
{
    std::string message = "Attribute (" + std::string(attribute) + ") required not defined";
    if (!context.empty())
        message = std::string(context) + ": " + message;
    throw CException(message, file, line);
}

std::string RequiredAttribute(const xml_tools::Element* element, std::string_view name, const char* file, int line)
{
    const xml_tools::Attribute* attribute = xml_tools::FindAttribute(element, name);
    if (attribute == nullptr)
        ThrowMissingAttribute(name, file, line);
    return ValueOf(attribute);
}

/** The part of a path after its last "/" or "\". */
std::string FileNameOf(const std::string& path)
{
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// Include roots are compared with canonical include paths, so they need links and ".." resolved in
// the same way. If the file system refuses, the path is only tidied as text.
std::filesystem::path CanonicalOrNormal(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path.lexically_normal() : canonical;
}

// A missing attribute leaves the value as it was, so the caller's current setting acts as the
// default.
void ReadRootBool(const xml_tools::Element* root, std::string_view attributeName, bool& value)
{
    if (const xml_tools::Attribute* attribute = xml_tools::FindAttribute(root, attributeName))
        value = xml_tools::ParseBool(ValueOf(attribute), "rootnode", attributeName);
}

void ParseDoubleConstant(const std::string& name, const std::string& value, ContentLoader::ParsingContext& context)
{
    // The expression sees only constants declared before it. With a = 2 already stored, b = "a*3"
    // stores 6; in the opposite order a is not yet known when b is evaluated.
    const double number = ArithmeticExpression::EvaluateOrThrow(value, context.mNumericConstants);
    // The whole name must read as one name for the expression parser; "a+b" would otherwise be
    // taken as a sum wherever it is used.
    if (ArithmeticExpression::NameLength(name) != name.size())
        CORVELL_THROW("Invalid arithmetic constant name \"" + name
                      + "\": contains reserved characters ( ()*/\\%+-<>=!&|)");
    if (context.mNumericConstants.contains(name))
        CORVELL_THROW("Arithmetic constant \"" + name + "\" already exists !");
    context.mNumericConstants.emplace(name, number);
}

void ParseStringConstant(const std::string& name, const std::string& value, ContentLoader::ParsingContext& context)
{
    // Constants already known are replaced before this one is stored, so a value may build on
    // earlier ones but not on itself.
    std::string substituted = ReplaceConstantNamesInAttribute(value, context.mStringConstants);
    for (const auto& [existing, text] : context.mStringConstants)
    {
        (void) text;
        // Neither name may contain the other, whichever comes first: "Knob" and "KnobWidth"
        // conflict in both orders. Equal names contain each other too, so a string constant cannot
        // be defined twice.
        if (existing.find(name) != std::string::npos || name.find(existing) != std::string::npos)
            CORVELL_THROW("Conflict in constant names (one is a substring of the other): " + name + " vs " + existing
                          + " ");
    }
    context.mStringConstants.emplace(name, std::move(substituted));
}

/** Empties the per-read state however the read ends. */
struct ReadScope
{
    ContentLoader& loader;
    ~ReadScope()
    {
        // The cache owns the parsed include documents, so elements returned by ResolveInclude
        // become invalid here. The root node belongs to the document that ReadDocument held, so
        // its pointer is dropped as well.
        loader.mContext.mIncludeCache.clear();
        loader.mRootNode = nullptr;
    }
};

} // namespace

void ThrowMissingNode(const std::string& nodeName, const char* file, int line)
{
    throw CException("Node (" + nodeName + ") required not defined ", file, line);
}

//==============================================================================
ContentLoader::ContentLoader(int32_t instrumentKey, bool readProcessors, std::vector<std::string> controllerNames)
    : mInstrumentKey(instrumentKey)
    , mReadProcessors(readProcessors)
    , mControllerNames(std::move(controllerNames))
{
    mContext.mLoader = this;
    // May be null when the key has no descriptor set yet; ReadDocument sets the pointer again
    // before lists and trees are read.
    mContext.mDescriptorSet = InstrumentParamDescArray::GetInstance()->FindOrNull(instrumentKey);
}

ContentLoader::~ContentLoader() = default;

int32_t ContentLoader::Load(const std::string& path, const std::string& hostName)
{
    // A local copy gives LoadOnce a non-const string to point at. It lives only until this call
    // returns.
    std::string host = hostName;
    return LoadOnce(path, &host);
}

// The pointer must be null or point to a std::string, since the cast cannot check it. Null reads
// as an empty host name.
int32_t ContentLoader::ReadContent(void* hostName)
{
    return ReadContent(hostName != nullptr ? *static_cast<const std::string*>(hostName) : std::string());
}

int32_t ContentLoader::ReadContent(const std::string& hostName)
{
    // Called by a host's initialize and by the preset loader thread: nothing may leave.
    try
    {
        const std::string& path = mFileName;
        mHostName = hostName;
        // ResolveInclude takes relative include names from the folder of this file.
        mContext.mCurrentFile = std::filesystem::path(path).wstring();

        CTiming timing("Read Parameter XML " + FileNameOf(path), kLogInfo, "timing");
        // Registers the key before ReadDocument looks it up with Find. This happens even when the
        // path turns out to be empty.
        InstrumentParamDescArray::GetInstance()->Add(mInstrumentKey);

        if (path.empty())
        {
            CLog::Log(kDescriptionCategory, kLogNotice, "[XML] File not initialized, unlock and exit.");
            return kReadFailed;
        }
        CLog::Log(kDescriptionCategory, kLogNotice, "Parsing processor contents file ", path);

        // Declared outside the inner try, so the cleanup runs on success, on a parse error and
        // after a failed mandatory check alike.
        ReadScope scope { *this };
        try
        {
            ReadDocument();
        }
        catch (const std::exception& error)
        {
            CLog::Log(kDescriptionCategory, kLogError, "[XML] Error on parse file ", path, " : ", error.what());
            return kReadFailed;
        }
        catch (...)
        {
            CLog::Log(kDescriptionCategory, kLogError, "[XML] Error on parse file ", path);
            return kReadFailed;
        }

        CLog::Log(kDescriptionCategory, kLogInfo, "[XML] Check Internal Params Mandatory.");
        // A document that was read without error can still fail the load here, when the mandatory
        // parameters are not accepted.
        if (!CheckMandatoryParameters())
        {
            CLog::Log(kDescriptionCategory, kLogNotice, "[XML] CheckCorvellMandatoryParameterDescriptors failed, exit.",
                      path);
            return kReadFailed;
        }
        return kReadSucceeded;
    }
    catch (const std::exception& error)
    {
        // Catches what is thrown outside the inner try, such as by the path conversion, the
        // registration or the mandatory check.
        CLog::Log(kDescriptionCategory, kLogError, "[XML] Error on parse file ", mFileName, " : ", error.what());
    }
    catch (...)
    {
        CLog::Log(kDescriptionCategory, kLogError, "[XML] Error on parse file ", mFileName);
    }
    return kReadFailed;
}

void ContentLoader::ReadDocument()
{
    const std::filesystem::path filePath(mFileName);
    // Replaces the roots of an earlier read, so includes are judged against the folder of the file
    // being read now.
    mContext.mIncludeRoots = { CanonicalOrNormal(filePath).parent_path() };

    // Owns the memory behind mRootNode and the elements below it, so everything that walks them
    // has to finish before this function returns.
    std::unique_ptr<xml_tools::XmlDocument> document;
    if (!xml_tools::LoadXmlDocument(filePath, document))
        ThrowMissingNode("rootnode", __FILE__, __LINE__);
    // The top element is found by name, so a readable file with another top element fails just
    // like one that cannot be loaded.
    mRootNode = FirstChildElement(&document->mDocument, "rootnode");
    if (mRootNode == nullptr)
        ThrowMissingNode("rootnode", __FILE__, __LINE__);

    InstrumentParamDesc& descriptorSet = InstrumentParamDescArray::GetInstance()->Find(mInstrumentKey);

    int major = 0;
    int minor = 0;
    int bugfix = 0;
    xml_tools::ParseVersion(mRootNode, major, minor, bugfix);
    constexpr const char* kVersionPlace = "Corvell::WrapperLib::ContentLoader::ReadContent";
    const std::pair<int, const char*> parts[] = {
        { major, "major" }, { minor, "minor" }, { bugfix, "bugfix" }
    };
    for (const auto& [part, label] : parts)
    {
        // The range is checked before the casts to uint8_t: a part of 127 passes, 128 throws.
        if (part > kMaxVersionPart)
            throw CException(std::string("Version ") + label + " should be inferior to 127", kVersionPlace, __LINE__);
        // A negative part would wrap in the byte it is stored in.
        if (part < 0)
            throw CException(std::string("Version ") + label + " should not be negative", kVersionPlace, __LINE__);
    }
    descriptorSet.SetDescriptionVersion(static_cast<uint8_t>(major), static_cast<uint8_t>(minor),
                                        static_cast<uint8_t>(bugfix));

    const xml_tools::Attribute* generated = xml_tools::FindAttribute(mRootNode, "instrument_version_generated");
    // A missing attribute stores an empty string, so a value from an earlier read does not linger.
    descriptorSet.SetGeneratedInstrumentVersion(generated != nullptr ? ValueOf(generated) : std::string());

    // These two calls fill the flags and the main processor name that CreateParsingHelper copies,
    // so they must come before a helper is created.
    ReadRootAttributes();
    ReadProcessors();

    // Without this reset, reading again with the same loader would find its numeric constants
    // already defined and throw. The two counters restart with each document too.
    mContext.mNumericConstants.clear();
    mContext.mBuiltItems = 0;
    mContext.mWalkedBlockInstances = 0;
    if (!ParseConstants(mRootNode, mContext))
        CORVELL_THROW("[Param XML] Couldn't parse constants node.");

    mContext.mDescriptorSet = &descriptorSet;
    // Lists and mapping tables come before the trees. OnBeforeParameterTrees runs between them,
    // when constants, lists and tables are in place but no tree has been read.
    ContentLoading::ReadItemLists(mRootNode, mContext, true);
    ContentLoading::ReadMappingTables(mRootNode, mContext);
    OnBeforeParameterTrees();
    ContentLoading::ReadParameterTree(*this);
}

void ContentLoader::ReadRootAttributes()
{
    ReadRootBool(mRootNode, "patchery_params", mPatcheryParams);
    ReadRootBool(mRootNode, "allow-assignable-internal-param", mAllowAssignableInternalParam);
    ReadRootBool(mRootNode, "midi-assignable-by-default", mMidiAssignableByDefault);
}

void ContentLoader::ReadProcessors()
{
    std::vector<const xml_tools::Element*> processors;
    for (const xml_tools::Element* child = mRootNode->first_node(); child != nullptr; child = child->next_sibling())
        if (child->type() == rapidxml::node_element && NameOf(child) == "processor")
            processors.push_back(child);
    // Exactly one processor names the main instance itself. With none or several, the main one is
    // looked up in ProcessorDescriptors.
    const bool single = processors.size() == 1;

    if (mReadProcessors)
        for (const xml_tools::Element* processor : processors)
            ReadProcessorNode(processor, single);

    if (single)
    {
        // Needed even when mReadProcessors is false: a lone processor without an instance
        // attribute fails the read.
        mMainProcessorInstance = RequiredAttribute(processors.front(), "instance", __FILE__, __LINE__);
        return;
    }
    const ProcessorDescriptor& main = ProcessorDescriptors::GetInstance()->FindMain();
    // A missing main processor is only logged; reading goes on with an empty instance name.
    if (main.mProcessorInstanceName.empty())
        CLog::Log(kDescriptionCategory, kLogError, "ProcessorDescriptors: main processor not found.");
    mMainProcessorInstance = main.mProcessorInstanceName;
}

//==============================================================================
MappingTools::PotardMappingHolder ContentLoader::CreateMapping(const std::string& kindName)
{
    return ContentLoading::MakeMappingHolder(kindName);
}

// The helper gets copies of the loader's flags and main processor name, so later changes to the
// loader do not reach it. The caller owns the result.
std::unique_ptr<ContentLoader::ParametersParsingHelper> ContentLoader::CreateParsingHelper()
{
    auto helper = std::make_unique<ParametersParsingHelper>();
    helper->mDescriptorSet = mContext.mDescriptorSet;
    helper->mIsVst = true;
    helper->mWithMidiCCHelpers = mReadProcessors;
    helper->mPreviousAutomatable = true;
    helper->mAllowAssignableInternalParam = mAllowAssignableInternalParam;
    helper->mMidiAssignableByDefault = mMidiAssignableByDefault;
    helper->mMainProcessorInstance = mMainProcessorInstance;
    return helper;
}

//==============================================================================
bool ContentLoader::ParseConstants(const xml_tools::Element* root, ParsingContext& context)
{
    const xml_tools::Element* constants = FirstChildElement(root, "constants");
    // The constants node is optional; a document without one counts as parsed.
    if (constants == nullptr)
        return true;

    for (const xml_tools::Element* child = constants->first_node(); child != nullptr; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string name = RequiredAttribute(child, "name", __FILE__, __LINE__);
        // Keeps a name from looking like a number in an expression: "3rd" and "-x" are refused,
        // "x3" is accepted.
        if (name.empty() || name.front() == '-' || (name.front() >= '0' && name.front() <= '9'))
            CORVELL_THROW("Constants can't begin with a '-' or a number: " + name);

        const std::string_view kind = NameOf(child);
        const bool isDouble = kind == "double";
        // An unknown kind ends the parse with false, which ReadDocument turns into an exception.
        // Constants stored before it stay in the context.
        if (!isDouble && kind != "string")
        {
            CORVELL_LOG(std::string_view("gui"), kLogError, "[XML] Constants Node not supported in param xml: ", kind,
                        " title = ", name);
            return false;
        }

        const bool exists = isDouble ? context.mNumericConstants.contains(name) : context.mStringConstants.contains(name);
        const xml_tools::Attribute* ignoreIfExists = xml_tools::FindAttribute(child, "ignore-if-exists");
        // Only the exact text "1" asks for the skip. It comes before the value is read, so a
        // skipped constant needs no value attribute. Without the skip, a duplicate throws in the
        // parse functions.
        if (exists && ignoreIfExists != nullptr && ValueOf(ignoreIfExists) == "1")
            continue;

        const std::string value = RequiredAttribute(child, "value", __FILE__, __LINE__);
        if (isDouble)
            ParseDoubleConstant(name, value, context);
        else
            ParseStringConstant(name, value, context);
    }
    return true;
}

bool ContentLoader::EvaluateIf(const xml_tools::Element* element, ParsingContext& context,
                               ContentLoading::IfWalkKind walk)
{
    (void) walk; // every walk decides the same way; only what the content becomes differs
    const xml_tools::Attribute* constant = xml_tools::FindAttribute(element, "constant");
    if (constant == nullptr)
        ThrowMissingAttribute("constant", __FILE__, __LINE__, "if");

    // String constants are put into the text first; numeric ones are then resolved while the
    // result is evaluated as an expression.
    const std::string text = ReplaceConstantNamesInAttribute(ValueOf(constant), context.mStringConstants);
    // Truncation towards zero comes before the comparison, so 1.9 counts as 1 and -0.5 as 0, while
    // 2 or a result that is not a number throws.
    const double value = std::trunc(ArithmeticExpression::EvaluateOrThrow(text, context.mNumericConstants));
    if (value == 1.0)
        return true;
    if (value == 0.0)
        return false;
    CORVELL_THROW("<if>: constant must evaluate to 0 or 1.");
}

const xml_tools::Element* ContentLoader::ResolveInclude(const xml_tools::Element* include, ParsingContext& context,
                                                        std::filesystem::path& canonicalPath)
{
    const std::string fileName = RequiredAttribute(include, "filename", __FILE__, __LINE__);
    const std::filesystem::path currentFile(context.mCurrentFile);
    // An absolute file name replaces the folder altogether when joined, so it too depends on the
    // root check below.
    const std::filesystem::path path = currentFile.parent_path() / std::filesystem::path(fileName);

    std::error_code error;
    if (!std::filesystem::exists(path, error))
        CORVELL_THROW("xml file '" + path.generic_string() + "' not found.");

    // The check works on the resolved path, so links and ".." are judged by where they lead. The
    // same path serves as cache key, and a file reached by two routes is parsed once.
    const std::filesystem::path canonical = std::filesystem::canonical(path, error);
    if (error)
        CORVELL_THROW("xml file '" + path.generic_string() + "' not found.");

    // Includes name files of the instrument, never files elsewhere on the machine.
    if (context.mIncludeRoots.empty())
        context.mIncludeRoots = { CanonicalOrNormal(currentFile).parent_path() };
    bool inside = false;
    for (const std::filesystem::path& root : context.mIncludeRoots)
        inside = inside || IsPathInsideFolder(canonical, root);
    if (!inside)
        CORVELL_THROW("xml file '" + path.generic_string() + "' is outside the instrument folder.");

    // Indexing adds an empty entry for a new file, and the reference is filled in below once
    // parsing succeeds. The cache keeps the document alive, since the returned element points into
    // it.
    auto& cached = context.mIncludeCache[canonical.wstring()];
    if (cached == nullptr)
    {
        std::unique_ptr<xml_tools::XmlDocument> document;
        if (!xml_tools::LoadXmlDocument(canonical, document) || document == nullptr)
        {
            // Removes the empty entry before throwing, so a file that failed to parse leaves
            // nothing in the cache.
            context.mIncludeCache.erase(canonical.wstring());
            CORVELL_THROW("Failed to parse xml file '" + canonical.generic_string() + "'");
        }
        cached = std::move(document);
    }

    const xml_tools::Element* root = cached->mRoot;
    // Steps over declarations and comments ahead of the first element.
    while (root != nullptr && root->type() != rapidxml::node_element)
        root = root->next_sibling();
    if (root == nullptr)
        CORVELL_THROW("xml file '" + canonical.generic_string() + "' has no root node.");

    // Written only on success; when an exception leaves this method, the caller's path is
    // unchanged.
    canonicalPath = canonical;
    return root;
}

} // namespace Corvell::WrapperLib
