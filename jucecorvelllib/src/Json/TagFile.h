#pragma once

/** One of the seven built-in tags: its JSON file in root/"Shared"/"Tags"/<name>.json (the
    source of truth) and its rows (Tags_V2, and Preset_Tags_V2 for the tagged presets).
    @code
    TagFile tag("Blue", &browserController);
    tag.AddPreset(presetPath); // the first preset shows a hidden tag
    tag.Save(true);
    @endcode
    A file object is used by one thread and dropped after the operation.
*/

#include "jucecorvelllib/src/Json/JsonFile.h"

#include <map>
#include <string>

namespace Corvell::JuceCorvellLib
{

struct DefaultTag;

class TagFile : public JsonFile<JsonData::Tag>
{
public:
    static constexpr std::int32_t kVersion = 1;

    /** Reads the tag's file and registers its row. Throws CException "Tag <name> not defined."
        for a name that is not a built-in tag. */
    TagFile(const std::string& tagName, PresetBrowserController* owner);
    /** The same over a model alone (the population run): missing presets are then dropped
        from the file and their rows left to the run. */
    TagFile(const std::string& tagName, PresetBrowserController* owner, PresetBrowserModel* model);

    bool Save(bool updateDatabase) override;
    bool UpdateDatabase() override;
    /** Drops the tagged presets whose file is gone; the keys of the others (empty when the
        database does not know them) by relative path. */
    std::map<std::string, std::string> CheckPresets();
    void AddPreset(const std::string& absolutePath);
    void RemovePreset(const std::string& absolutePath);
    /** Points the entry of the preset file at `oldPath` to `newPath`, which names it too, keeping
        its date; false when the tag does not list it. */
    bool MovePreset(const std::string& oldPath, const std::string& newPath);
    void SetDisplayName(const std::string& displayName);

    const std::string& GetTagKey() const noexcept { return tagKey; }
    /** root/"Shared"/"Tags"/<name>.json. */
    static std::filesystem::path TagFilePath(const std::filesystem::path& presetsRoot, const std::string& tagName);

private:
    void Init();
    std::string RelativePath(const std::string& absolute) const;

    std::string tagKey;
};

} // namespace Corvell::JuceCorvellLib
