#pragma once

/** The user's preset tags as the browser shows them: the rows of Tags_V2, the tag currently
    listed, and the edit mode of the tags list. Tag changes go through TagFile; the model then
    re-reads the rows.
    @code
    TagsModel tags(&browserController);
    tags.LoadTags();
    tags.AddPresetsToTag(tags.rows[0], { path });
    @endcode
    Message thread only; the tasks it posts run later on that thread.
*/

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class PresetBrowserController;

/** The tags list as the model drives it. */
class ITagsListView
{
public:
    virtual ~ITagsListView() = default;
    virtual void BuildItems(bool rebuild) = 0;
};

/** What the model asks of the browser beyond its database. */
class ITagsBrowser
{
public:
    virtual ~ITagsBrowser() = default;
    virtual void RebuildFavouritesMenu() = 0;
    /** Whether the browser lists the presets of a tag. */
    virtual bool IsShowingTagPresets() const = 0;
    /** Reruns the filtered preset query. */
    virtual void RefilterPresets() = 0;
};

struct TagEntry
{
    std::string name;
    std::string displayName;
    std::string colour; ///< six hexadecimal digits
    bool shownInMenu = false;
};

/** "Tag": the kind word of the name-check messages and the popup titles. */
std::string GetTagWord();

/** A 100 x 100 icon of the colour: a disc, or a ring when not `filled`. Throws CException
    "Attribute color malformed " + colour for a text that is no colour. */
juce::Image MakeTagIcon(const std::string& colour, bool filled);

/** The stored default of a tag's colour, for rows and icons whose own text is no colour. */
inline constexpr const char* kDefaultTagColour = "FFFFFF";

/** MakeTagIcon for menus and views, which must not throw: a colour text that is no colour is
    logged and drawn in kDefaultTagColour. */
juce::Image MakeTagIconOrDefault(const std::string& colour, bool filled);

class TagsModel
{
public:
    explicit TagsModel(PresetBrowserController* owner, ITagsBrowser* browser = nullptr);
    ~TagsModel();

    TagsModel(const TagsModel&) = delete;
    TagsModel& operator=(const TagsModel&) = delete;

    /** Replaces the rows: the tags shown in menus (every tag in edit mode), by idx. */
    void LoadTags();
    void AddTagRow(const std::vector<std::string>& columns);
    std::optional<std::size_t> FindTag(const std::string& name) const;
    std::string GetCurrentTagDisplayName() const;
    void AddPresetsToTag(const TagEntry& tag, const std::vector<std::string>& paths);
    void RemovePresetsFromTag(const TagEntry& tag, const std::vector<std::string>& paths);
    /** False with `error` set when the new display name is refused. */
    bool RenameTag(const TagEntry& tag, const std::string& oldDisplayName, const std::string& newDisplayName,
                   std::string& error);

    /** The list attaches itself on creation and detaches (null) on destruction. */
    void SetList(ITagsListView* list);
    ITagsListView* GetList() const;

    bool editMode = false;
    std::vector<TagEntry> rows;
    std::string currentTag;

    /** Rebuilds the attached list's items from the message queue, once the caller is done. */
    void PostListRebuild();

private:
    void AfterPresetsChanged();

    PresetBrowserController* owner = nullptr;
    ITagsBrowser* browser = nullptr;
    /** Read by posted tasks when they run; outlives the model while a task holds it. */
    std::shared_ptr<ITagsListView*> list;
};

} // namespace Corvell::JuceCorvellLib
