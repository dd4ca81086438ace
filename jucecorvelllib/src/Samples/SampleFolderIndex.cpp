/*
 * Keeps a list of folder paths in a small XML file under the sample root, one element with a path
 * attribute for each folder. No list stays in memory between calls: adding, removing and reading
 * each load the file afresh, work on the parsed document and, after a change, write the whole
 * document back through Save. The root path is the one piece of state they share. They stop early
 * when GetFilePath gives an empty path, and a std::exception raised while parsing or editing ends
 * as a log line instead of reaching the caller.
 */
#include "jucecorvelllib/src/Samples/SampleFolderIndex.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/xml_tools/xml_tools.h"

#include <exception>
#include <system_error>
#include <utility>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kCategory = "internal";
constexpr const char* kRootNode = "rootnode";
constexpr const char* kEntryNode = "folderpath";
constexpr const char* kPathAttribute = "path";

bool FileExists(const std::filesystem::path& file)
{
    // The error_code overload answers false on a failed query instead of throwing.
    // RemoveFolderFromIndex and ReadFolders rely on that, since they ask before entering their try
    // blocks.
    std::error_code error;
    return std::filesystem::exists(file, error);
}

/** The entry's path; null for an entry without one, which every operation skips. */
const xml_tools::Attribute* EntryPath(const xml_tools::Element* entry)
{
    return xml_tools::FindAttribute(entry, kPathAttribute);
}

std::string_view AttributeText(const xml_tools::Attribute& attribute)
{
    // The view borrows the attribute's characters, so it must not outlive the document;
    // ReadFolders copies it into a string for that reason.
    return std::string_view(attribute.value(), attribute.value_size());
}

void LogCannotParse()
{
    CLog::LogError(kCategory, "Cannot parse ", SampleFolderIndex::kFileName, " file. File is corupted.");
}

void Save(const std::filesystem::path& file, const xml_tools::Document& document)
{
    // Written to a new file that replaces the old one, so a failed write keeps the old index.
    if (!xml_tools::SaveDocument(ToGenericPath(file), &document))
        CLog::LogError(kCategory, "Cannot write ", SampleFolderIndex::kFileName, " file.");
}
} // namespace

SampleFolderIndex::SampleFolderIndex(std::filesystem::path samplesRoot) : mSamplesRoot(std::move(samplesRoot)) {}

std::filesystem::path SampleFolderIndex::GetFilePath() const
{
    // A relative root would name a file in the current directory.
    if (mSamplesRoot.empty() || !mSamplesRoot.is_absolute())
        return {};
    return mSamplesRoot / kFileName;
}

void SampleFolderIndex::AddFolderToIndex(const std::string& folder)
{
    const std::filesystem::path file = GetFilePath();
    // A relative entry would be listed against whatever the current directory is.
    if (file.empty() || folder.empty() || !Utf8ToPath(folder).is_absolute())
        return;
    try
    {
        xml_tools::Document document;
        // Declared beside the document and outside the branch, so both are still alive when Save
        // runs.
        std::string text;
        xml_tools::Element* root = nullptr;
        if (!FileExists(file))
        {
            // The new document exists only in memory until Save, so leaving early creates no file.
            root = xml_tools::CreateDocument(&document);
            if (root == nullptr)
            {
                CLog::LogError(kCategory, "Error on creating ", kFileName, " file.");
                return;
            }
        }
        else
        {
            if (!xml_tools::LoadDocument(ToGenericPath(file), document, text))
                return;
            root = document.first_node(kRootNode);
            if (root == nullptr)
                return;
        }

        // Exact text decides what counts as listed already: "/a/b" and "/a/b/" are two different
        // entries here. A match returns before anything is written.
        for (const xml_tools::Element* entry = root->first_node(kEntryNode); entry != nullptr;
             entry = entry->next_sibling(kEntryNode))
            if (const auto* path = EntryPath(entry); path != nullptr && AttributeText(*path) == folder)
                return;

        xml_tools::Element* entry = xml_tools::AppendChild(document, kEntryNode, root);
        xml_tools::AppendAttribute(document, *entry, kPathAttribute, folder);
        Save(file, document);
    }
    catch (const std::exception&)
    {
        LogCannotParse();
    }
}

bool SampleFolderIndex::RemoveFolderFromIndex(const std::string& folder)
{
    const std::filesystem::path file = GetFilePath();
    if (file.empty() || folder.empty() || !FileExists(file))
        return false;
    try
    {
        xml_tools::Document document;
        std::string text;
        if (!xml_tools::LoadDocument(ToGenericPath(file), document, text))
            return false;
        xml_tools::Element* root = document.first_node(kRootNode);
        if (root == nullptr)
            return false;
        for (xml_tools::Element* entry = root->first_node(kEntryNode); entry != nullptr;
             entry = entry->next_sibling(kEntryNode))
        {
            const auto* path = EntryPath(entry);
            if (path == nullptr || AttributeText(*path) != folder)
                continue;
            // The method returns straight after this, because the loop step would otherwise
            // continue from a node that has left the tree. A second entry with the same text
            // therefore stays until the next call.
            root->remove_node(entry);
            Save(file, document);
            return true;
        }
    }
    catch (const std::exception&)
    {
        LogCannotParse();
    }
    return false;
}

std::vector<std::string> SampleFolderIndex::ReadFolders() const
{
    std::vector<std::string> folders;
    const std::filesystem::path file = GetFilePath();
    if (file.empty() || !FileExists(file))
        return folders;
    try
    {
        xml_tools::Document document;
        std::string text;
        if (!xml_tools::LoadDocument(ToGenericPath(file), document, text))
            return folders;
        const xml_tools::Element* root = document.first_node(kRootNode);
        if (root == nullptr)
            return folders;
        // File order is kept and duplicates are not filtered. An entry whose path is empty is
        // passed over like one without the attribute.
        for (const xml_tools::Element* entry = root->first_node(kEntryNode); entry != nullptr;
             entry = entry->next_sibling(kEntryNode))
            if (const auto* path = EntryPath(entry); path != nullptr && path->value_size() != 0)
                folders.emplace_back(AttributeText(*path));
    }
    catch (const std::exception&)
    {
        LogCannotParse();
        // Entries collected before the exception are dropped, so the caller gets an empty list
        // rather than part of one.
        folders.clear();
    }
    return folders;
}

} // namespace Corvell::JuceCorvellLib
