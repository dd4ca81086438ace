#pragma once

#include "jucecorvelllib/src/widgets/modulation/DestinationEditorBase.h"
#include "jucecorvelllib/src/widgets/modulation/ModulationMatrixParamController.h"
#include "jucecorvelllib/src/widgets/modulation/ModulationSlotsParamController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The destination editor over the slot layout: a destination fed by the source from two
    slots shows two rows. */
class DestinationEditorWithSlots : public DestinationEditorBase, public ModulationSlotsParamController
{
public:
    DestinationEditorWithSlots(const XmlNode& element, const std::string& name, DeclarativeUI::SShared& shared,
                               const DeclarativeUI::ParamListDeclaration& declared);

    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& element, const std::string& name,
                                                                 DeclarativeUI::SShared& shared);

    std::vector<DestinationEntry> GetDestsOfSource(std::int32_t source) override;
    std::int32_t GetSourceActivatedParamId(std::int32_t source) const override;
};

/** The destination editor over the matrix layout. With "allow-hiding-dests" the slot
    "HideDest"(destination, hidden) keeps destinations out of the list. */
class DestinationEditorWithMatrix : public DestinationEditorBase, public ModulationMatrixParamController
{
public:
    DestinationEditorWithMatrix(const XmlNode& element, const std::string& name, DeclarativeUI::SShared& shared,
                                const DeclarativeUI::ParamListDeclaration& declaration);

    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& element, const std::string& name,
                                                                 DeclarativeUI::SShared& shared);

    std::vector<DestinationEntry> GetDestsOfSource(std::int32_t source) override;
    std::int32_t GetSourceActivatedParamId(std::int32_t source) const override;
    /** "allow-hiding-dests". */
    void ReadWidgetAttributes(const XmlNode* node, const XmlNode* style, DeclarativeUI::SShared& shared) override;

    /** Sets the hidden flag of `dest` to the low byte of `hidden`; ignored outside nb-dest. */
    void HideDest(std::int32_t dest, std::int32_t hidden);
    /** One byte per destination; empty unless hiding is allowed. */
    const std::vector<std::uint8_t>& GetHiddenDests() const noexcept { return mHiddenDests; }

private:
    std::vector<std::uint8_t> mHiddenDests;
};

} // namespace Corvell::JuceCorvellLib
