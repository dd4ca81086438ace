/*
 * Keeps the JSON record of a built-in tag and its database rows in step. Construction checks the
 * name against the built-in table, repairs the record where needed and fetches the key of the
 * tag's row, adding the row if there is none. Changes to the preset list stay in the record until
 * Save, which can first rebuild the tag's preset rows and then writes the file. That rebuild drops
 * entries whose file is missing, so the file is written from the pruned record. The menu flag and
 * the display name reach the tag's row at once.
 */
#include "jucecorvelllib/src/Json/TagFile.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/PresetBrowser/DefaultTags.h"
#include "jucecorvelllib/src/PresetBrowser/DatabaseRows.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/PresetModelKeys.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{
namespace fs = std::filesystem;

namespace
{

// Called in the constructor's initializer list, where the presets root is needed for the base
// class; a check in the constructor body would come after the model had been used.
PresetBrowserModel& RequireModel(PresetBrowserModel* model)
{
    if (model == nullptr)
        CORVELL_THROW("A tag file needs a preset database");
    return *model;
}

const DefaultTag* FindDefaultTag(const std::string& name)
{
    const auto found = std::find_if(std::begin(kDefaultTags), std::end(kDefaultTags),
                                    [&](const DefaultTag& tag) { return tag.name == name; });
    return found != std::end(kDefaultTags) ? &*found : nullptr;
}
} // namespace

// The base class receives this path before Init has checked the name. An unknown name such as
// "../x" therefore becomes "_.json", and Init then throws.
fs::path TagFile::TagFilePath(const fs::path& presetsRoot, const std::string& tagName)
{
    // Only built-in names reach the file system.
    const std::string safeName = FindDefaultTag(tagName) != nullptr ? tagName : std::string("_");
    return presetsRoot / "Shared" / "Tags" / Utf8ToPath(safeName + ".json");
}

// A null controller leads to a null model, which RequireModel turns into an exception.
TagFile::TagFile(const std::string& tagName, PresetBrowserController* ownerController)
    : TagFile(tagName, ownerController, ownerController != nullptr ? ownerController->GetModel() : nullptr)
{
}

TagFile::TagFile(const std::string& tagName, PresetBrowserController* ownerController, PresetBrowserModel* browserModel)
    : JsonFile(TagFilePath(RequireModel(browserModel).GetPresetsRoot(), tagName), ownerController, browserModel)
{
    name = tagName;
    Init();
}

void TagFile::Init()
{
    const DefaultTag* builtIn = FindDefaultTag(name);
    if (builtIn == nullptr)
    {
        CLog::LogError("init", " [TagFile::Init] Failed to init tag ", name);
        CORVELL_THROW("Tag " + name + " not defined.");
    }
    // A record that was not read, belongs to another name or lacks a display name or color is
    // started afresh, including its preset list. A usable one keeps its position, display name and
    // menu flag.
    if (document.is_null() || record.name != name || record.display_name.empty() || record.color.empty())
    {
        record = JsonData::Tag();
        record.idx = builtIn->idx;
        record.name = name;
        record.display_name = name;
        record.show_in_menu = builtIn->showInMenu;
    }
    // Version and color are set on every load, so a color changed in the file does not last.
    record.version = kVersion;
    record.color = std::string(builtIn->color);
    tagKey = model->GetTagKey(name);
    if (!tagKey.empty())
        model->UpdateTag(tagKey, name, record.display_name, record.idx, record.show_in_menu, record.color);
    else
    {
        model->AddTag(name, record.display_name, record.idx, record.show_in_menu, record.color);
        // The key is read back because the later row updates are addressed by it.
        tagKey = model->GetTagKey(name);
    }
}

// Stored paths begin with a slash: "A/b" becomes "/A/b". An empty result stays empty, which the
// callers take as a path that cannot be listed.
std::string TagFile::RelativePath(const std::string& absolute) const
{
    const std::string relative = model->ToRelativePresetPath(absolute);
    return relative.empty() ? std::string() : "/" + relative;
}

std::map<std::string, std::string> TagFile::CheckPresets()
{
    std::map<std::string, std::string> keys;
    std::erase_if(record.presets,
                  [&](JsonData::TagPreset& preset)
                  {
                      // Stored paths may use either separator; one that leaves the root names nothing.
                      std::replace(preset.path.begin(), preset.path.end(), '\\', '/');
                      // Only one leading slash is cut for the lookup: "\A\b" is stored as "/A/b"
                      // and resolved as "A/b".
                      const std::string relative
                          = preset.path.empty() || preset.path.front() != '/' ? preset.path : preset.path.substr(1);
                      const auto absolute = model->ResolvePresetPath(relative);
                      std::error_code error;
                      if (absolute && fs::exists(Utf8ToPath(*absolute), error))
                      {
                          // Keyed by the path after its separators were changed, which is also the
                          // form UpdateDatabase looks up.
                          keys[preset.path] = model->GetPresetKeyFromPath(*absolute);
                          return false;
                      }
                      CLog::LogError("GUI", "[TagFile::CheckPresets] Couldn't find preset key or file : ", preset.path);
                      if (absolute && owner != nullptr)
                          if (const std::string key = model->GetPresetKeyFromPath(*absolute); !key.empty())
                              owner->DeletePreset(key, *absolute);
                      return true;
                  });
    return keys;
}

// Replaces all of the tag's preset rows, so a preset taken out of the record loses its row here.
// CheckPresets runs before the transaction and may shorten the record even if the result is false.
bool TagFile::UpdateDatabase()
{
    const auto keys = CheckPresets();
    const auto tag = ParseKey(tagKey);
    if (!tag)
        return false;
    Database& database = model->GetDatabase();
    ScopedTransaction transaction(database);
    database.Execute("DELETE FROM Preset_Tags_V2 WHERE tag_key = ?", { *tag });
    DatabaseValues values;
    for (const auto& preset : record.presets)
    {
        const auto found = keys.find(preset.path);
        const auto presetKey = found != keys.end() ? ParseKey(found->second) : std::nullopt;
        if (!presetKey)
            continue;
        // Three values per row in one flat list, in the column order of the statement below: two
        // presets give six values. A preset without a usable key stays in the record but gets no
        // row.
        values.insert(values.end(), { *presetKey, *tag, std::to_string(preset.date_added) });
    }
    if (ExecuteRows(database, "INSERT OR IGNORE INTO Preset_Tags_V2 (preset_key, tag_key, date_added) VALUES ", 3, values)
        != 0)
        return false;
    // Inside a caller's transaction (the population run) the caller commits.
    return !transaction.Began() || transaction.Commit();
}

// The rows come first: if they fail, the file stays as it was. Without the database update the
// record is written unpruned.
bool TagFile::Save(bool updateDatabase)
{
    if (updateDatabase && !UpdateDatabase())
        return false;
    return SerializeJsonFile(path, record);
}

void TagFile::AddPreset(const std::string& absolutePath)
{
    const std::string relative = RelativePath(absolutePath);
    if (relative.empty())
        return;
    if (std::any_of(record.presets.begin(), record.presets.end(),
                    [&](const JsonData::TagPreset& preset) { return preset.path == relative; }))
        return;
    const bool wasEmpty = record.presets.empty();
    record.presets.push_back({ GetFileName(absolutePath), relative, NowInSeconds() });
    // Only the step from no presets to one shows a hidden tag; adding to a hidden tag that already
    // has some leaves it hidden. The flag is written to the row now and to the file on Save.
    if (wasEmpty && !record.show_in_menu)
    {
        model->SetTagShowInMenu(tagKey, true);
        record.show_in_menu = true;
    }
}

// An unlisted path changes nothing, and a tag that becomes empty stays in the menu.
void TagFile::RemovePreset(const std::string& absolutePath)
{
    const std::string relative = RelativePath(absolutePath);
    std::erase_if(record.presets, [&](const JsonData::TagPreset& preset) { return preset.path == relative; });
}

bool TagFile::MovePreset(const std::string& oldPath, const std::string& newPath)
{
    const std::string from = RelativePath(oldPath);
    const std::string to = RelativePath(newPath);
    if (from.empty() || to.empty())
        return false;
    bool moved = false;
    for (JsonData::TagPreset& preset : record.presets)
    {
        // Stored paths may use either separator, with or without the leading one.
        std::string stored = preset.path;
        std::replace(stored.begin(), stored.end(), '\\', '/');
        // With from as "/A/b", a stored "A\b" is first turned into "A/b" and then matches with the
        // slash added. The loop goes on after a match, so repeated entries are all moved.
        if (stored != from && "/" + stored != from)
            continue;
        preset.path = to;
        preset.name = GetFileName(newPath);
        moved = true;
    }
    return moved;
}

// Without a usable key the row is skipped, but the record still takes the name; the file follows
// on Save.
void TagFile::SetDisplayName(const std::string& displayName)
{
    if (const auto key = ParseKey(tagKey))
        model->GetDatabase().Execute("UPDATE Tags_V2 SET display_name = ? WHERE key_id = ?", { displayName, *key });
    record.display_name = displayName;
}

} // namespace Corvell::JuceCorvellLib
