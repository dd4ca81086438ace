/*
 * Follows a discrete parameter and, when its value changes, reads the XML file that belongs to the
 * new step and sends its connections to another parameter as a packed bit mask. Create collects
 * the file paths, checks them against the number of items and registers the listener. From then on
 * ParamChangedNotification picks the file, LoadFile parses it and BuildMask packs it. A failure at
 * any of these stages is logged and ends the run before the destination is written.
 */
#include "wrapperlib/src/actions/XMLDataLoader.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/DeclarativeUI/DiscreteStep.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/actions/ParamAccess.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Corvell::WrapperLib
{

namespace
{

const JuceCorvellLib::XmlAttribute* FindId(const JuceCorvellLib::XmlNode& element)
{
    return xml_tools::FindAttribute(&element, "id");
}

// The text is copied with its explicit length, so no terminator is relied on. std::stoi stops at
// the first character that is not a digit, so "3x" reads as 3; text without a leading number
// throws, which LoadFile catches.
int ReadIndex(const JuceCorvellLib::XmlAttribute& id)
{
    return std::stoi(std::string(id.value(), id.value_size()));
}

} // namespace

std::unique_ptr<IParamAction> XMLDataLoader::Create(const ActionCreatorContext& context)
{
    const uint32_t sourceId = context.Resolve(context.OptionalAttribute("src"));
    const uint32_t destinationId = context.Resolve(context.OptionalAttribute("dest"));
    IParamManager* manager = context.ParamManager();

    // Stays 0 without a manager; the count check below is then skipped as well.
    int itemCount = 0;
    if (manager != nullptr)
    {
        const ParameterDescriptor& source = manager->GetParamDescriptor(sourceId);
        if (!source.mDiscrete)
            CORVELL_THROW("[XMLDataLoader] SrcParam must be discrete: " + source.mName);
        itemCount = source.GetNbItems();
    }

    std::vector<std::string> files;
    JuceCorvellLib::DeclarativeUI::ExpandNodeChildren(
        context.mElement, context.Constants(), "",
        [&](JuceCorvellLib::XmlNode& child) {
            const std::string_view tag(child.name(), child.name_size());
            // An unknown tag is an error and not skipped, because a dropped item would shift the
            // files after it to the wrong step.
            if (tag != "child")
                CORVELL_THROW("[XMLDataLoader] Unknown node " + std::string(tag));
            const std::string path = xml_tools::GetRequiredAttribute(&child, "path");
            std::string folder;
            // A file that is not found is left out of the list. If a parameter has 4 items and
            // only 3 files are found, the count check below throws.
            if (Resources::GetInstance()->FindFile(path, folder, true))
                files.push_back(folder + path);
        },
        kExpandDataLoaderChildren);

    if (manager != nullptr && files.size() != static_cast<size_t>(itemCount))
        CORVELL_THROW("[XMLDataLoader] Number of child:  " + std::to_string(files.size()) +
                      " != Numbers of param values: " + std::to_string(itemCount));

    // The listener is added only after the checks have passed, so a throw above leaves no pointer
    // behind in the manager.
    std::unique_ptr<XMLDataLoader> loader(new XMLDataLoader(sourceId, destinationId, std::move(files), manager));
    if (manager != nullptr)
        manager->AddParamListener(sourceId, loader.get());
    return loader;
}

XMLDataLoader::XMLDataLoader(uint32_t sourceId, uint32_t destinationId, std::vector<std::string> files,
                             IParamManager* manager)
    : mSourceId(sourceId), mDestinationId(destinationId), mFiles(std::move(files)), mManager(manager)
{
}

XMLDataLoader::~XMLDataLoader() = default;

void XMLDataLoader::ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t /*changeSource*/)
{
    if (id != mSourceId || mManager == nullptr)
        return;
    const float number = value.GetFloat();
    // A repeated value does not read the file again. mLastValue starts at -1, so a first value of
    // 0 or more gets through.
    if (number == mLastValue)
        return;
    // Stored before loading, so a file that fails is not tried again until the source takes
    // another value.
    mLastValue = number;
    if (mFiles.empty())
        return;

    // The item count may have changed since creation; the file list bounds the index.
    const int itemCount = std::max(mManager->GetParamDescriptor(mSourceId).GetNbItems(), 1);
    // If the item count has grown past the list, the last file is used: with 4 files a step of 5
    // becomes min(5, 3) = 3. The empty list has already been ruled out, so the upper bound is at
    // least 0.
    const int index = std::min(JuceCorvellLib::DeclarativeUI::DiscreteStepOf(number, itemCount),
                               static_cast<int>(mFiles.size()) - 1);
    LoadFile(mFiles[static_cast<size_t>(index)]);
}

void XMLDataLoader::LoadFile(const std::string& path)
{
    try
    {
        std::error_code error;
        // The overload with an error code reports a bad path without throwing.
        const auto status = std::filesystem::status(path, error);
        if (error || status.type() == std::filesystem::file_type::not_found)
        {
            CLog::LogError("description", "[XML] Error on parse algorithm file ", path);
            return;
        }

        // Declared outside the inner try so that they live as long as root is in use.
        xml_tools::Document document;
        std::string text;
        JuceCorvellLib::XmlNode* root = nullptr;
        try
        {
            root = xml_tools::LoadRootNode(path, document, text);
        }
        catch (const std::exception&)
        {
            // A parse exception and a null root end in the same log message below.
            root = nullptr;
        }
        if (root == nullptr)
        {
            CORVELL_LOG_ERROR("midi", " Error on opening XML file : algorithm = ", path);
            return;
        }

        Mask mask {};
        // BuildMask has already logged the reason; returning here keeps both mMask and the
        // destination unchanged.
        if (!BuildMask(*root, mask, path))
            return;
        mMask.assign(mask.begin(), mask.end());
        SetParamValueOrLog(*mManager, ChangeSource::kShell, mDestinationId, ParamValue(mask.data(), mask.size()),
                           "[XMLDataLoader]");
    }
    catch (const std::exception& failure)
    {
        CLog::LogError("description", "[XML] Error on parse XML data file ", path, " : ", failure.what());
    }
    catch (...)
    {
        CLog::LogError("description", "[XML] Error on parse XML data file ", path);
    }
}

// Stops at the first bad entry, when the mask may be partly filled, so a caller must discard the
// mask on false.
bool XMLDataLoader::BuildMask(const JuceCorvellLib::XmlNode& root, Mask& mask, const std::string& path)
{
    mask.fill(0);
    for (const auto* dest = root.first_node("dest"); dest != nullptr; dest = dest->next_sibling("dest"))
    {
        const auto* destId = FindId(*dest);
        if (destId == nullptr)
        {
            CLog::LogError("description", "[XML] Error on parse XML data file ", path, " : dest without id");
            return false;
        }
        const int d = ReadIndex(*destId);
        if (d < 0 || d >= kDestinationCount)
        {
            CLog::LogError("description", "[XML] Error on parse XML data file ", path, " : dest id ", d,
                           " out of range 0 to 7");
            return false;
        }
        // A dest without any src is valid and leaves its six bits at 0.
        for (const auto* src = dest->first_node("src"); src != nullptr; src = src->next_sibling("src"))
        {
            const auto* srcId = FindId(*src);
            if (srcId == nullptr)
            {
                CLog::LogError("description", "[XML] Error on parse XML data file ", path, " : src without id");
                return false;
            }
            const int s = ReadIndex(*srcId);
            if (s < 1 || s > kSourceCount)
            {
                CLog::LogError("description", "[XML] Error on parse XML data file ", path, " : src id ", s,
                               " out of range 1 to 6");
                return false;
            }
            // Destinations count from 0 and sources from 1. Destination 2 with source 3 gives bit
            // 2 x 6 + 2 = 14, which is bit 6 of byte 1; the highest pair, 7 and 6, gives bit 47,
            // the last bit of byte 5.
            const int bit = d * kSourceCount + (s - 1);
            // The OR makes the order of the pairs irrelevant and a repeated pair harmless.
            mask[static_cast<size_t>(bit / 8)] |= static_cast<uint8_t>(1u << (bit % 8));
        }
    }
    return true;
}

} // namespace Corvell::WrapperLib
