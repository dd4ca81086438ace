#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class MCBBrowserListContainer;

namespace DeclarativeUI
{
class SShared;
}

/** The base of a column browser's rows: a button whose toggle state shows the pre-selection
    and the selection, with optional sub-menu, delete, selected and item icons. A row declared
    in the browser's XML is a template: the browser copies it once per column it names
    ("list-names") and each column clones its copy for every row it creates. Message thread
    only. */
class IMCBBrowserItem : public Button, public DeclarativeUI::ISmartComponentListener
{
public:
    enum class State
    {
        Plain,
        PreSelected,
        Selected,
        SelectedAndPreSelected,
    };

    IMCBBrowserItem(const std::string& name, DeclarativeUI::SShared* shared, std::string textValue,
                    bool latching = true);
    ~IMCBBrowserItem() override;

    virtual void SetSelected(bool on);
    virtual std::unique_ptr<IMCBBrowserItem> Clone(const std::string& text) const = 0;
    virtual void SetItemText(const std::string& text) = 0;
    virtual void CreateSubIcons(const IMCBBrowserItem& source);
    /** Called on a row the browser pre-selects. */
    virtual void OnPreSelected() {}
    virtual void InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared);

    /** Takes the template's place, name ("_" + row unless -1), toggle record and icon look. */
    void CopyFromTemplate(const IMCBBrowserItem& source, std::int64_t row, juce::Point<int> separator);
    void LayoutFromTemplate(const IMCBBrowserItem& source, juce::Point<int> separator);
    void ApplyStateLook(const IMCBBrowserItem& source, State state);
    /** Hides the sub-menu icon and shows the template's off-state icon text, not selected. */
    void ResetLook(const IMCBBrowserItem& source);

    void UpdateAfterChildrenLoading() override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    bool IsHovered() const override;

    // ISmartComponentListener (the delete icon)
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    bool IsSelected() const noexcept { return mSelected; }
    bool IsProtected() const noexcept { return mProtected; }
    void SetProtected(bool isProtected) noexcept { mProtected = isProtected; }
    void SetOwner(MCBBrowserListContainer* owner, std::int64_t row) noexcept
    {
        mOwner = owner;
        mRowIndex = row;
    }
    MCBBrowserListContainer* GetOwner() const noexcept { return mOwner; }
    std::int64_t GetRowIndex() const noexcept { return mRowIndex; }
    const std::string& GetTextValue() const noexcept { return mTextValue; }
    const std::vector<std::string>& GetListNames() const noexcept { return mListNames; }
    DeclarativeUI::SmartComponent* GetSubMenuIcon() const noexcept { return mSubMenuIcon; }
    DeclarativeUI::SmartComponent* GetDeleteIcon() const noexcept { return mDeleteIcon; }
    const ToggleAttributes& GetToggleRecord() const noexcept { return mToggle; }
    /** The off-state icon text rows go back to. */
    const std::string& GetOffIconText() const noexcept { return mOffIconText; }
    /** Validator mode shows delete icons on protected rows; read once from the marker files. */
    static bool IsValidatorMode();
    /** Tests set it; none reads the marker files again. */
    static void SetValidatorModeForTests(std::optional<bool> mode);

    std::optional<juce::Colour> mPreSelectedText;
    std::optional<juce::Colour> mPreSelectedBackground;
    std::optional<juce::Colour> mPreSelectedBorder;
    bool mHasPreSelectedColours = false;

    juce::Colour GetPreSelectedTextColour() const { return mPreSelectedText.value_or(juce::Colour(kUnsetColour)); }
    void SetPreSelectedTextColour(juce::Colour c);
    juce::Colour GetPreSelectedBackgroundColour() const
    {
        return mPreSelectedBackground.value_or(juce::Colour(kUnsetColour));
    }
    void SetPreSelectedBackgroundColour(juce::Colour c);
    juce::Colour GetPreSelectedBorderColour() const { return mPreSelectedBorder.value_or(juce::Colour(kUnsetColour)); }
    void SetPreSelectedBorderColour(juce::Colour c);

protected:
    /** A plain component named after the row plus `suffix`, with the template icon's bounds and
        attributes; owned by the row. */
    DeclarativeUI::SmartComponent* CloneSubIcon(const std::string& suffix, const DeclarativeUI::SmartComponent& icon);
    void CopyCommonFrom(const IMCBBrowserItem& source);

    MCBBrowserListContainer* mOwner = nullptr;
    std::int64_t mRowIndex = -1;
    std::string mTextValue;
    DeclarativeUI::SShared* mShared;
    bool mSelected = false;
    DeclarativeUI::SmartComponent* mSubMenuIcon = nullptr;
    DeclarativeUI::SmartComponent* mDeleteIcon = nullptr;
    DeclarativeUI::SmartComponent* mSubMenuIconTemplate = nullptr;
    DeclarativeUI::SmartComponent* mDeleteIconTemplate = nullptr;
    ToggleAttributes mToggle;
    std::string mOffIconText;
    bool mProtected = true;
    std::vector<std::string> mListNames;
    bool mForcedHover = false;
};

/** The row of the column browsers ("MCBBrowsertextitem"): a text row with per-entry images
    and icons found by the entry's lower-cased label, optionally renamed through a conversion
    file of "key;image;icon" lines.
    @code
    <MCBBrowsertextitem title="Row" list-names="Types;Presets" x="0" y="0" w="120" h="20"
                        image-folder="types" image-extension=".png" image-is-background="1"
                        icon-folder="icons" item-conversion-file="types.txt">
      <smartcomponent title="Row_DeleteIcon" x="100" y="2" w="16" h="16"/>
    </MCBBrowsertextitem>
    @endcode
    Image paths join folder and name with "/". */
class MCBBrowserItem : public IMCBBrowserItem
{
public:
    MCBBrowserItem(const std::string& name, DeclarativeUI::SShared* shared, std::string textValue,
                   bool latching = true);

    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared);

    void SetSelected(bool on) override;
    std::unique_ptr<IMCBBrowserItem> Clone(const std::string& text) const override;
    void SetItemText(const std::string& text) override;
    void CreateSubIcons(const IMCBBrowserItem& source) override;
    void InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared) override;
    void UpdateAfterChildrenLoading() override;
    juce::Image GetStateImage(bool on) const override;
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    /** Reads "key;image;icon" lines; the first line of a key wins; false on a read error. */
    static bool ReadConversionLines(std::istream& in, std::unordered_map<std::string, std::string>& images,
                                    std::unordered_map<std::string, std::string>& icons);
    void LoadConversionFile();

    const std::string& GetImageFolder() const { return mImageFolder; }
    void SetImageFolder(const std::string& text) { mImageFolder = text; }
    const std::string& GetImageExtension() const { return mImageExtension; }
    void SetImageExtension(const std::string& text) { mImageExtension = text; }
    bool GetImageIsBackground() const { return mImageIsBackground; }
    void SetImageIsBackground(bool on) { mImageIsBackground = on; }
    const std::string& GetIconFolder() const { return mIconFolder; }
    void SetIconFolder(const std::string& text) { mIconFolder = text; }
    const std::string& GetConversionFile() const { return mConversionFile; }
    void SetConversionFile(const std::string& text) { mConversionFile = text; }
    DeclarativeUI::SmartComponent* GetSelectedIcon() const noexcept { return mSelectedIcon; }
    DeclarativeUI::SmartComponent* GetItemIcon() const noexcept { return mItemIcon; }
    const std::unordered_map<std::string, std::string>& GetImageNames() const noexcept { return mImageNames; }
    const std::unordered_map<std::string, std::string>& GetIconNames() const noexcept { return mIconNames; }

private:
    std::string mImageFolder;
    std::string mImageExtension;
    bool mImageIsBackground = false;
    std::string mIconFolder;
    std::string mConversionFile;
    DeclarativeUI::SmartComponent* mSelectedIconTemplate = nullptr;
    DeclarativeUI::SmartComponent* mItemIconTemplate = nullptr;
    DeclarativeUI::SmartComponent* mSelectedIcon = nullptr;
    DeclarativeUI::SmartComponent* mItemIcon = nullptr;
    std::unordered_map<std::string, std::string> mImageNames;
    std::unordered_map<std::string, std::string> mIconNames;
};

} // namespace Corvell::JuceCorvellLib
