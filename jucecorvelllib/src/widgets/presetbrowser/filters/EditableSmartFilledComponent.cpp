/*
 * Makes the last entry of a controller-bound list a field for typing a new name. The toggle state
 * of that entry drives it: on widens the entry for typing, off either adds the typed name or puts
 * the label back. Refreshing an entry can change the same state, so RefreshEntry raises
 * mInUpdateEntry to keep the handler from taking that for the user's doing.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/filters/EditableSmartFilledComponent.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"

#include <cstdlib>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kEditWidth = "edit-width";
constexpr const char* kEditTextColor = "edit-text-color";
constexpr std::uint32_t kDefaultEditTextColour = 0xFFFFFFFFu;
} // namespace

EditableSmartFilledComponent::EditableSmartFilledComponent(const std::string& name,
                                                           const FilterListSettings& settings,
                                                           std::int32_t editWidth, juce::Colour editTextColour)
    : SmartFilledComponent(name, settings), mEditWidthSetting(editWidth), mEditTextColour(editTextColour)
{
    mCommandMultiSelect = false;
}

std::unique_ptr<EditableSmartFilledComponent>
EditableSmartFilledComponent::Create(const XmlNode& node, const std::string& name, DeclarativeUI::SShared& shared)
{
    FilterListSettings settings;
    InitFromXml(settings, node, shared);
    // The width is the node's own: its style is not consulted.
    std::int32_t width = kDefaultEditWidth;
    // Only leading digits count: "120px" gives 120, and text without a number gives 0 rather than
    // the default, which applies only when the attribute is absent.
    if (const XmlAttribute* attribute = FindAttributeNode(kEditWidth, &node, nullptr))
        width = static_cast<std::int32_t>(std::strtol(attribute->value(), nullptr, 10));
    juce::Colour colour(kDefaultEditTextColour);
    if (const XmlAttribute* attribute = FindAttributeNode(kEditTextColor, &node, shared.GetPredefinedStyle(&node)))
        colour = juce::Colour(AColour::ColourFromAttribute(attribute, shared));
    return std::make_unique<EditableSmartFilledComponent>(name, settings, width, colour);
}

void EditableSmartFilledComponent::RefreshEntry(std::int32_t index)
{
    mInUpdateEntry = true;
    try
    {
        SmartFilledComponent::RefreshEntry(index);
    }
    catch (...)
    {
        // The flag must drop on an exception too. Left set, it would make the state handler ignore
        // everything the user does with the last entry.
        mInUpdateEntry = false;
        throw;
    }
    mInUpdateEntry = false;
}

void EditableSmartFilledComponent::onSmartComponentStateChanged(DeclarativeUI::SmartComponent* component)
{
    SmartFilledComponent::onSmartComponentStateChanged(component);
    // Counted after the base class has handled the change, because that may alter the entries.
    // Only the last shown entry is editable, so changes of the others end here.
    const std::size_t shown = GetShownCount();
    if (mInUpdateEntry || shown == 0 || component != GetEntry(shown - 1))
        return;
    EditableButton& entry = *GetEntry(shown - 1);
    if (entry.GetToggleState())
    {
        // Opened for typing.
        mEditWidth = mEditWidthSetting;
        entry.SetActiveTextColour(mEditTextColour);
        Relayout();
        return;
    }
    const std::string text = entry.GetText();
    // Text that is empty or still equal to the label adds nothing. An emptied entry gets its label
    // back, and in both cases the entry shrinks to a square, 30 by 30 for a height of 30.
    if (!text.empty() && text != GetAddEntryText())
        AddName(text);
    else
    {
        if (text.empty())
            RenameEntry(static_cast<std::int32_t>(shown - 1), GetAddEntryText());
        entry.setSize(entry.getHeight(), entry.getHeight());
    }
    Relayout();
}

} // namespace Corvell::JuceCorvellLib
