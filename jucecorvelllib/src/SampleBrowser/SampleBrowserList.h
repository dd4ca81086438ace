#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <boost/signals2.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}
class Button;
class IMessagePopup;
class ZoomableComponent;

/** The look a list hands to each of its rows. Colours are ARGB. */
struct SampleItemStyle
{
    /** Empty until the list's drawables give one: rows then draw at 0.6 of their height. */
    std::optional<juce::Font> mFont;
    std::uint32_t mTextColour = 0xFFFFFFFFu;
    std::uint32_t mSelectedTextColour = 0xFFFFFFFFu;
    std::int32_t mJustification = 1;
    float mTextOffset = 0;
    std::optional<std::uint32_t> mBackgroundColour;
    float mBorderThickness = 0;
    std::uint32_t mBorderColour = 0x00FFFFFFu;
    std::uint32_t mSelectedBorderColour = 0x00FFFFFFu;
    float mCornerSize = 0;
    /** Rows show the whole file name (banks) or the name without extension (samples). */
    bool mShowFullName = true;
};

/** One row of a sample or bank list: its name is the full path of a sample, a bank folder's
    name or the default sample's name. An unprotected row has a remove button that asks its
    container for a confirmed deletion. */
class SampleBrowserItem : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    static constexpr juce::juce_wchar kRemoveGlyph = 0xEA0A;
    static constexpr juce::juce_wchar kLogoGlyph = 0xE900;

    class Container
    {
    public:
        virtual ~Container() = default;
        virtual void OnRemoveRequested(SampleBrowserItem& item) = 0;
    };

    /** `soundDesignMode` gives protected rows a remove button as well. */
    SampleBrowserItem(const std::string& text, bool isProtected, bool withLogo, const SampleItemStyle& style,
                      bool isDefault, bool soundDesignMode);
    ~SampleBrowserItem() override;

    const std::string& GetItemText() const noexcept { return mText; }
    /** What the row shows: the file name, or the name without extension. */
    std::string GetDisplayText() const;
    bool IsProtected() const noexcept { return mProtected; }
    bool IsDefault() const noexcept { return mDefault; }
    Button* GetRemoveButton() const noexcept { return mRemoveButton; }
    DeclarativeUI::SmartComponent* GetLogo() const noexcept { return mLogo; }
    void SetContainer(Container* container) noexcept { mContainer = container; }

    void ApplyStyle(const SampleItemStyle& style);
    void SetColours(std::uint32_t textColour, std::uint32_t borderColour);
    std::uint32_t GetTextColour() const noexcept { return mTextColour; }
    std::uint32_t GetBorderColour() const noexcept { return mBorderColour; }
    bool IsHoveredRow() const noexcept { return mHovered; }

    void UpdateChildrenBounds() override;
    void PaintComponent(juce::Graphics& g) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void focusLost(FocusChangeType cause) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

private:
    std::string mText;
    bool mProtected;
    bool mDefault;
    bool mHovered = false;
    bool mSavedWantsFocus = false;
    SampleItemStyle mStyle;
    std::uint32_t mTextColour;
    std::uint32_t mBorderColour;
    Button* mRemoveButton = nullptr;
    DeclarativeUI::SmartComponent* mLogo = nullptr;
    Container* mContainer = nullptr;
};

/** The machinery of the sample browser's columns: rows filled from one folder, the
    highlighted row by name, a confirmation popup before a deletion, keyboard moves. The list
    must sit in a zoomable component, which scrolls the chosen row into view. Message thread
    only; a folder that cannot be read gives an empty list, never an exception. */
class SampleBrowserList : public DeclarativeUI::SmartComponent,
                          public DeclarativeUI::ISmartComponentListener,
                          public SampleBrowserItem::Container
{
public:
    explicit SampleBrowserList(const std::string& name);
    ~SampleBrowserList() override;

    /** Places the rows; the height the list needs. */
    virtual int LayoutItems() = 0;
    virtual void FillItems(bool protectedItems, bool withDefaultItem) = 0;
    /** The user confirmed the deletion of the row `text`. */
    virtual void DeleteItem(const std::string& text) = 0;
    virtual void ActivateItem(SampleBrowserItem& item) = 0;
    virtual std::string GetDeleteConfirmationText(const std::string& text) const = 0;

    /** Rebuilds the rows from `folder` unless it is the loaded one and `force` is off; a
        folder that does not exist leaves everything as it was. */
    void Load(const std::string& folder, bool force, bool protectedItems, bool withDefaultItem);
    /** Highlights the row known by `name` (KeyOf), or, with `wholeFileName`, the row whose
        file name with its extension is `name`. */
    void SelectByName(const std::string& name, bool wholeFileName = false);
    void ClearSelection();
    /** The name SelectByName knows a row by: its file name (banks) or its stem (samples). */
    std::string KeyOf(const SampleBrowserItem& item) const;

    const std::vector<std::unique_ptr<SampleBrowserItem>>& GetItems() const noexcept { return mItems; }
    const std::string& GetSelectedName() const noexcept { return mSelectedName; }
    /** The highlighted row, none when nothing is selected. */
    SampleBrowserItem* SelectedItem() const noexcept;
    std::int64_t GetSelectedIndex() const noexcept { return mSelectedIndex; }
    void SetSelectedIndex(std::int64_t index) noexcept { mSelectedIndex = index; }
    const std::string& GetLoadedFolder() const noexcept { return mFolder; }
    const std::string& GetAdditionalElementName() const noexcept { return mAdditionalElementName; }
    const SampleItemStyle& GetStyle() const noexcept { return mStyle; }
    /** The hidden sound-design mode (read from its marker file at construction): protected rows
        can be deleted too. */
    void SetSoundDesignMode(bool on) noexcept { mSoundDesignMode = on; }

    /** Takes the keyboard focus for navigation, keeping the list's own wish for later. */
    void TakeNavigationFocus();

    // SampleBrowserItem::Container
    void OnRemoveRequested(SampleBrowserItem& item) override;

    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void UpdateChildrenBounds() override;
    void focusLost(FocusChangeType cause) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    bool CreateSignal(const std::string& name) override;

    /** The entries directly inside `folder` that are folders (`folders`) or regular files;
        empty, with an error log line, when the folder cannot be listed. */
    static std::vector<std::filesystem::path> ListEntries(const std::filesystem::path& folder, bool folders);

protected:
    /** Reads "sample-type" and the two selection colours. */
    void ReadListAttributes(const XmlNode& node, DeclarativeUI::SShared& shared);
    /** Adds a row as a visible, listened child with this list as its container. */
    void AddItem(std::unique_ptr<SampleBrowserItem> item);
    /** Up and Down: the index to move to, wrapping; -1 when there are no rows. */
    std::int64_t StepIndex(int keyCode) const;
    /** Scrolls the row into view and takes the focus. */
    void RevealItem(SampleBrowserItem& item);
    /** Up and Down for a list: activate the new row and remember it. */
    void MoveSelection(int keyCode);

    std::string mFolder;
    std::string mSelectedName;
    std::int64_t mSelectedIndex = -1;
    std::vector<std::unique_ptr<SampleBrowserItem>> mItems;
    std::string mTypeWord = "sample";
    std::string mAdditionalElementName;
    ZoomableComponent* mZoomParent = nullptr;
    IMessagePopup* mPopup = nullptr;
    SampleItemStyle mStyle;
    bool mSavedWantsFocus = false;
    bool mLayingOut = false;
    bool mSoundDesignMode = false;
    std::unique_ptr<boost::signals2::signal<void(int)>> mIsAdditionalElementClick;
};

/** The samples column: the sample files of one bank folder, optionally after a row for the
    default sample. */
class SampleList : public SampleBrowserList
{
public:
    class Owner
    {
    public:
        virtual ~Owner() = default;
        virtual void OnFocusBankList() = 0;
        virtual void OnSampleSelected(const std::string& text, bool isDefault) = 0;
        virtual void OnDeleteSample(const std::string& text) = 0;
        virtual void OnSampleValidated(const std::string& selectedName) = 0;
    };

    explicit SampleList(const std::string& name);

    /** The "samplelist" tag. */
    static std::unique_ptr<SampleList> Create(const XmlNode& node, const std::string& name,
                                              DeclarativeUI::SShared& shared);
    /** The "wildcard" text as lower-case extensions: "*.WAV;;*.aif" gives ".wav", ".aif". */
    static std::vector<std::string> ReadExtensions(const std::string& wildcard);

    void SetOwner(Owner* owner) noexcept { mOwner = owner; }
    void SetDefaultSampleName(const std::string& name) { mDefaultSampleName = name; }
    const std::vector<std::string>& GetExtensions() const noexcept { return mExtensions; }
    float GetItemHeight() const noexcept { return mItemHeight; }

    int LayoutItems() override;
    void FillItems(bool protectedItems, bool withDefaultItem) override;
    void DeleteItem(const std::string& text) override;
    void ActivateItem(SampleBrowserItem& item) override;
    std::string GetDeleteConfirmationText(const std::string& text) const override;
    bool keyPressed(const juce::KeyPress& key) override;
    void PaintComponent(juce::Graphics& g) override;

private:
    float mItemHeight = 30;
    Owner* mOwner = nullptr;
    std::string mDefaultSampleName;
    std::vector<std::string> mExtensions { ".wav" };
};

} // namespace Corvell::JuceCorvellLib
