#pragma once

#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/tutorials/TutorialRecords.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{
namespace DeclarativeUI
{
class SmartComponent;
}

namespace TutoEditor
{

/** The slot a step's "signal" child calls on its component. */
enum TutoSwitchSlot : std::int32_t
{
    kTutoSwitchOn = 1,
    kTutoSwitchOff = 2
};

/** One text block of a step; for the image style the text is the image path. */
struct StepText
{
    std::string text;
    std::int32_t style = kTutoStyleBody;
};

/** The editor's model of one "screen" element of the tutorial being edited. The element and
    the document it lives in belong to the editor controller; everything written into the
    element is allocated in that document. Message thread only. */
class StepController
{
public:
    /** Reads `element`. Drops its legacy "text" attribute at once (it becomes the first text
        block); "focus" is only read here, the next write removes it. Throws the standard
        conversion errors for a zone coordinate that is not a number. `zonePicker` gives the
        view's scale (1 without one). */
    StepController(std::int32_t stepNumber, xml_tools::Element* element, const DeclarativeUI::SmartComponent* zonePicker);

    /** A new empty step with a "screen" element made in `document` but not attached. */
    StepController(std::int32_t stepNumber, xml_tools::Document& document, const DeclarativeUI::SmartComponent* zonePicker);

    /** The step's preset, and the element's "preset" attribute with it. */
    void SetPreset(const std::string& preset, xml_tools::Document& document);
    /** The step's title, in memory and in its screen element (added when missing). */
    void SetTitle(const std::string& title, xml_tools::Document& document);

    /** Writes components, listeners, switch slots, texts and zones back into the element. */
    void WriteComponentsAndListeners(xml_tools::Document& document);

    std::int32_t mStepNumber = 0;
    std::vector<std::string> mComponents;
    std::vector<std::string> mListeners;
    std::map<std::string, std::int32_t> mSwitchSlots;
    xml_tools::Element* mElement = nullptr;
    std::vector<StepText> mTexts;
    const DeclarativeUI::SmartComponent* mZonePicker = nullptr;
    std::vector<TutoZone> mZones;
    std::string mTitle;
    std::string mPreset;

private:
    /** The attributes of a zone element the model does not hold ("hide", ...), found again
        on write by the zone's id and area. */
    struct ZoneExtras
    {
        std::string id;
        juce::Rectangle<int> area;
        std::vector<std::pair<std::string, std::string>> attributes;
    };

    float ScaleFactor() const;
    /** Sets an attribute of the screen element, appending it when missing and not empty. */
    void SetScreenAttribute(xml_tools::Document& document, std::string_view name, const std::string& value);

    std::vector<ZoneExtras> mZoneExtras;
};

} // namespace TutoEditor
} // namespace Corvell::JuceCorvellLib
