#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** The template of the separators a multi-column browser's columns draw between their items
    ("MCBItemseparator"). It names the columns it serves ("list-names", ";"-separated) and
    whether it goes between grid columns ("is-vertical") or rows. The browser hands each named
    column a copy; the column clones it once per item and places the clone after that item. */
class MCBSeparator : public DeclarativeUI::SmartComponent
{
public:
    MCBSeparator(const std::string& name, DeclarativeUI::SShared* shared);

    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared);
    void ReadAttributes(const XmlNode& node, DeclarativeUI::SShared& shared);

    /** A separator named "tmp" with the template's look attributes and orientation. */
    static std::unique_ptr<MCBSeparator> CreateFrom(const MCBSeparator& source);
    /** Takes the template's look and name (with "_" + index unless `itemIndex` is -1) and
        places itself. */
    void CopyLookFrom(const MCBSeparator& source, std::int64_t itemIndex, float itemExtent, float spacing,
                      std::int32_t columns);
    void PlaceInList(const MCBSeparator& source, float itemExtent, float spacing, std::int32_t columns);

    /** Where a separator of unscaled template bounds `bounds` goes after item `itemIndex`. */
    static juce::Rectangle<int> Placement(juce::Rectangle<float> bounds, float scale, bool vertical,
                                          std::int64_t itemIndex, float itemExtent, float spacing,
                                          std::int32_t columns);

    std::vector<std::string> mListNames;
    std::int64_t mItemIndex = 0;
    bool mIsVertical = false;
    DeclarativeUI::SShared* mShared;
};

} // namespace Corvell::JuceCorvellLib
