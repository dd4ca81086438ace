#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/MouseEnterGroup.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class Button;
class IMessagePopup;
class ZoomableComponent;

/** The look a list hands to every one of its rows. Colours are ARGB; kNoColour is the
    transparent-white "none" marker. */
struct NewItemStyle
{
    static constexpr std::uint32_t kNoColour = 0x00FFFFFF;

    juce::Font font;
    std::uint32_t textColour = 0xFFFFFFFF;
    std::uint32_t selectedTextColour = 0xFFFFFFFF;
    int justification = 1;
    int textInset = 0;
    std::uint32_t backgroundColour = kNoColour;
    float borderThickness = 0.0f;
    std::uint32_t borderColour = kNoColour;
    std::uint32_t selectedBorderColour = kNoColour;
    std::uint32_t fillColour = kNoColour;
    std::uint32_t selectedBackgroundColour = kNoColour;
    float cornerSize = 0.0f;
    bool showFullName = true;
    bool displayIcon = true;
    float itemHeight = 0.0f;
    float fontSize = 14.0f;
    float scale = 1.0f;
    float paddingX = -1.0f;
    float paddingY = -1.0f;
    std::string sampleIcon = "\xEE\xA8\x96"; // U+EA16
    std::string folderIcon = "\xEE\xA7\xB2"; // U+E9F2
};

/** One row of a new sample browser list: a sample file, a bank, a folder or the default sample.
    Its component name is the full path with "/" separators (or the bank or default name). */
class NewSampleBrowserItem : public DeclarativeUI::SmartComponent, public MouseEnterGroup, public DeclarativeUI::ISmartComponentListener
{
public:
    /** What a row's remove button reports to. */
    class Container
    {
    public:
        virtual ~Container() = default;
        virtual void OnRemoveRequested(NewSampleBrowserItem& row) = 0;
    };

    static constexpr const char* kRemoveGlyph = "\xEE\xA8\x8A";          // U+EA0A
    static constexpr const char* kProtectedBankGlyph = "\xEE\xA4\x80";   // U+E900
    static constexpr const char* kUserBankGlyph = "\xEE\xAA\x82";        // U+EA82
    static constexpr const char* kClosedFolderGlyph = "\xEE\xA9\x88";    // U+EA48
    static constexpr const char* kOpenFolderGlyph = "\xEE\xA9\x86";      // U+EA46

    NewSampleBrowserItem(const std::string& name, bool isProtected, bool bankLogo, const NewItemStyle& style,
                         bool isDefault, bool isFolder, bool isExplorerRow);
    ~NewSampleBrowserItem() override;

    /** Whether the hidden sound-design mode lets protected rows be deleted (read from the marker
        file unless a test set it). */
    static bool IsSoundDesignModeOn();
    static void SetSoundDesignModeForTests(int mode) noexcept; ///< -1 reads the marker file

    void ApplyStyle(const NewItemStyle& style);
    void SetTextColour(std::uint32_t colour);
    void SetColours(std::uint32_t text, std::uint32_t border, std::uint32_t fill, std::uint32_t background);
    void SetBorderColourOnly(std::uint32_t colour);
    /** The folder row's open or closed glyph. */
    void SetFolderGlyph(bool open);

    const std::string& GetName() const noexcept { return mName; }
    std::string GetDisplayedText() const;
    /** The component background; kNoColour for none. */
    std::uint32_t GetComponentBackground() const noexcept { return mComponentBackground; }

    // --- SmartComponent, juce::Component ---
    void UpdateChildrenBounds() override;
    void PaintBeforeComponent(juce::Graphics& g) override;
    void MouseEnteredGroup(const juce::MouseEvent& event) override;
    void MouseExitedGroup(const juce::MouseEvent& event) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    bool isProtected = false;
    bool isDefault = false;
    bool isFolder = false;
    bool isExplorerRow = false;
    std::int64_t depth = 0;
    bool hovered = false;
    // The folder explorer's tree flags.
    bool isOpen = false;
    bool openRequested = false;
    bool closeRequested = false;
    Container* container = nullptr;

    Button* GetRemoveButton() const noexcept { return mRemoveButton.get(); }
    DeclarativeUI::SmartComponent* GetLogo() const noexcept { return mLogo.get(); }
    DeclarativeUI::SmartComponent* GetExplorerIcon() const noexcept { return mExplorerIcon.get(); }
    DeclarativeUI::SmartComponent* GetFolderIcon() const noexcept { return mFolderIcon.get(); }

private:
    std::unique_ptr<DeclarativeUI::SmartComponent> MakeIcon(const std::string& suffix, const std::string& text);
    void PlaceText();

    std::string mName;
    std::string mShownText;
    float mFontScale = 1.0f;
    int mTextInset = 0;
    std::uint32_t mComponentBackground = NewItemStyle::kNoColour;
    std::unique_ptr<Button> mRemoveButton;
    std::unique_ptr<DeclarativeUI::SmartComponent> mLogo;
    std::unique_ptr<DeclarativeUI::SmartComponent> mExplorerIcon;
    std::unique_ptr<DeclarativeUI::SmartComponent> mFolderIcon;
};

/** What a bank column of the new sample browser tells its owner (the browser). */
class NewSampleBankListOwner
{
public:
    virtual ~NewSampleBankListOwner() = default;
    /** isFactory: a protected row other than the default user bank. */
    virtual void OnBankSelected(const std::string& name, bool isFactory) = 0;
    virtual void OnDeleteBank(const std::string& name) = 0;
    /** Right arrow in the bank list. */
    virtual void OnFocusSampleList() = 0;
};

/** What the browser hands a bank column once the GUI is built. */
struct NewBankListSettings
{
    NewSampleBankListOwner* owner = nullptr;
    std::string defaultUserBank;
    std::string bankSubfolder;
    bool showsBankFolders = true; ///< false: the folder index entries
};

/** The base of the new sample browser's columns: rows of NewSampleBrowserItem stacked inside a
    zoomable parent, a selection mark, and the confirmation popup of a row's remove button.
    The list knows no parameters: choices go to the subclasses' owners. */
class NewSampleBrowserList : public DeclarativeUI::SmartComponent,
                             public NewSampleBrowserItem::Container,
                             public DeclarativeUI::ISmartComponentListener
{
public:
    explicit NewSampleBrowserList(const std::string& name);
    ~NewSampleBrowserList() override;

    /** Reads the style attributes of every list ("text-color-selected", "item-height", ...). */
    void ReadStyleAttributes(const XmlNode& node, DeclarativeUI::SShared& shared);

    virtual void SelectByName(const std::string& name, bool asCue);
    virtual std::int64_t GetIndex(bool selectionMark) const;
    virtual void SetIndex(std::int64_t index, bool selectionMark);
    /** Places the rows; the height the list needs. */
    virtual int LayoutItems() = 0;
    virtual void FillItems(bool protectedItems, bool withDefaultItem) = 0;
    /** A deletion was confirmed. */
    virtual void DeleteItem(const std::string& name) = 0;
    /** A row was chosen as the selection (true) or as the cue (false). */
    virtual void ActivateItem(NewSampleBrowserItem* row, bool asSelection) = 0;
    virtual std::string GetDeleteConfirmationText(const std::string& name) const = 0;
    /** A row is about to be deleted. */
    virtual void ForgetItem(NewSampleBrowserItem* /*row*/) {}
    /** Bank columns take the browser's settings and answer true; other lists refuse. */
    virtual bool ConfigureAsBankList(const NewBankListSettings& /*settings*/) { return false; }
    /** The row last activated (bank columns); the selected row in the base. */
    virtual NewSampleBrowserItem* GetCurrentItem() const { return GetItem(selectedIndex); }

    /** Rebuilds the rows from `folder` (unless it is the loaded one and `force` is false). */
    void Load(const std::string& folder, bool force, bool protectedItems, bool withDefaultItem);
    void ClearSelection();
    void StepSelection(int step, bool selectionMark, bool readMark);
    /** Takes the keyboard focus for navigation, saving the focus wish. */
    void TakeNavigationFocus();

    // --- SmartComponent, listeners ---
    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void UpdateChildrenBounds() override;
    void focusLost(FocusChangeType cause) override;
    void PropagateShownState(bool shown) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void OnRemoveRequested(NewSampleBrowserItem& row) override;

    const std::vector<std::unique_ptr<NewSampleBrowserItem>>& GetItems() const noexcept { return items; }
    std::size_t GetNbItems() const noexcept { return items.size(); }
    /** Null outside the rows. */
    NewSampleBrowserItem* GetItem(std::int64_t index) const noexcept;
    NewItemStyle& GetStyle() noexcept { return style; }
    const NewItemStyle& GetStyle() const noexcept { return style; }
    const std::string& GetFolder() const noexcept { return folder; }
    const std::string& GetSelectedName() const noexcept { return selectedName; }
    std::int64_t GetSelectedIndex() const noexcept { return selectedIndex; }
    ZoomableComponent* GetZoomParent() const noexcept { return zoomParent; }
    IMessagePopup* GetPopup() const noexcept { return popup; }
    /** Tests and owners that build no view set these directly. */
    void SetPopup(IMessagePopup* messagePopup) noexcept { popup = messagePopup; }
    void SetZoomParent(ZoomableComponent* parent) noexcept { zoomParent = parent; }
    void SetTypeWord(const std::string& word) { typeWord = word; }
    const std::string& GetTypeWord() const noexcept { return typeWord; }

protected:
    /** Makes the row a visible child listened to by the list and keeps it at `position`. */
    void AddItem(std::unique_ptr<NewSampleBrowserItem> row, std::size_t position);
    void AddItem(std::unique_ptr<NewSampleBrowserItem> row) { AddItem(std::move(row), items.size()); }
    /** Removes and destroys the row at `index`. */
    void RemoveItemAt(std::size_t index);
    /** Asks the zoomable parent to scroll towards a point of the list. */
    void AutoScrollTo(int x, int y, int border, int speed) const;
    /** The style fields the list's own drawables give. */
    void ReadStyleFromDrawables();
    /** The regular-file or folder entries of `folder`; empty (logged) when it cannot be listed. */
    static bool ListFolderEntries(const std::string& folder, std::vector<std::filesystem::directory_entry>& entries);

    std::string folder;
    std::string selectedName;
    std::int64_t selectedIndex = -1;
    std::vector<std::unique_ptr<NewSampleBrowserItem>> items;
    std::string typeWord;
    ZoomableComponent* zoomParent = nullptr;
    NewItemStyle style;
    bool filling = false;
    IMessagePopup* popup = nullptr;
    bool savedWantsFocus = false;
    bool holdsNavigationFocus = false;
};

/** A text with every "\" turned into "/". */
std::string NewSampleBrowserSlashes(std::string text);

} // namespace Corvell::JuceCorvellLib
