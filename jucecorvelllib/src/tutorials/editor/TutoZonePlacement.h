#pragma once

#include "jucecorvelllib/src/tutorials/TutorialRecords.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{
namespace DeclarativeUI
{
class SmartComponent;
}

namespace TutoEditor
{

/** The editor view's components that a zone without a parent can be attached to. Any of them
    may be null. */
struct ZoneParentLayout
{
    DeclarativeUI::SmartComponent* root = nullptr;
    juce::Component* toolbar = nullptr;       // "Toolbar_Container"
    juce::Component* mainViewport = nullptr;  // "Main Viewport"
    juce::Component* bottomToolbar = nullptr; // "Toolbar_bottom_BG"
};

/** Gives every zone without a parent component one: the component its parent name names, or
    else the toolbar, the bottom toolbar or the main viewport by where the zone lies, and then
    the zone's offset below that parent in file units. Reads the components' current bounds. */
void AssignZoneParents(std::vector<TutoZone>& zones, const ZoneParentLayout& layout);

/** Rewrites, from `start` on, the k-th "<zone " element of `text` for the k-th zone when that
    zone got its parent from AssignZoneParents: x, y, w, h, id, parent and offset-y first, then
    the element's other attributes as they were. Other elements are left as they are. */
void RewriteZoneElements(std::string& text, std::size_t start, const std::vector<TutoZone>& zones);

} // namespace TutoEditor
} // namespace Corvell::JuceCorvellLib
