#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class SmartFilledController;

/** One step of an encoder or a MIDI browse command: whole steps and a fraction that the
    controller accumulates until it makes a step of its own. */
struct BrowseStep
{
    std::int32_t mWhole = 0;
    float mFraction = 0.0f;
};

/** What a hardware screen shows while the browse tree is walked. */
struct BrowseDisplay
{
    std::string mCategory;
    std::string mValue;
    std::string mDetail;
    bool mIsCurrent = false;
};

namespace SearchFilters
{
/** The category of a browse node. */
enum FiltersCategories : std::int32_t
{
    kInstruments = 0,
    kTypes = 1,
    kSubtypes = 2,
    kSoundBanks = 3,
    kCharacteristics = 4,
    kPresets = 5,
    kFavorites = 6,
    kLikedSounds = 7,
    kTag = 8,
    kPlaylists = 9,
    kPlaylist = 10,
};
} // namespace SearchFilters

/** The browser's list component of a browse node (its instruments, types, characteristics, banks
    or liked-sounds list). The view registers itself with the browser controller and unregisters
    before it goes away, so a node never keeps a view that no longer exists. */
class IBrowseNodeView
{
public:
    virtual ~IBrowseNodeView() = default;

    /** True while the component is being torn down: it must not be laid out any more. */
    virtual bool IsBeingDestroyed() const { return false; }
    /** Set around a refresh so the view ignores the changes it makes to itself. */
    virtual void SetUpdating(bool updating) { (void) updating; }
    /** Whether the browse position is in this view. */
    virtual void SetBrowseSelected(bool selected) { (void) selected; }
    /** Lays out and repaints its content. */
    virtual void RefreshContent() = 0;
    virtual void Repaint() = 0;
};

/** A node of the browse tree that hardware controllers and MIDI browse commands walk.
    A node lists either its children or the entries of one filter list; in the second case its
    single child is the next level. */
struct BrowseNode
{
    std::string mName;
    SmartFilledController* mFilter = nullptr; ///< not owned
    IBrowseNodeView* mView = nullptr;         ///< not owned; null when no view is registered
    std::int32_t mCategory = SearchFilters::kPresets;
    std::int32_t mPosition = 0;
    BrowseNode* mParent = nullptr;
    std::vector<std::unique_ptr<BrowseNode>> mChildren;
    bool mListsFilterEntries = false;
    bool mResetPositionOnEnter = true;
    bool mBackEntry = false;
    /** 0 none; 1 enter at once with exactly one enabled entry; 2 with at most one. */
    std::int32_t mAutoEnter = 0;

    BrowseNode* AddChild(std::string name, std::int32_t category, SmartFilledController* filter = nullptr)
    {
        auto child = std::make_unique<BrowseNode>();
        child->mName = std::move(name);
        child->mCategory = category;
        child->mFilter = filter;
        child->mParent = this;
        mChildren.push_back(std::move(child));
        return mChildren.back().get();
    }
    /** Makes this node list its filter's entries with the given auto-enter mode; the new
        child of `category` is the next level. */
    BrowseNode* AddLeaf(std::int32_t category, std::int32_t autoEnter, SmartFilledController* filter = nullptr)
    {
        mListsFilterEntries = true;
        mAutoEnter = autoEnter;
        return AddChild({}, category, filter);
    }
    void ClearChildren()
    {
        mChildren.clear();
        mListsFilterEntries = false;
    }
    BrowseNode* FindOrAddChild(const std::string& name, std::int32_t category)
    {
        for (auto& child : mChildren)
            if (child->mName == name)
                return child.get();
        return AddChild(name, category);
    }
    bool IsLeaf() const noexcept { return mChildren.empty(); }
};

} // namespace Corvell::JuceCorvellLib
