/*
 * Maps the XML tags of the text widgets to the functions that create them. A caller takes the
 * table from TextComponentTags and calls the creator next to the matching tag, which receives the
 * element, its title and the shared context.
 */
#include "jucecorvelllib/src/widgets/text/TextComponentTags.h"

#include "jucecorvelllib/src/widgets/text/AutoScrollLabel.h"
#include "jucecorvelllib/src/widgets/text/CodeBox.h"
#include "jucecorvelllib/src/widgets/text/TextBoxControlled.h"
#include "jucecorvelllib/src/widgets/text/TextLayout.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;
using DeclarativeUI::SmartComponent;

// "data_message_textbox" is a "textbox" under an older name; the creator serves both.
std::unique_ptr<SmartComponent> CreateTextBox(const ComponentCreation& creation)
{
    return TextBoxControlled::Create(creation.mElement, creation.mTitle, creation.mShared);
}

std::unique_ptr<SmartComponent> CreateCodeBox(const ComponentCreation& creation)
{
    // Reads the same attributes as a text box, but looks up no "param" here, unlike the text box
    // creator.
    return std::make_unique<CodeBox>(creation.mTitle,
                                     TextBox::GetTextBoxAttribute(creation.mElement, creation.mTitle, creation.mShared));
}

// A compile-time constant, so it is ready before any static initialiser runs.
constexpr std::array kTextTags {
    ComponentTag { "textbox", &CreateTextBox },
    ComponentTag { "data_message_textbox", &CreateTextBox },
    ComponentTag { "codebox", &CreateCodeBox },
    // Rich text: the layout reads its own "content" children.
    ComponentTag { "text-layout", &DeclarativeUI::CreateFromElement<TextLayout>, false },
    // The scrolling label.
    ComponentTag { AutoScrollLabel::kTag, &CreateFromElement<AutoScrollLabel> },
};
} // namespace

// The span points into static storage and stays valid for the whole run.
std::span<const DeclarativeUI::ComponentTag> TextComponentTags()
{
    return kTextTags;
}

} // namespace Corvell::JuceCorvellLib
