#pragma once

#include "basictools/stlutils/ConstantSubstitution.h"
#include "basictools/xml_tools/xml_tools.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

/** The instrument's user samples folder, "<data root>/Samples/<display name>", when it exists
    and is not empty; else the empty string. Logged either way under "description". */
std::string GetUserSamplesFolder(const std::string& instrumentDisplayName);

namespace SampleExportHelper
{

/** Reads a `samplesmanager` node: the sample and processor path parameters (through
    `resolver`), the accepted extensions, the export rules and the user samples folder.
    Output lists are appended to. Throws CException for a child other than "sample" and for
    a "sample" without "param" or "processor_param".
    @code
    std::vector<std::string> samples, processors, extensions, ignoredExt, ignoredFolders, subfolders;
    std::string userFolder;
    bool fullInApp = false;
    GetAllParametersAndExtensions(node, constants, samples, processors, extensions, userFolder,
                                  [](const std::string& n) { return n; }, "Piano",
                                  ignoredExt, ignoredFolders, subfolders, fullInApp);
    @endcode */
void GetAllParametersAndExtensions(const xml_tools::Element* node, const TextConstants& constants,
                                   std::vector<int32_t>& sampleParams, std::vector<int32_t>& processorParams,
                                   std::vector<std::string>& extensions, std::string& userSamplesFolder,
                                   const std::function<int32_t(const std::string&)>& resolver,
                                   const std::string& instrumentDisplayName,
                                   std::vector<std::string>& ignoredExtensions,
                                   std::vector<std::string>& ignoredFolders, std::vector<std::string>& exportSubfolders,
                                   bool& fullInAppExport);

/** The same with the parameters kept as names. */
void GetAllParametersAndExtensions(const xml_tools::Element* node, const TextConstants& constants,
                                   std::vector<std::string>& sampleParams, std::vector<std::string>& processorParams,
                                   std::vector<std::string>& extensions, std::string& userSamplesFolder,
                                   const std::function<std::string(const std::string&)>& resolver,
                                   const std::string& instrumentDisplayName,
                                   std::vector<std::string>& ignoredExtensions,
                                   std::vector<std::string>& ignoredFolders, std::vector<std::string>& exportSubfolders,
                                   bool& fullInAppExport);

} // namespace SampleExportHelper
} // namespace Corvell::WrapperLib
