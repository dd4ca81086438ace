#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <limits>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

EditableButton::EditableButton(const std::string& name, bool editable)
    : Button(name, true), mTextBox(std::make_unique<TextBox>(std::string())), mEditable(editable)
{
    // Unnamed: look-ups by component name must find the button, not its text box.
    mTextBox->setVisible(false);
    addChildComponent(*mTextBox);
}

EditableButton::~EditableButton() = default;

std::unique_ptr<EditableButton> EditableButton::Create(const XmlNode& node, const std::string& name,
                                                       DeclarativeUI::SShared& shared)
{
    const ToggleAttributes toggle = Button::GetToggleAttribute(node, shared);
    const XmlNode* style = DeclarativeUI::GetStyledAttribute(FindAttributeNode("predefined-style", &node, nullptr),
                                                             shared.mPredefinedStyles);
    const auto flag = [&](std::string_view attribute) {
        constexpr int kMax = std::numeric_limits<int>::max();
        return JuceCorvellLib::GetAttribute<int>(attribute, &node, style, 0, shared.mNumericConstants, kMax) != 0;
    };
    const bool editable = flag("editable");

    auto button = std::make_unique<EditableButton>(name, editable);
    if (TextBox* box = button->GetTextBox())
    {
        box->SetEditable(editable);
        if (!editable && box->isVisible())
            button->EndEditing();
    }
    button->SetLatching(toggle.mLatching);
    button->SetToggleAttributes(toggle);
    // Alpha 0: the button draws no border.
    button->SetBorderColour(juce::Colour(0x00FFFFFFu));
    button->SetInputRestriction(kMaxNameLength, std::string(AllowedNameCharacters));
    button->SetRespectTextDisplay(flag("respect-text-display"));
    return button;
}

void EditableButton::EndEditing()
{
    if (mTextBox == nullptr)
        return;
    mTextBox->setVisible(false);
    mTextBox->SetText({});
}

void EditableButton::SetInputRestriction(std::int32_t maxLength, const std::string& allowedCharacters)
{
    mMaxNameLength = maxLength;
    mAllowedCharacters = allowedCharacters;
    if (mTextBox != nullptr)
        mTextBox->SetInputRestriction(mMaxNameLength, mAllowedCharacters);
}

void EditableButton::resized()
{
    Button::resized();
    if (mTextBox == nullptr)
        return;
    mTextBox->setBounds(getLocalBounds());
    mTextBox->SetInputRestriction(mMaxNameLength, mAllowedCharacters);
}

} // namespace Corvell::JuceCorvellLib
