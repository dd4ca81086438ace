#pragma once

#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledComponent.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A controller-bound list whose last entry lets the user type a new name: opened, the entry
    widens to the edit width; closed with a new text, the name joins the list (and the
    controller's selection).
    @code
    <editablesmartfilledcomponent title="Styles Edit" item-h="30" dynamic-width="1" edit-width="120"
                                  edit-text-color="FFFFFFFF"/>
    @endcode
    Message thread only. */
class EditableSmartFilledComponent : public SmartFilledComponent
{
public:
    static constexpr std::int32_t kDefaultEditWidth = 100;

    EditableSmartFilledComponent(const std::string& name, const FilterListSettings& settings, std::int32_t editWidth,
                                 juce::Colour editTextColour);

    /** The creator of "editablesmartfilledcomponent". */
    static std::unique_ptr<EditableSmartFilledComponent> Create(const XmlNode& node, const std::string& name,
                                                                DeclarativeUI::SShared& shared);

    std::int32_t GetEditWidth() const noexcept { return mEditWidthSetting; }
    juce::Colour GetEditTextColour() const noexcept { return mEditTextColour; }

    void RefreshEntry(std::int32_t index) override;
    void onSmartComponentStateChanged(DeclarativeUI::SmartComponent* component) override;

private:
    std::int32_t mEditWidthSetting;
    juce::Colour mEditTextColour;
    bool mInUpdateEntry = false;
};

} // namespace Corvell::JuceCorvellLib
