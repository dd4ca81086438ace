/*
 * Reads, writes and locates velocity profiles. ReadFile checks the size and loads the text, then
 * hands it to Parse, which yields either the full list of points or an error and no points. Print
 * and WriteFile share BuildDocument, so both produce the same document. GetFolders supplies the
 * two folders, while List and FileOf work on whichever folder they are given.
 */
#include "jucecorvelllib/src/widgets/editors/velocity/VelocityProfile.h"

#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "jucecorvelllib/src/widgets/editors/velocity/VelocityEditorNames.h"

#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "basictools/xml_tools/XmlNesting.h"
#include "basictools/xml_tools/xml_tools.h"

#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>
#include <system_error>

namespace Corvell::JuceCorvellLib::VelocityProfile
{

namespace
{
namespace fs = std::filesystem;
namespace Names = VelocityEditorNames;

std::optional<Folders>& FoldersOverride()
{
    // One value for the whole process, built on first use and shared by GetFolders and
    // SetFoldersOverride. No lock guards it.
    static std::optional<Folders> folders;
    return folders;
}

/** The float at the start of the text, as the earlier product read it; nothing for a text
    without a number, out of the float range, or not finite. */
std::optional<float> ReadNumber(std::string_view text)
{
    // strtof needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    // strtof leaves errno alone on success, so an old ERANGE would otherwise look like a failure
    // of this call.
    errno = 0;
    const float value = std::strtof(copy.c_str(), &end);
    // An end that has not moved means no number was found. "0.5abc" gives 0.5 and "abc" gives
    // nothing; "inf" is accepted by strtof but dropped by the finite check.
    if (end == copy.c_str() || errno == ERANGE || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string_view Name(const xml_tools::Element& element)
{
    return {element.name(), element.name_size()};
}

bool BuildDocument(xml_tools::Document& document, const std::vector<juce::Point<float>>& points)
{
    xml_tools::Element* root = xml_tools::CreateDocument(&document);
    if (root == nullptr)
        return false;
    for (const juce::Point<float>& point : points)
    {
        xml_tools::Element* element = xml_tools::AppendChild(document, Names::kVelocityCurvePoint, root);
        // Six decimals are kept, so 0.1234567 is saved as 0.123457. The longest finite float needs
        // 47 characters and the terminator, which fits.
        char text[64];
        std::snprintf(text, sizeof(text), "%f", static_cast<double>(point.x));
        xml_tools::AppendAttribute(document, *element, Names::kPointX, text);
        std::snprintf(text, sizeof(text), "%f", static_cast<double>(point.y));
        xml_tools::AppendAttribute(document, *element, Names::kPointY, text);
    }
    return true;
}

std::string ExtensionWithDot()
{
    return "." + Names::kProfileExtension;
}
} // namespace

// The text is taken by value because rapidxml parses in place: it writes into the buffer, and the
// nodes point into it. The buffer must therefore live as long as the document is read.
ReadResult Parse(std::string text, std::size_t maxPoints)
{
    ReadResult result;
    xml_tools::Document document;
    try
    {
        // Must come before the parse: rapidxml recurses with the nesting, and running out of stack
        // cannot be caught as an exception.
        xml_tools::RefuseDeepNesting(text, "velocity profile");
        document.parse<xml_tools::kParseDefault>(text.data());
    }
    catch (const std::exception& failure)
    {
        result.mError = std::string("not a profile document: ") + failure.what();
        return result;
    }
    const xml_tools::Element* root = document.first_node("rootnode");
    if (root == nullptr)
    {
        result.mError = "no rootnode";
        return result;
    }
    for (const xml_tools::Element* point = root->first_node(); point != nullptr; point = point->next_sibling())
    {
        if (point->type() != rapidxml::node_element || Name(*point) != Names::kVelocityCurvePoint)
            continue;
        const xml_tools::Attribute* x = xml_tools::FindAttribute(point, Names::kPointX);
        const xml_tools::Attribute* y = xml_tools::FindAttribute(point, Names::kPointY);
        if (x == nullptr || y == nullptr)
        {
            result.mError = "a point lacks its \"x\" or \"y\"";
            result.mSilent = true;
            // Points read so far are dropped on each refusal, so an error never comes with half a
            // curve.
            result.mPoints.clear();
            return result;
        }
        const auto px = ReadNumber({x->value(), x->value_size()});
        const auto py = ReadNumber({y->value(), y->value_size()});
        if (!px || !py)
        {
            // When both numbers are malformed, the message quotes x.
            result.mError = "malformed number \"" + std::string(px ? y->value() : x->value()) + "\"";
            result.mPoints.clear();
            return result;
        }
        // Tested before adding, so exactly maxPoints are allowed. With a limit of 3, a fourth
        // valid point refuses the whole profile instead of cutting it short.
        if (result.mPoints.size() == maxPoints)
        {
            result.mError = "Velocity curve editor - Trying to load too many points";
            result.mPoints.clear();
            return result;
        }
        result.mPoints.emplace_back(*px, *py);
    }
    // The curve is drawn and limited between its two ends.
    if (result.mPoints.size() < kMinPoints)
    {
        // The message takes the count before the points are cleared.
        result.mError = "a curve needs at least 2 points, the profile has " + std::to_string(result.mPoints.size());
        result.mPoints.clear();
    }
    return result;
}

ReadResult ReadFile(const fs::path& path, std::size_t maxPoints)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error)
        return {{}, "cannot read the file"};
    // Checked before reading, so an oversized file is not loaded into memory. A file of exactly
    // 1048576 bytes still passes.
    if (size > kMaxFileSize)
        return {{}, "the file is too large for a profile (" + std::to_string(size) + " bytes)"};
    bool complete = false;
    std::string text = xml_tools::ReadFileToBuffer(path, &complete);
    if (!complete || text.empty())
        return {{}, "cannot read the file"};
    return Parse(std::move(text), maxPoints);
}

std::string Print(const std::vector<juce::Point<float>>& points)
{
    xml_tools::Document document;
    BuildDocument(document, points);
    return xml_tools::PrintNode(&document);
}

bool WriteFile(const fs::path& path, const std::vector<juce::Point<float>>& points)
{
    xml_tools::Document document;
    // Nothing is saved when the document could not be built, so an existing file is then left as
    // it was.
    return BuildDocument(document, points) && xml_tools::SaveDocument(ToGenericPath(path), &document);
}

Folders GetFolders()
{
    // An override replaces both folders together, even where one of its paths is empty.
    if (FoldersOverride())
        return *FoldersOverride();
    Folders folders;
    const std::string resources = Resources::GetInstance()->GetResourcesFolder();
    // The key's "resources/" is the resources folder itself.
    const fs::path relative = Utf8ToPath(Names::kVelProfilesFolder.substr(std::string_view("resources/").size()));
    // Without a resources folder or data root the matching path stays empty. List then gives no
    // names and FileOf no file, instead of working relative to the current directory.
    if (!resources.empty())
        folders.mFactory = Utf8ToPath(resources) / relative / Names::kFactoryFolder;
    if (const std::string& root = Resources::GetInstance()->GetDataRoot(); !root.empty())
        folders.mUser = Utf8ToPath(root) / relative / Names::kUserFolder;
    return folders;
}

void SetFoldersOverride(std::optional<Folders> folders)
{
    FoldersOverride() = std::move(folders);
}

std::vector<std::string> List(const fs::path& folder)
{
    std::vector<std::string> names;
    if (folder.empty())
        return names;
    std::error_code error;
    // The error codes keep a missing or unreadable folder from throwing; a failure to open or
    // advance ends the loop. The extension must match exactly, so "Soft.vel" is listed as "Soft"
    // but "Soft.VEL" is skipped.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && it->path().extension() == ExtensionWithDot())
            names.push_back(it->path().stem().string());
    // Directory order is unspecified. The sort compares character codes, so "Zebra" comes before
    // "alpha".
    std::sort(names.begin(), names.end());
    return names;
}

fs::path FileOf(const fs::path& folder, const std::string& name)
{
    // The name is checked before it is joined to the folder; callers must test the result for an
    // empty path.
    if (folder.empty() || !IsValidPresetPathName(name) || CheckNameValidity(name) != NameOk)
        return {};
    return folder / Utf8ToPath(name + ExtensionWithDot());
}

bool IsValidName(const std::string& name)
{
    // The length limit applies here and not in FileOf, so a longer name already on disk can still
    // be found.
    return name.size() <= kMaxNameLength && CheckNameValidity(name) == NameOk && IsValidPresetPathName(name);
}

} // namespace Corvell::JuceCorvellLib::VelocityProfile
