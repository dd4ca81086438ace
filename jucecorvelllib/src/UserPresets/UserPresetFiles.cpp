#include "jucecorvelllib/src/UserPresets/UserPresetFiles.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/Json/PlaylistFile.h"
#include "jucecorvelllib/src/Json/TagFile.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/PresetBrowser/DefaultTags.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

namespace Corvell::JuceCorvellLib
{
namespace fs = std::filesystem;

UserPresetFiles::UserPresetFiles(PresetBrowserController* ownerController, PresetBrowserModel* browserModel)
    : owner(ownerController),
      model(browserModel != nullptr ? browserModel : (ownerController != nullptr ? ownerController->GetModel() : nullptr))
{
}

void UserPresetFiles::RefreshPlaylistFiles()
{
    if (model == nullptr)
        return;
    const std::string instrument = GetProductName();
    const fs::path folder = model->GetPresetsRoot() / Utf8ToPath(instrument) / PlaylistFile::kPlaylistsFolder;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        const std::string name = ToGenericPath(it->path().filename());
        if (!it->is_directory(error) || it->is_symlink(error) || !IsValidPlaylistItemName(name)
            || !fs::is_regular_file(it->path() / Utf8ToPath(name + ".json"), error))
            continue;
        try
        {
            PlaylistFile playlist(name, instrument, owner, model);
            const JsonData::Playlist before = playlist.GetRecord();
            if (!playlist.UpdateDatabase())
                CLog::LogError("playlists", "Playlist rows not rewritten: ", name);
            else if (!(playlist.GetRecord() == before))
                PlaylistFile::SerializeJsonFile(playlist.GetPath(), playlist.GetRecord());
        }
        catch (const std::exception& exception)
        {
            CLog::LogError("playlists", "Playlist not refreshed: ", name, ": ", exception.what());
        }
    }
}

bool UserPresetFiles::SetPresetTags(const DefaultTag& tag, const fs::path&)
{
    checkedTag.reset();
    if (model == nullptr)
        return false;
    try
    {
        TagFile file(std::string(tag.name), owner, model);
        if (!file.UpdateDatabase())
            return false;
        checkedTag.emplace(file.GetPath(), file.GetRecord());
        return true;
    }
    catch (const std::exception& exception)
    {
        CLog::LogError("init", "Tag not refreshed: ", tag.name, ": ", exception.what());
        return false;
    }
}

void UserPresetFiles::WriteTagFile(const DefaultTag& tag, const fs::path&)
{
    if (checkedTag && checkedTag->second.name == tag.name)
        TagFile::SerializeJsonFile(checkedTag->first, checkedTag->second);
    checkedTag.reset();
}

} // namespace Corvell::JuceCorvellLib
