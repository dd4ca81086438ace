#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/widgets/modulation/ModulationRouting.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The matrix layout of modulation routing: every kind of (source, destination) parameter is
    a block of consecutive ids, source-fastest, so the parameter of s and d in the block
    starting at F is F + s + nb-src x d.

    A list of role names whose last entry is a scratch slot: any matrix parameter is read or
    written by rebinding that slot to it, instead of binding a controller per pair. Shared by
    the destination editor's controller and the source editor's list. GUI thread only.
*/
class ModulationMatrixParamList : public DeclarativeUI::IViewControlledWithParamList
{
public:
    /** `owner` starts the out-of-range log lines. The scratch slot is the last role. */
    ModulationMatrixParamList(DeclarativeUI::IParameterControllerGenerator* generator,
                              DeclarativeUI::SmartComponent* component,
                              const DeclarativeUI::ParamListDeclaration& declaration, std::string owner,
                              std::uint32_t nbDest, std::uint32_t nbSrc);

    /** F + s + nb-src x d; -1 when F is -1 or an index is outside the matrix (logged). */
    std::int32_t GetMatrixParamId(std::int32_t first, std::int32_t source, std::int32_t dest) const;

    /** The id bound to role `index`; -1 when unbound or outside the list. */
    std::int32_t GetRoleParamId(std::size_t index) const noexcept
    {
        return index < mParamIds.size() ? mParamIds[index] : -1;
    }

    /** The value of any parameter through the scratch slot; nothing for -1. */
    std::optional<float> ReadParamValue(std::int32_t paramId);
    /** Its discrete index; nothing for -1. */
    std::optional<std::int32_t> ReadParamDiscreteIndex(std::int32_t paramId);
    /** Writes through the scratch slot without notifying views; -1 writes nothing. */
    void WriteParamValue(std::int32_t paramId, float value);

    std::uint32_t GetNbDest() const noexcept { return mNbDest; }
    std::uint32_t GetNbSrc() const noexcept { return mNbSrc; }
    void SetMatrixSize(std::uint32_t nbDest, std::uint32_t nbSrc) noexcept
    {
        mNbDest = nbDest;
        mNbSrc = nbSrc;
    }

protected:
    /** Points the scratch slot at `paramId`; its controller, or null. */
    DeclarativeUI::IParameterController* BindScratch(std::int32_t paramId);

    std::uint32_t mNbDest;
    std::uint32_t mNbSrc;

private:
    std::string mOwner;
};

/** The destination editor's binding of the matrix layout:
    "first-amount", "first-activated", "first-curve", "first-source-activated" (one per
    source), "dest-names" (its item names are the destination names), "preset-loading" and
    the scratch slot "__internal-param-getter__". */
class ModulationMatrixParamController : public ModulationMatrixParamList
{
public:
    enum Role : std::size_t
    {
        kFirstAmount = 0,
        kFirstActivated,
        kFirstCurve,
        kFirstSourceActivated,
        kDestNames,
        kPresetLoading,
        kScratch,
        kRoleCount
    };

    static const std::vector<std::string>& RoleNames();

    ModulationMatrixParamController(DeclarativeUI::IParameterControllerGenerator* generator,
                                    DeclarativeUI::SmartComponent* editor,
                                    const DeclarativeUI::ParamListDeclaration& declaration, std::uint32_t nbDest,
                                    std::uint32_t nbSrc);

    /** The destinations that source s modulates, in destination order, skipping those whose
        `hidden` flag is set and those without a name in `destNames`. */
    std::vector<DestinationEntry> GetDestsOfSource(std::int32_t source, const std::vector<std::string>& destNames,
                                                   const std::vector<std::uint8_t>& hidden);
    /** The "first-source-activated" id plus s; -1 when unbound or s is outside the matrix. */
    std::int32_t GetSourceActivatedParamId(std::int32_t source) const noexcept;

    /** Tells OnPresetLoading when "preset-loading" changes. */
    void UpdateViewFromModel(std::int32_t paramId) override;
    /** A preset starts (true) or ends loading. */
    virtual void OnPresetLoading(bool /*loading*/) {}
};

/** The source editor's binding of the matrix layout:
    "first-amount" (required), "first-activated", "first-sidechain", "first-sidechain-amount",
    "current-mod-src", "current-mod-dest" and the scratch slot "__param_getter__". With
    "current-mod-dest" bound, the number of destinations is its value count minus one. */
class SourceEditorMatrixParamList : public ModulationMatrixParamList
{
public:
    enum Role : std::size_t
    {
        kFirstAmount = 0,
        kFirstActivated,
        kFirstSidechain,
        kFirstSidechainAmount,
        kCurrentModSrc,
        kCurrentModDest,
        kScratch,
        kRoleCount
    };

    static const std::vector<std::string>& RoleNames();

    SourceEditorMatrixParamList(DeclarativeUI::IParameterControllerGenerator* generator,
                                DeclarativeUI::SmartComponent* editor,
                                const DeclarativeUI::ParamListDeclaration& declaration, std::uint32_t nbDest,
                                std::uint32_t nbSrc);

    /** The sources of d whose amount is not neutral, in `displayedSources` order. */
    std::vector<ModulationAssignment> GetSourcesOfDest(std::int32_t dest,
                                                       const std::vector<std::uint8_t>& displayedSources);
    /** False only when the pair's activated parameter is off. */
    bool IsAssignmentActive(std::int32_t source, std::int32_t dest);
    /** Writes the new amount; its id, nothing outside the matrix. */
    std::optional<std::int32_t> AssignSource(std::int32_t source, std::int32_t dest);
    void RemoveAssignment(std::int32_t amountParamId);
};

} // namespace Corvell::JuceCorvellLib
