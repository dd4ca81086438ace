#pragma once

#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"
#include "jucecorvelllib/src/widgets/sliders/features/Highlightable.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <string>
#include <utility>

namespace Corvell::JuceCorvellLib
{

/** An editable highlighted region of the slider's range, stored as two floats (minimum,
    maximum, normalized; -1, -1 for none) in the 8-byte data parameter titled
    "highlighted-region". "highlight-on", "highlight-edit" and "highlight-hover" (optional)
    show it, let the mouse edit its ends and give it the hover look. The signal "HasHighlight"
    (int 0/1) follows whether an editable or hovered region exists; the slot "RemoveHighlight"
    removes it.
    Message thread only. */
class WithHighlightedRegion : public SliderFeature, public Highlightable
{
public:
    /** Reads the attributes, finds the parameters, checks the region parameter; CException
        for a missing title or a region parameter that is not an 8-byte data block. */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);
    /** Adds "highlight-color", "highlight-edit-range" and "highlight-display-extremities". */
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);

    void OnParamValueChanged(std::int32_t paramId);
    /** Edits the region's ends (press, drag, double click) while editable; hands the other
        events on with the region parameter as the addressed one. */
    bool OnMouseEvent(int kind, const juce::MouseEvent& event, int& paramRef);
    void Paint(juce::Graphics& g);

    // --- Highlightable ---
    std::int32_t GetHighlightParamId() const override;
    void AddHighlight() override;
    void RemoveHighlight() override;

    /** Stores and writes the pair (with notification) unless it is the stored one. */
    void SetRegion(float min, float max);
    bool IsHighlightOn() const;
    bool IsEditable() const;
    void UpdateHasHighlight();
    /** The pair stored in the region parameter; (-1, -1) when it holds none or no 8 bytes. */
    std::pair<float, float> ReadRegion() const;

    juce::Colour mHighlightColour {0xFFFFFF00};
    bool mEditRange = true;
    bool mDisplayExtremities = true;
    /** List indices of its parameters; -1 when absent. */
    std::int32_t mRegionParamIdx = -1;
    std::int32_t mHighlightOnParamIdx = -1;
    std::int32_t mHighlightEditParamIdx = -1;
    std::int32_t mHighlightHoverParamIdx = -1;
    float mRegionMin = -1.0f;
    float mRegionMax = -1.0f;
    bool mEditingMin = false;
    bool mHasHighlight = false;

private:
    /** The shown value of the parameter at a list index. */
    float ValueAt(std::int32_t index) const;
    bool IsHovered() const;

    boost::signals2::signal<void(int)> mHasHighlightSignal;
};

} // namespace Corvell::JuceCorvellLib
