#pragma once

/** The reader of instrument description files: one XML document (root "rootnode") that names
    the engine processors of an instrument, defines constants, item lists and mapping tables,
    and declares every parameter the instrument exposes to the host ("vst") or keeps
    internally ("internal").

    One loader is made for one read; Load reads a path at most once per process and answers
    the first read's result afterwards. The read fills the process-wide descriptor set of the
    instrument key and, when processors are read, the process-wide ProcessorDescriptors.
    Failures of the document are exceptions inside the read; ReadContent catches, logs and
    answers 2.
    @code
    ContentLoader loader(82, true, {});
    if (loader.Load("/path/keystrand_vst3.xml", hostName) != 1)
        return false;
    @endcode
*/

#include "basictools/loader/MultiThreadLoader.h"
#include "basictools/math/mapping/PotardMappingHolder.h"
#include "basictools/xml_tools/xml_tools.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParsingContext.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

class ContentLoader : public Corvell::MultiThreadLoader
{
public:
    using ParsingContext = ContentLoading::ParsingContext;
    using ParametersParsingHelper = ContentLoading::ParametersParsingHelper;

    /** Results of a read. */
    static constexpr int32_t kReadSucceeded = 1;
    static constexpr int32_t kReadFailed = 2;

    /** A loader filling the descriptor set of `instrumentKey`; `readProcessors` only for the
        main instrument; `controllerNames` are the items of "MIDI Controller" (empty: "None"). */
    ContentLoader(int32_t instrumentKey, bool readProcessors, std::vector<std::string> controllerNames);
    ~ContentLoader() override;

    ContentLoader(const ContentLoader&) = delete;
    ContentLoader& operator=(const ContentLoader&) = delete;

    /** Reads `path` (UTF-8) once per process: 1 when it was read successfully, 2 when not. */
    int32_t Load(const std::string& path, const std::string& hostName);

    /** Reads the file of the load in progress; 1 on success, 2 on failure. Never throws. */
    int32_t ReadContent(const std::string& hostName);

    //==============================================================================
    // Overridable parts of a read

    /** The mapping holder of a kind name ("linear", "EnveloppeTime"...) over 0..1. */
    virtual MappingTools::PotardMappingHolder CreateMapping(const std::string& kindName);
    /** Called once per read between the mapping tables and the parameter trees. */
    virtual void OnBeforeParameterTrees() {}
    /** The helper of one walk over the parameter trees, set up from this loader. */
    virtual std::unique_ptr<ParametersParsingHelper> CreateParsingHelper();

    //==============================================================================
    // Readers of the frame

    /** Reads the first "constants" child of `root` ("double" and "string" constants); false
        for an unsupported element (the rest is not read); throws on bad names and values. */
    static bool ParseConstants(const xml_tools::Element* root, ParsingContext& context);

    /** The root of the file an "xmlfile_parameters" element names (its "filename", relative
        to the context's current file), loaded once per read; `canonicalPath` receives the
        file's canonical path. The file must lie inside the context's include roots. */
    static const xml_tools::Element* ResolveInclude(const xml_tools::Element* include, ParsingContext& context,
                                                    std::filesystem::path& canonicalPath);

    /** Whether the content of an "if" element is kept: its "constant" must evaluate to 0 or 1. */
    static bool EvaluateIf(const xml_tools::Element* element, ParsingContext& context, ContentLoading::IfWalkKind walk);

    /** Reads one "processor" element into the process-wide ProcessorDescriptors. */
    void ReadProcessorNode(const xml_tools::Element* processor, bool isSingleProcessor);

    /** Turns one "param" element into a descriptor (not inserted). */
    ParameterDescriptor ReadParameters(const xml_tools::Element* param, ParsingContext& context, bool isVst,
                                       const std::string& hostName, const std::string& namePrefix,
                                       const std::string& displayPrefix, const std::string& processorNamePrefix,
                                       bool underscore, bool processorNameWithoutNamePrefix,
                                       const std::string& inheritedParentGroup, const std::string& inheritedGroup,
                                       const std::string& mainProcessorInstance, bool allowAssignableInternal,
                                       bool midiAssignableByDefault);

    /** Appends the reserved vst parameters (program changes, browser and hardware controls,
        MPE, and the 2080 MIDI CC helpers when `withMidiCCHelpers`). */
    void AddVstReservedParameters(ParametersParsingHelper& helper, bool withMidiCCHelpers);
    /** Appends the reserved internal parameters. */
    void AddInternalReservedParameters(ParametersParsingHelper& helper);
    /** The checks of the parameters the shell cannot do without; false fails the read. */
    bool CheckMandatoryParameters();

    //==============================================================================
    // State of the read. Public because the tree readers of the other units walk with it.

    int32_t mInstrumentKey = 0;
    bool mReadProcessors = false;
    std::vector<std::string> mControllerNames;
    ParsingContext mContext;
    const xml_tools::Element* mRootNode = nullptr; ///< valid during a read
    std::string mHostName;
    std::string mMainProcessorInstance;
    bool mPatcheryParams = true;                ///< "patchery_params"
    bool mAllowAssignableInternalParam = false; ///< "allow-assignable-internal-param"
    bool mMidiAssignableByDefault = true;       ///< "midi-assignable-by-default"

protected:
    int32_t ReadContent(void* hostName) override;

private:
    void ReadDocument();
    void ReadRootAttributes();
    void ReadProcessors();
};

/** The missing-element error "Node (<name>) required not defined " (with its trailing blank). */
[[noreturn]] void ThrowMissingNode(const std::string& nodeName, const char* file, int line);

} // namespace Corvell::WrapperLib
