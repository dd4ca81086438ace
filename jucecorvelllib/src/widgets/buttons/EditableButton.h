#pragma once

#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** A toggle button whose name can be edited in place through an inner text box, which is
    hidden while no edit runs. The browser uses it for the names it lets the user rename.
    @code
    <editablebutton title="Bank Name" x="0" y="0" w="120" h="20" editable="1" respect-text-display="1"/>
    @endcode
    "editable" and "respect-text-display" are integers (non-zero: on), read from the element
    or else from its predefined style. Typed names keep to the preset name characters and at
    most kMaxNameLength characters. Message thread only.
*/
class EditableButton : public Button
{
public:
    /** Longest name the text box takes. */
    static constexpr std::int32_t kMaxNameLength = 32;

    EditableButton(const std::string& name, bool editable);
    ~EditableButton() override;

    /** The creator of "editablebutton"; throws on faulty toggle attributes or an unknown style. */
    static std::unique_ptr<EditableButton> Create(const XmlNode& node, const std::string& name,
                                                  DeclarativeUI::SShared& shared);

    TextBox* GetTextBox() noexcept { return mTextBox.get(); }
    bool IsEditable() const noexcept { return mEditable; }

    /** Hides the text box and clears its text. */
    void EndEditing();

    /** Kept and handed to the text box, now and whenever it is laid out. */
    void SetInputRestriction(std::int32_t maxLength, const std::string& allowedCharacters);
    std::int32_t GetMaxNameLength() const noexcept { return mMaxNameLength; }
    const std::string& GetAllowedCharacters() const noexcept { return mAllowedCharacters; }

    bool RespectsTextDisplay() const noexcept { return mRespectTextDisplay; }
    void SetRespectTextDisplay(bool respect) noexcept { mRespectTextDisplay = respect; }

    juce::Colour GetBorderColour() const noexcept { return mBorderColour; }
    void SetBorderColour(juce::Colour colour) noexcept { mBorderColour = colour; }

    void resized() override;

private:
    std::unique_ptr<TextBox> mTextBox;
    bool mEditable;
    bool mRespectTextDisplay = false;
    std::int32_t mMaxNameLength = 0;
    std::string mAllowedCharacters;
    juce::Colour mBorderColour;
};

} // namespace Corvell::JuceCorvellLib
