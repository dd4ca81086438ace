/*
 * Keeps an in-memory copy of the tag rows in Tags_V2 and applies edits to tags on behalf of a
 * browser and a list view. Edits go through a TagFile while a TagFolderLock is held; once the
 * lock's block ends, other instances are notified and the views refreshed. When the set of tags or
 * a display name changes, LoadTags refills the rows before PostListRebuild queues the list's
 * rebuild. Owner, browser and list view may each be null.
 */
#include "jucecorvelllib/src/UserPresets/TagsModel.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/Json/TagFile.h"
#include "jucecorvelllib/src/Json/TagFolderLock.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/graphics/AColour.h"

#include <juce_events/juce_events.h>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kLikedTagName = "Liked";
} // namespace

std::string GetTagWord() { return "Tag"; }

juce::Image MakeTagIcon(const std::string& colour, bool filled)
{
    // The final argument clears the image, so the pixels around the circle stay transparent.
    juce::Image image(juce::Image::ARGB, 100, 100, true);
    std::uint32_t argb = 0;
    if (!AColour::ParseColourValue(colour, argb))
        CORVELL_THROW("Attribute color malformed " + colour);
    juce::Graphics graphics(image);
    graphics.setColour(juce::Colour(argb));
    // The outline is stroked half inside and half outside its ellipse: 15 to 85 with a width of 10
    // paints from 10 to 90, which leaves a margin the filled disc does not have.
    if (filled)
        graphics.fillEllipse(0.0f, 0.0f, 100.0f, 100.0f);
    else
        graphics.drawEllipse(15.0f, 15.0f, 70.0f, 70.0f, 10.0f);
    return image;
}

juce::Image MakeTagIconOrDefault(const std::string& colour, bool filled)
{
    try
    {
        return MakeTagIcon(colour, filled);
    }
    catch (const CException& error)
    {
        // A tag file edited by hand may hold anything as its colour.
        CLog::Log("gui", kLogError, error.what());
        // This call is outside the try block, so kDefaultTagColour must itself parse or the
        // exception reaches the caller.
        return MakeTagIcon(kDefaultTagColour, filled);
    }
}

TagsModel::TagsModel(PresetBrowserController* ownerController, ITagsBrowser* tagsBrowser)
    : owner(ownerController), browser(tagsBrowser), list(std::make_shared<ITagsListView*>(nullptr))
{
}

TagsModel::~TagsModel()
{
    *list = nullptr;
}

// The slot holds a plain pointer, so a view must be unset with null before it is destroyed.
void TagsModel::SetList(ITagsListView* view) { *list = view; }
ITagsListView* TagsModel::GetList() const { return *list; }

void TagsModel::LoadTags()
{
    // Cleared before the model check, so a missing model gives an empty list and not stale rows.
    // Indexes from FindTag and references into the rows end here.
    rows.clear();
    PresetBrowserModel* model = owner != nullptr ? owner->GetModel() : nullptr;
    if (model == nullptr)
        return;
    model->GetDatabase().Execute(
        std::string("SELECT DISTINCT name, display_name, color, show_in_menu FROM Tags_V2 ")
            + (editMode ? "" : "WHERE show_in_menu = 1 ") + "ORDER BY idx",
        [](void* data, int columns, char** values, char**) -> int
        {
            std::vector<std::string> texts;
            for (int i = 0; i < columns; ++i)
                texts.emplace_back(values[i] != nullptr ? values[i] : "");
            static_cast<TagsModel*>(data)->AddTagRow(texts);
            return 0;
        },
        this);
}

void TagsModel::AddTagRow(const std::vector<std::string>& columns)
{
    if (columns.size() < 4)
        return;
    // A NULL show_in_menu arrives as an empty string, which atoi turns into 0, so the tag counts
    // as hidden.
    rows.push_back({ columns[0], columns[1], columns[2], std::atoi(columns[3].c_str()) != 0 });
}

std::optional<std::size_t> TagsModel::FindTag(const std::string& name) const
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == name)
            return i;
    return std::nullopt;
}

std::string TagsModel::GetCurrentTagDisplayName() const
{
    // Answered before the lookup, so this name shows even when no row is loaded for it.
    if (currentTag == kLikedTagName)
        return kLikedTagName;
    if (const auto index = currentTag.empty() ? std::nullopt : FindTag(currentTag))
        return rows[*index].displayName;
    return {};
}

void TagsModel::PostListRebuild()
{
    // The callback runs later, perhaps after this model is gone, so it captures a weak pointer
    // instead of this. It reads the slot on delivery and thus reaches the view set at that time.
    std::weak_ptr<ITagsListView*> weakList = list;
    juce::MessageManager::callAsync(
        [weakList]
        {
            if (const auto slot = weakList.lock(); slot && *slot != nullptr)
                (*slot)->BuildItems(true);
        });
}

void TagsModel::AfterPresetsChanged()
{
    if (owner != nullptr)
        owner->NotifyOtherInstances();
    if (browser != nullptr && browser->IsShowingTagPresets())
        browser->RefilterPresets();
}

void TagsModel::AddPresetsToTag(const TagEntry& tag, const std::vector<std::string>& paths)
{
    bool becameShown = false;
    {
        const TagFolderLock lock(owner);
        TagFile file(tag.name, owner);
        // Read before the presets are added, to detect a tag that goes from hidden to shown; only
        // that change makes the rows and the menu out of date.
        const bool wasShown = file.GetRecord().show_in_menu;
        for (const auto& path : paths)
            file.AddPreset(path);
        if (file.UpdateDatabase())
            TagFile::SerializeJsonFile(file.GetPath(), file.GetRecord());
        becameShown = !wasShown && file.GetRecord().show_in_menu;
    }
    if (becameShown)
    {
        LoadTags();
        PostListRebuild();
        if (browser != nullptr)
            browser->RebuildFavouritesMenu();
    }
    AfterPresetsChanged();
}

void TagsModel::RemovePresetsFromTag(const TagEntry& tag, const std::vector<std::string>& paths)
{
    {
        const TagFolderLock lock(owner);
        TagFile file(tag.name, owner);
        for (const auto& path : paths)
            file.RemovePreset(path);
        if (file.UpdateDatabase())
            TagFile::SerializeJsonFile(file.GetPath(), file.GetRecord());
    }
    AfterPresetsChanged();
}

bool TagsModel::RenameTag(const TagEntry& tag, const std::string& oldDisplayName, const std::string& newDisplayName,
                          std::string& error)
{
    // Must come first: an unchanged name would otherwise be found by the duplicate check below and
    // refused.
    if (newDisplayName == oldDisplayName)
        return true;
    PresetBrowserModel* model = owner != nullptr ? owner->GetModel() : nullptr;
    if (model == nullptr || model->GetTagNameFromDisplayName(oldDisplayName).empty())
    {
        error = "This tag does not exist";
        return false;
    }
    if (!model->GetTagNameFromDisplayName(newDisplayName).empty())
    {
        error = "This tag already exists";
        return false;
    }
    if (const auto code = CheckNameValidity(newDisplayName); code != NameOk)
    {
        error = GetNameErrorMessage(GetTagWord(), code);
        return false;
    }
    {
        const TagFolderLock lock(owner);
        TagFile file(tag.name, owner);
        // The file is still opened by tag.name; only the display name is set, so a current tag
        // held by name keeps resolving.
        file.SetDisplayName(newDisplayName);
        TagFile::SerializeJsonFile(file.GetPath(), file.GetRecord());
    }
    if (owner != nullptr)
        owner->NotifyOtherInstances();
    LoadTags();
    PostListRebuild();
    if (browser != nullptr)
        browser->RebuildFavouritesMenu();
    return true;
}

} // namespace Corvell::JuceCorvellLib
