/*
 * Builds the heading strip of the MIDI assignment list, whose columns come from a fixed table in
 * code; the node supplies only the general list attributes.
 */
#include "jucecorvelllib/src/widgets/midi/MidiAssignmentResultListHeader.h"

#include "jucecorvelllib/src/widgets/midi/MidiAssignmentNames.h"

namespace Corvell::JuceCorvellLib
{

MidiAssignmentResultListHeader::MidiAssignmentResultListHeader(const std::string& name,
                                                               const ResultListAttributes& attributes)
    : ResultListHeader(name, attributes)
{
    // The loop below only appends, so any column left by the base constructor would stay in front
    // and shift the titles.
    mColumns.clear();
    for (const MidiAssignmentNames::ColumnSpec& spec : MidiAssignmentNames::kColumns)
    {
        ResultListColumn column;
        column.mTitle = std::string(spec.mTitle);
        column.mWidthRatio = spec.mWidth;
        column.mJustification = spec.mHeaderJustification;
        mColumns.push_back(column);
    }
}

std::unique_ptr<DeclarativeUI::SmartComponent> MidiAssignmentResultListHeader::Create(const XmlNode& node,
                                                                                     const std::string& name,
                                                                                     DeclarativeUI::SShared& shared)
{
    // Parsing goes through the list's own attribute reader, so header and list nodes follow the
    // same attribute rules.
    return std::make_unique<MidiAssignmentResultListHeader>(name, ResultList::GetResultListAttribute(node, name, shared));
}

} // namespace Corvell::JuceCorvellLib
