/*
 * Joins the pop-up of DestinationEditorBase to a parameter controller, once for the slot layout
 * and once for the matrix layout. Create reads the parameter declaration from the XML element and
 * passes it to the constructor, which hands it to the controller with the counts the editor base
 * has parsed. The base's virtual queries are then forwarded to the controller, with the
 * destination names added where rows are listed.
 */
#include "jucecorvelllib/src/widgets/modulation/DestinationEditors.h"

#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <algorithm>
#include <functional>

namespace Corvell::JuceCorvellLib
{

// DestinationEditorBase comes first in the class's base list, so its counts are parsed before the
// controller receives them. Swapping the bases would pass on values not yet set.
DestinationEditorWithSlots::DestinationEditorWithSlots(const XmlNode& element, const std::string& name,
                                                       DeclarativeUI::SShared& shared,
                                                       const DeclarativeUI::ParamListDeclaration& declared)
    : DestinationEditorBase(element, name, shared),
      ModulationSlotsParamController(shared.mParameterControllerGenerator, this, declared,
                                     DestinationEditorBase::mNbDest, DestinationEditorBase::mNbSrc,
                                     DestinationEditorBase::mSrcLimit)
{
}

std::unique_ptr<DeclarativeUI::SmartComponent> DestinationEditorWithSlots::Create(const XmlNode& element,
                                                                                 const std::string& name,
                                                                                 DeclarativeUI::SShared& shared)
{
    return std::make_unique<DestinationEditorWithSlots>(element, name, shared,
                                                        ReadModulationEditorParams(element, name, shared));
}

std::vector<DestinationEntry> DestinationEditorWithSlots::GetDestsOfSource(std::int32_t source)
{
    return ModulationSlotsParamController::GetDestsOfSource(source, mDestNames);
}

std::int32_t DestinationEditorWithSlots::GetSourceActivatedParamId(std::int32_t source) const
{
    // The qualified name matters: a plain call would find this override again and recurse without
    // end.
    return ModulationSlotsParamController::GetSourceActivatedParamId(source);
}

//==============================================================================

DestinationEditorWithMatrix::DestinationEditorWithMatrix(const XmlNode& element, const std::string& name,
                                                         DeclarativeUI::SShared& shared,
                                                         const DeclarativeUI::ParamListDeclaration& declaration)
    : DestinationEditorBase(element, name, shared),
      ModulationMatrixParamController(shared.mParameterControllerGenerator, this, declaration,
                                      DestinationEditorBase::mNbDest, DestinationEditorBase::mNbSrc)
{
    // The size test runs first, so the role is looked up only when the list reaches that position.
    // If the parameter is there, its item list replaces all the names from "dest-names".
    if (mParamIds.size() > kDestNames && GetRoleParamId(kDestNames) != -1)
        mDestNames = GetParameterControllerAt(static_cast<std::int32_t>(kDestNames)).GetItemList();
}

std::unique_ptr<DeclarativeUI::SmartComponent> DestinationEditorWithMatrix::Create(const XmlNode& element,
                                                                                  const std::string& name,
                                                                                  DeclarativeUI::SShared& shared)
{
    return std::make_unique<DestinationEditorWithMatrix>(element, name, shared,
                                                         ReadModulationEditorParams(element, name, shared));
}

std::vector<DestinationEntry> DestinationEditorWithMatrix::GetDestsOfSource(std::int32_t source)
{
    return ModulationMatrixParamController::GetDestsOfSource(source, mDestNames, mHiddenDests);
}

std::int32_t DestinationEditorWithMatrix::GetSourceActivatedParamId(std::int32_t source) const
{
    return ModulationMatrixParamController::GetSourceActivatedParamId(source);
}

void DestinationEditorWithMatrix::ReadWidgetAttributes(const XmlNode* node, const XmlNode* style,
                                                       DeclarativeUI::SShared& shared)
{
    DestinationEditorBase::ReadWidgetAttributes(node, style, shared);
    if (!GetBoolAttributeOrDefault("allow-hiding-dests", node, style, false, shared.mNumericConstants))
        return;
    // Destinations without a name are never listed, so they need no flag (and a huge nb-dest
    // no huge allocation before the name check refuses it).
    mHiddenDests.assign(std::min<std::size_t>(DestinationEditorBase::mNbDest, mDestNames.size()), 0);
    // If the attributes are read again, the flags restart at 0 but the slot is not registered
    // twice.
    if (!HasSlot("HideDest"))
        RegisterSlot<void(int, int)>("HideDest", std::function<void(int, int)>([this](int dest, int hidden) {
                                         HideDest(dest, hidden);
                                     }));
}

void DestinationEditorWithMatrix::HideDest(std::int32_t dest, std::int32_t hidden)
{
    // The bound is the flag count, not nb-dest: with nb-dest 5 and three names, dest 3 is ignored.
    // While hiding is not allowed the vector is empty, so every call ends here.
    if (dest < 0 || static_cast<std::size_t>(dest) >= mHiddenDests.size())
        return;
    // Only the low byte is kept, so 1 stays 1, -1 becomes 255 and 256 becomes 0. Nothing is
    // redrawn here; the flag counts from the next GetDestsOfSource.
    mHiddenDests[static_cast<std::size_t>(dest)] = static_cast<std::uint8_t>(hidden & 0xff);
}

} // namespace Corvell::JuceCorvellLib
