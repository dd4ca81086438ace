#pragma once

#include "jucecorvelllib/src/widgets/ISlider.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A slider that shows its value as text and takes typed values.
    This is its least form: the view "textslider" of the slider compositions with its
    constructor and attribute table; it draws and reads nothing of its own yet. */
class TextSlider : public ISlider, public juce::TextEditor::Listener
{
public:
    static constexpr std::string_view kViewName = "textslider";

    using ISlider::ISlider;

    /** The table "textslider": a copy of the ISlider table. */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;
};

} // namespace Corvell::JuceCorvellLib
