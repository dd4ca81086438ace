#pragma once

#include "jucecorvelllib/src/dialogs/PopupsHelper.h"
#include "jucecorvelllib/src/widgets/lists/ResultList/ResultList.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetDragSource.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class IMessagePopup;
class TextInputPrompt;
class IPresetManager;
class PresetBrowserController;
class PresetBrowserModel;

/** One row of the preset result list, as the browser panel fills it. */
struct SBrowserRow
{
    std::string mName;
    std::string mTypeText;
    std::string mThirdText; ///< designer or bank
    bool mTwoParts = false;
    bool mLiked = false;
    bool mFeatured = false;
    bool mAvailable = true;
};

/** The list's way to the browser controller and its model (results, database, tags). */
class PresetsResultListController
{
public:
    explicit PresetsResultListController(PresetBrowserController& browser);

    PresetBrowserController& GetBrowser() noexcept { return mBrowser; }
    /** Null for a detached controller. */
    PresetBrowserModel* GetModel() const noexcept;

private:
    PresetBrowserController& mBrowser;
};

/** The preset result list: one row per found preset, with the like and featured icons, likes,
    tags, a context menu, preset drags and keyboard shortcuts over the sortable ResultList.
    The browser panel fills the rows (SetRows) and loads the presets of clicked rows.
    Message thread only. */
class PresetsResultList : public ResultList,
                          public SRows<SBrowserRow>,
                          public IPresetDragSource,
                          public PopupsHelper
{
public:
    // The base list and the row store both name their rows mRows.
    using RowStore = SRows<SBrowserRow>;

    enum ColumnMode
    {
        kNameOnly = 0,
        kTwoColumns = 1,
        kThreeColumns = 2,
    };

    class IListener : public ResultList::IListener
    {
    public:
        /** Row index -> a copy of the row with its new liked flag. */
        virtual void OnLikedChanged(const std::map<int, SBrowserRow>& rows) = 0;
    };

    PresetsResultList(const std::string& componentName, const ResultListAttributes& attributes, int columnMode,
                      std::unique_ptr<PresetsResultListController> controller);
    ~PresetsResultList() override;

    // juce::Component / SmartComponent
    void mouseUp(const juce::MouseEvent& event) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void focusGained(FocusChangeType cause) override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void PaintComponent(juce::Graphics& g) override;
    bool CreateSignal(const std::string& name) override;
    // ResultList
    void HandleRowClick(int clickKind, int row, int x, juce::ModifierKeys modifiers) override;
    bool IsRowClickable(int row) const override;
    int GetColumnTextWidth(int column) const override;
    void UpdateAccessibilityText(const std::string& prefix, bool force) override;
    void UpdateAccessibilityTitle() override;
    void StartRowDrag(juce::DragAndDropContainer& container, const juce::Image& image,
                      juce::Point<int> imageOffset) override;
    // ISRows
    void OnRowsChanged() override;
    // IPresetDragSource
    std::string GetDraggedPresetPath() const override;
    std::vector<PresetData> GetDraggedPresets() const override;
    int GetDraggedPresetCount() const override;

    virtual std::string GetDragDescription() const;
    /** The context menu of the row under the mouse (through the shared menu runner). */
    virtual void ShowRowMenu(const juce::MouseEvent& event);
    /** Rows outside the list are ignored; the listeners hear of the rows that are inside. */
    virtual void SetLiked(const std::vector<int>& rows, bool liked);

    /** Replaces the rows, then OnRowsChanged. */
    void SetRows(std::vector<SBrowserRow> rows);
    const std::vector<SBrowserRow>& GetRows() const noexcept { return RowStore::mRows; }
    void SetFeaturedIconOffset(int offset) noexcept { mFeaturedIconOffset = offset; }
    int GetFeaturedIconOffset() const noexcept { return mFeaturedIconOffset; }
    void SetPlaylistsMenu(bool on) noexcept { mPlaylistsMenu = on; }
    bool HasPlaylistsMenu() const noexcept { return mPlaylistsMenu; }
    int GetColumnMode() const noexcept { return mColumnMode; }
    PresetsResultListController& GetController() noexcept { return *mController; }

    /** Emits "NbPresetsChanged" with "<n> preset" or "<n> presets". */
    void UpdateCountText();
    static std::string CountText(int count);
    /** Whether `x` lies strictly inside the like icon's hit zone. */
    bool IsOnLikeIcon(int x) const;
    int GetLikeIconCentre() const;
    int GetFeaturedIconCentre() const;
    /** The tags (names) of the given result rows' presets and their file paths; rows outside
        the results, or without a name or path, are skipped. */
    void CollectSelectionTagsAndPaths(const std::vector<int>& rows, std::set<std::string>& tags,
                                      std::vector<std::string>& paths) const;
    /** Removes the presets from `tag` when one of them has it, else adds them; false without paths. */
    bool ToggleTag(const std::string& tag, const std::set<std::string>& tags, const std::vector<std::string>& paths);
    /** The menu tag at `position` (0 the first) toggled for the selection; false outside. */
    bool ToggleMenuTag(int position);
    /** Return's load: the last selected row as a click, unless nothing is selected or it is
        the loaded preset already. */
    void LoadLastSelectedRow();
    /** Asks through the shared message popup before the selected presets are deleted. */
    void ConfirmDelete(const std::vector<std::string>& paths);
    /** The popup ConfirmDelete asks through instead of the shared "MessagePopup"; null: that one. */
    void SetMessagePopup(IMessagePopup* popup) noexcept { mConfirmPopup = popup; }
    /** The row a context menu at `y` is for: the row under it clamped to 0 … row count, so one
        past the last row below the rows; callers check it against the rows. */
    int GetMenuRowAt(int y) const;
    /** What the context menu shows for its target rows (also for tests). */
    juce::PopupMenu BuildRowMenu(const std::vector<int>& targets);

protected:
    std::string GetRecordCell(const SBrowserRow& record, int column) const override;
    bool IsRowSelected(int row) const;
    bool IsInside(int row) const noexcept { return row >= 0 && row < static_cast<int>(RowStore::mRows.size()); }
    /** The product is the sibling multi-instrument product (the preset manager's answer). */
    bool IsPatchery() const;
    /** The current browsing tag's name; empty when the browser shows no tag. */
    std::string GetCurrentTagName() const;
    /** The icon font at `height`; none when it cannot be loaded. */
    static std::optional<juce::Font> IconFont(float height);
    /** The glyph in the font, else a shape standing for it. */
    static void DrawIcon(juce::Graphics& g, const std::optional<juce::Font>& font, juce::juce_wchar glyph,
                         juce::Rectangle<int> box, juce::Colour colour);
    /** After the menu closed: the tag items toggle their tag. */
    void ApplyMenuResult(int result, const std::vector<std::string>& paths, const std::set<std::string>& tags);

    bool mPlaylistsMenu = true;
    int mColumnMode = kThreeColumns;
    std::unique_ptr<PresetsResultListController> mController;
    int mFeaturedIconOffset = 40;
    bool mDragGestureBegan = false;
    IMessagePopup* mConfirmPopup = nullptr;
    /** The "New bank" name prompt, in the view's text input popup when it has one. */
    std::unique_ptr<TextInputPrompt> mNewBankPrompt;
    // The tags the last built menu listed, by result id.
    std::vector<std::string> mMenuTagNames;

    std::unique_ptr<boost::signals2::signal<void()>> mStartDraggingPreset;
    std::unique_ptr<boost::signals2::signal<void(int)>> mStartDraggingPresetList;
    std::unique_ptr<boost::signals2::signal<void()>> mPresetDropped;
    std::unique_ptr<boost::signals2::signal<void()>> mOpenRecommendation;
    std::unique_ptr<boost::signals2::signal<void()>> mEscapePressed;
    std::unique_ptr<boost::signals2::signal<void()>> mCreateNewPlaylist;
    std::unique_ptr<boost::signals2::signal<void(const std::string&)>> mNbPresetsChanged;
};

/** The result list the GUI XML creates ("presetbrowserresultlist"), bound to the preset
    browser controller. */
class PresetBrowserResultList : public PresetsResultList
{
public:
    using PresetsResultList::PresetsResultList;

    /** Throws std::runtime_error "The preset Browser Controller hasn't been created yet"
        without a browser controller. */
    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared,
                                                                 IPresetManager* presetManager);

    void ShowAndFocus();
};

} // namespace Corvell::JuceCorvellLib
