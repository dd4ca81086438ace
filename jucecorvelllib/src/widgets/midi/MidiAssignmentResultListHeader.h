#pragma once

#include "jucecorvelllib/src/widgets/lists/ResultList/ResultListHeader.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The titles above the MIDI assignment list: "Ch", "CC", "Control", "Min" and "Max", at
    the list's column widths. Message thread only. */
class MidiAssignmentResultListHeader : public ResultListHeader
{
public:
    MidiAssignmentResultListHeader(const std::string& name, const ResultListAttributes& attributes);

    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared);
};

} // namespace Corvell::JuceCorvellLib
