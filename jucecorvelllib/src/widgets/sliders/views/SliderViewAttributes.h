#pragma once

#include "jucecorvelllib/src/DeclarativeUI/AttributesHolder.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** The attribute reader of the slider views: each attribute on the node, else on its
    predefined style; an absent one leaves the field as it is. Bad values throw CException.
    @code
    SliderViewAttributes read(node, shared, getName().toStdString());
    read.Colour("ring-color", mRingColour);
    @endcode */
class SliderViewAttributes
{
public:
    /** `componentName` prefixes the missing-attribute messages. */
    SliderViewAttributes(const XmlNode& node, DeclarativeUI::SShared& shared, std::string componentName);

    void Flag(std::string_view name, bool& field) const;
    void Number(std::string_view name, float& field) const;
    void Integer(std::string_view name, int& field) const;
    void Colour(std::string_view name, juce::Colour& field) const;
    void Text(std::string_view name, std::string& field) const;
    /** The substituted text; "Attribute (<name>) required not defined" when absent. */
    std::string RequiredText(std::string_view name) const;

    const XmlNode& GetNode() const noexcept { return mNode; }
    const XmlNode* GetStyle() const noexcept { return mStyle; }

private:
    const XmlNode& mNode;
    const XmlNode* mStyle;
    DeclarativeUI::SShared& mShared;
    std::string mComponentName;
};

/** The cursor of a view dragged up and down: the resize cursor while it takes input. */
inline void SetDragCursor(juce::Component& view, bool enabled)
{
    view.setMouseCursor(enabled ? juce::MouseCursor::UpDownResizeCursor : juce::MouseCursor::NormalCursor);
}

/** The table of a view that adds no entries of its own: its base's, named by the view;
    built once per view class. */
template <class View, class Base>
const DeclarativeUI::AttributesTable& RenamedViewTable(const View& view)
{
    static const DeclarativeUI::AttributesTable table = [&view] {
        DeclarativeUI::AttributesTable renamed = view.Base::GetAttributesTable();
        renamed.SetName(std::string(View::kViewName));
        return renamed;
    }();
    return table;
}

/** Reads a colour slot's text as the C library reads a base-16 unsigned number (blanks, an
    optional 0x, up to the first non-digit); std::invalid_argument without a digit and
    std::out_of_range beyond 32 bits. */
juce::Colour ParseSlotColour(const std::string& text);

/** A colour slot's whole text as a hexadecimal ARGB number of at most 32 bits (an optional 0x);
    transparent white (0x00FFFFFF) for any other text. Never throws: slots run from signals. */
juce::Colour SlotColourOrNone(const std::string& text);

} // namespace Corvell::JuceCorvellLib
