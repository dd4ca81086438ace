#pragma once

/** One JSON file bound to one typed record: the base of the playlist and tag files.

    A file object is short-lived: construct it (the file is read), edit the record, Save. The
    file is replaced through a temporary file, so a failed write leaves the old one whole.
    @code
    TagFile tag("Red", &browserController);
    tag.AddPreset(path);
    tag.Save(true);
    @endcode
*/

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/Json/JsonData.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "jucecorvelllib/src/PresetBrowser/PresetFileEdits.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Corvell::JuceCorvellLib
{

class PresetBrowserController;
class PresetBrowserModel;

namespace JsonData
{
/** The reader and writer of each record type. */
inline Playlist FromJson(const nlohmann::json& document, const Playlist*) { return PlaylistFromJson(document); }
inline Tag FromJson(const nlohmann::json& document, const Tag*) { return TagFromJson(document); }
inline PresetPack FromJson(const nlohmann::json& document, const PresetPack*) { return PresetPackFromJson(document); }
} // namespace JsonData

template <typename T>
class JsonFile
{
public:
    /** Larger files are not ours: refused unread. */
    static constexpr std::uintmax_t kMaxFileSize = 16u * 1024u * 1024u;

    JsonFile(const std::filesystem::path& filePath, PresetBrowserController* ownerController, PresetBrowserModel* browserModel)
        : owner(ownerController),
          model(browserModel),
          name(PathToUtf8(filePath.stem())),
          path(MakeCanonicalPath(filePath, false))
    {
        ParseJsonFile(path, document, record);
    }
    JsonFile(const JsonFile&) = default;
    virtual ~JsonFile() = default;

    /** With `updateDatabase`, the rows are rewritten first and nothing is written when that
        fails. True when the file was written. */
    virtual bool Save(bool updateDatabase) = 0;
    virtual bool UpdateDatabase() = 0;

    /** Reads the file when it exists; a file that does not parse or lacks a key is logged and
        leaves `out` as it was (`parsed` keeps the document when only the record failed). */
    static void ParseJsonFile(const std::string& filePath, nlohmann::json& parsed, T& out)
    {
        const std::filesystem::path file = Utf8ToPath(filePath);
        std::error_code error;
        const auto status = std::filesystem::status(file, error);
        if (error || !std::filesystem::exists(status))
            return;
        try
        {
            const auto size = std::filesystem::file_size(file);
            if (size > kMaxFileSize)
                throw std::length_error("file too large");
            std::ifstream in(file, std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!in && !in.eof())
                throw std::runtime_error("read failed");
            parsed = JsonData::ParseDocument(text);
            out = JsonData::FromJson(parsed, static_cast<const T*>(nullptr));
        }
        catch (const std::exception&)
        {
            CLog::LogError("preset", "[INVALID JSON] The json file is not valid ", filePath);
        }
    }

    /** Writes the compact text through a temporary file; false (logged) on failure. */
    static bool SerializeJsonFile(const std::string& filePath, const T& data)
    {
        try
        {
            const std::string text = JsonData::ToText(data);
            const std::filesystem::path file = Utf8ToPath(filePath);
            std::filesystem::create_directories(file.parent_path());
            if (!ReplaceFileContents(file, text, file.parent_path().parent_path()))
                throw std::runtime_error("cannot replace the file");
            return true;
        }
        catch (const std::exception& error)
        {
            CLog::LogError("preset", "[INVALID JSON] The json data is not valid ", filePath, " ", error.what());
            return false;
        }
    }

    const std::string& GetName() const noexcept { return name; }
    const std::string& GetPath() const noexcept { return path; }
    const T& GetRecord() const noexcept { return record; }
    T& GetRecord() noexcept { return record; }
    bool HasDocument() const noexcept { return !document.is_null(); }

protected:
    static std::string PathToUtf8(const std::filesystem::path& p) { return ToGenericPath(p); }

    PresetBrowserController* owner = nullptr;
    PresetBrowserModel* model = nullptr;
    std::string name;
    std::string path;
    nlohmann::json document;
    T record;
};

} // namespace Corvell::JuceCorvellLib
