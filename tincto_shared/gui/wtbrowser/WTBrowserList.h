#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/MouseEnterGroup.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{
class Button;
class IMessagePopup;
class ZoomableComponent;
} // namespace Corvell::JuceCorvellLib

namespace Corvell::JuceCorvellLib::TinctoShared
{

/** The look a wavetable browser list hands to each of its rows. Colours are ARGB; kUnset
    (transparent white) means "none". */
struct ItemStyle
{
    static constexpr std::uint32_t kUnset = 0x00FFFFFF;

    juce::Font font;
    std::uint32_t textColour = 0xFFFFFFFF;
    std::uint32_t selectedTextColour = 0xFFFFFFFF;
    int justification = 1;
    int textIndent = 0;
    std::uint32_t hoverColour = kUnset;
    float borderThickness = 0.0f;
    std::uint32_t borderColour = kUnset;
    std::uint32_t selectedBorderColour = kUnset;
    int cornerFlags = 15;
    std::uint32_t backgroundColour = kUnset;
    std::uint32_t selectedBackgroundColour = kUnset;
    float cornerSize = 0.0f;
    bool showFullName = false;
};

/** One row of a wavetable browser list: the entry's text, a remove button shown while the
    pointer is over the row, and a logo for Factory banks. Its component name is the entry's
    name (a file name with extension, or a bank folder's name). */
class WTBrowserItem : public DeclarativeUI::SmartComponent,
                      public DeclarativeUI::ISmartComponentListener,
                      public MouseEnterGroup
{
public:
    /** What a row's remove button asks. */
    class Container
    {
    public:
        virtual ~Container() = default;
        virtual void RemoveRequested(WTBrowserItem& row) = 0;
    };

    static constexpr const char* kRemoveGlyph = "\xEE\xA4\x85"; // U+E905
    static constexpr const char* kLogoGlyph = "\xEE\xA4\x80";   // U+E900
    static constexpr const char* kIconFont = "Corvell.ttf";

    WTBrowserItem(const std::string& name, bool readOnly, bool withLogo, const ItemStyle& style, bool isDefault);
    ~WTBrowserItem() override;

    void ApplyStyle(const ItemStyle& style);
    /** The text, border and background colours of the selected or the normal look. */
    void SetColours(std::uint32_t text, std::uint32_t border, std::uint32_t background);

    const std::string& GetName() const noexcept { return mName; }
    bool IsReadOnly() const noexcept { return mReadOnly; }
    bool IsDefault() const noexcept { return mIsDefault; }
    bool IsHoveredRow() const noexcept { return mHovered; }
    Button* GetRemoveButton() const noexcept { return mRemoveButton.get(); }
    DeclarativeUI::SmartComponent* GetLogo() const noexcept { return mLogo.get(); }
    void SetContainer(Container* container) noexcept { mContainer = container; }
    Container* GetContainer() const noexcept { return mContainer; }

    void UpdateChildrenBounds() override;
    void PaintBeforeComponent(juce::Graphics& g) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;
    void MouseEnteredGroup(const juce::MouseEvent& event) override;
    void MouseExitedGroup(const juce::MouseEvent& event) override;

private:
    void SetRemoveButtonColour(std::uint32_t colour);

    std::string mName;
    bool mReadOnly;
    bool mIsDefault;
    bool mHovered = false;
    int mTextIndent = 0;
    std::unique_ptr<Button> mRemoveButton;
    std::unique_ptr<DeclarativeUI::SmartComponent> mLogo;
    Container* mContainer = nullptr;
};

/** The base of the wavetable browser's bank and wavetable lists: rows for the entries of one
    folder, one selected row painted in its own colours, wrap-around moves that keep the row
    in view of an enclosing zoomable component, and a confirmation before a removal. The
    concrete lists decide the entries, the row sizes and what a choice or a removal means.
    Message thread only. */
class WTBrowserList : public DeclarativeUI::SmartComponent,
                      public DeclarativeUI::ISmartComponentListener,
                      public WTBrowserItem::Container
{
public:
    /** A scan stops after this many entries of a folder (logged), so that a huge folder
        cannot stall the editor. */
    static constexpr std::size_t kMaxScannedEntries = 4096;

    explicit WTBrowserList(const std::string& name);
    ~WTBrowserList() override;

    /** Places every row and applies the style; the height the list needs. */
    virtual int LayoutItems() = 0;
    virtual void CreateItems(bool readOnly, bool withDefault) = 0;
    /** The user confirmed the removal of the entry `name`. */
    virtual void DeleteItem(const std::string& name) = 0;
    virtual void ItemSelected(WTBrowserItem& row) = 0;
    virtual std::string GetDeleteMessage(const std::string& name) const = 0;

    /** Rebuilds the rows from `folder` unless it does not exist, or is the current one and
        `force` is off. The selection is left to the caller. */
    void Populate(const std::string& folder, bool force, bool readOnly, bool withDefault);
    void SelectByName(const std::string& name);
    /** Moves the selection by `delta` rows with wrap-around and picks the new row. */
    void MoveSelection(std::int64_t delta);
    /** The three selected-row colours of the node (or its predefined style); absent ones
        keep their value. */
    void ReadSelectedColours(const XmlNode& node, DeclarativeUI::SShared& shared);

    const std::vector<std::unique_ptr<WTBrowserItem>>& GetItems() const noexcept { return mItems; }
    const std::string& GetFolder() const noexcept { return mFolder; }
    const std::string& GetSelectedName() const noexcept { return mSelectedName; }
    std::int64_t GetSelectedIndex() const noexcept { return mSelectedIndex; }
    const ItemStyle& GetStyle() const noexcept { return mStyle; }
    const std::string& GetEntryType() const noexcept { return mEntryType; }
    ZoomableComponent* GetViewport() const noexcept { return mViewport; }
    IMessagePopup* GetPopup() const noexcept { return mPopup; }
    /** For owners and tests that build no whole view. */
    void SetPopup(IMessagePopup* popup) noexcept { mPopup = popup; }
    void SetViewport(ZoomableComponent* viewport) noexcept { mViewport = viewport; }

    // --- SmartComponent, listeners ---
    void parentHierarchyChanged() override;
    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void UpdateChildrenBounds() override;
    bool CreateSlot(const std::string& name) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void RemoveRequested(WTBrowserItem& row) override;

    /** The names of the entries directly in `folder` that are folders (`folders`) or regular
        files and that `accepts` (when given) takes, at most kMaxScannedEntries of them, sorted
        by bytes; empty (logged) when the folder cannot be read. */
    static std::vector<std::string> ListEntryNames(const std::filesystem::path& folder, bool folders,
                                                   const std::function<bool(const std::string&)>& accepts = {});

protected:
    /** Makes the row a visible child, listened to by the list, with `container` (or none). */
    void AddItem(std::unique_ptr<WTBrowserItem> row, WTBrowserItem::Container* container);
    ItemStyle& Style() noexcept { return mStyle; }
    void SetEntryType(const std::string& word) { mEntryType = word; }

private:
    void ClearItems();
    void ReadSizesFromDrawables();

    std::string mFolder;
    std::string mSelectedName;
    std::int64_t mSelectedIndex = -1;
    std::vector<std::unique_ptr<WTBrowserItem>> mItems;
    /** Rows replaced while one of them was telling of its click: they go once it is done. */
    std::vector<std::unique_ptr<WTBrowserItem>> mRetiredItems;
    bool mInRowClick = false;
    std::string mEntryType = "wavetable";
    bool mPopulating = false;
    ItemStyle mStyle;
    IMessagePopup* mPopup = nullptr;
    ZoomableComponent* mViewport = nullptr;
};

} // namespace Corvell::JuceCorvellLib::TinctoShared
