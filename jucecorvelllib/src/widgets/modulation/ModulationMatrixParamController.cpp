/*
 * Maps source and destination pairs onto parameter ids and reads or writes those parameters
 * through one scratch slot that is rebound on demand. The base list computes ids and moves the
 * slot; the derived lists add their roles and turn non-neutral amounts into the destinations of a
 * source or the sources of a destination. An id of -1 stands for no parameter along the whole
 * path: binding it gives null, reading it gives an empty optional and writing it does nothing.
 * Since the slot is shared, use a controller taken from it before the next access.
 */
#include "jucecorvelllib/src/widgets/modulation/ModulationMatrixParamController.h"

#include "basictools/log/CLog.h"

#include <limits>
#include <utility>

namespace Corvell::JuceCorvellLib
{

ModulationMatrixParamList::ModulationMatrixParamList(DeclarativeUI::IParameterControllerGenerator* generator,
                                                     DeclarativeUI::SmartComponent* component,
                                                     const DeclarativeUI::ParamListDeclaration& declaration,
                                                     std::string owner, std::uint32_t nbDest, std::uint32_t nbSrc)
    : IViewControlledWithParamList(generator, component, declaration),
      mNbDest(nbDest),
      mNbSrc(nbSrc),
      mOwner(std::move(owner))
{
}

std::int32_t ModulationMatrixParamList::GetMatrixParamId(std::int32_t first, std::int32_t source,
                                                         std::int32_t dest) const
{
    // An unbound role is a normal case and stays silent, while bad indices are logged below.
    if (first == -1)
        return -1;
    if (source < 0 || static_cast<std::uint32_t>(source) >= mNbSrc)
    {
        CLog::Log("param", kLogError, mOwner + ": out of range src index.");
        return -1;
    }
    if (dest < 0 || static_cast<std::uint32_t>(dest) >= mNbDest)
    {
        CLog::Log("param", kLogError, mOwner + ": out of range dest index.");
        return -1;
    }
    // The sum is formed in 64 bits so that the range test sees its true value. With first 100, 8
    // sources, source 3 and dest 2 the id is 100 + 3 + 8 x 2 = 119. A block starting at a negative
    // id must stay below -1, the value kept for no parameter: first -10 may reach -2 at offset 8,
    // but offset 9 is refused.
    const std::int64_t id = static_cast<std::int64_t>(first) + source + std::int64_t {mNbSrc} * dest;
    // A block running past the last id would wrap onto unrelated parameters.
    if (first >= 0 ? id > std::numeric_limits<std::int32_t>::max() : id >= -1)
    {
        CLog::Log("param", kLogError, mOwner + ": matrix id out of range.");
        return -1;
    }
    return static_cast<std::int32_t>(id);
}

DeclarativeUI::IParameterController* ModulationMatrixParamList::BindScratch(std::int32_t paramId)
{
    if (paramId == -1 || mParamIds.empty())
        return nullptr;
    const auto scratch = static_cast<std::int32_t>(mParamIds.size() - 1);
    // Rebinding is skipped while the slot already holds this id with a controller, so repeated
    // access to one parameter binds once. An id that got no controller is tried again on the next
    // call.
    if (mParamIds.back() != paramId || GetBoundParameters().back().mController == nullptr)
    {
        SetParamIdForIndex(scratch, paramId);
        UpdateHasController();
        OnParamIdChanged(scratch, paramId);
    }
    // Still null when the id has no controller; the read and write methods then treat it like -1.
    return GetBoundParameters().back().mController.get();
}

std::optional<float> ModulationMatrixParamList::ReadParamValue(std::int32_t paramId)
{
    if (DeclarativeUI::IParameterController* controller = BindScratch(paramId))
        return controller->GetValue();
    return std::nullopt;
}

std::optional<std::int32_t> ModulationMatrixParamList::ReadParamDiscreteIndex(std::int32_t paramId)
{
    if (DeclarativeUI::IParameterController* controller = BindScratch(paramId))
        return controller->GetDiscreteIndex();
    return std::nullopt;
}

void ModulationMatrixParamList::WriteParamValue(std::int32_t paramId, float value)
{
    if (DeclarativeUI::IParameterController* controller = BindScratch(paramId))
        controller->SetValue(value, false);
}

//==============================================================================

const std::vector<std::string>& ModulationMatrixParamController::RoleNames()
{
    // The order must match the Role enum, whose values index the bound ids. The scratch name comes
    // last because BindScratch rebinds the last entry.
    static const std::vector<std::string> names {"first-amount", "first-activated", "first-curve",
                                                 "first-source-activated", "dest-names", "preset-loading",
                                                 "__internal-param-getter__"};
    return names;
}

namespace
{
DeclarativeUI::ParamListDeclaration WithRoleNames(const std::vector<std::string>& roles,
                                                  const DeclarativeUI::ParamListDeclaration& declaration)
{
    DeclarativeUI::ParamListDeclaration result = declaration;
    // Roles go in front so that each Role value is the position of its name; names already in the
    // declaration move behind them.
    result.mDeclaredNames.insert(result.mDeclaredNames.begin(), roles.begin(), roles.end());
    return result;
}
} // namespace

ModulationMatrixParamController::ModulationMatrixParamController(
    DeclarativeUI::IParameterControllerGenerator* generator, DeclarativeUI::SmartComponent* editor,
    const DeclarativeUI::ParamListDeclaration& declaration, std::uint32_t nbDest, std::uint32_t nbSrc)
    : ModulationMatrixParamList(generator, editor, WithRoleNames(RoleNames(), declaration),
                                "ModulationMatrixParamController", nbDest, nbSrc)
{
}

std::vector<DestinationEntry> ModulationMatrixParamController::GetDestsOfSource(
    std::int32_t source, const std::vector<std::string>& destNames, const std::vector<std::uint8_t>& hidden)
{
    std::vector<DestinationEntry> result;
    // One log line for a source outside the matrix, not one per destination.
    if (source < 0 || static_cast<std::uint32_t>(source) >= mNbSrc)
    {
        // Called for its log line alone, the result being dropped. With "first-amount" unbound
        // nothing is logged, because that check comes before the index checks.
        GetMatrixParamId(GetRoleParamId(kFirstAmount), source, 0);
        return result;
    }
    const std::int32_t firstActivated = GetRoleParamId(kFirstActivated);
    for (std::uint32_t d = 0; d < mNbDest; ++d)
    {
        // The flags may be fewer than the destinations; those past the end count as visible.
        if (d < hidden.size() && hidden[d] != 0)
            continue;
        const auto dest = static_cast<std::int32_t>(d);
        const std::int32_t amount = GetMatrixParamId(GetRoleParamId(kFirstAmount), source, dest);
        const std::int32_t second = firstActivated != -1 ? GetMatrixParamId(firstActivated, source, dest) : -1;
        const std::optional<float> value = ReadParamValue(amount);
        // The comparison with the neutral amount is exact, so any other value, however small,
        // lists the destination.
        if (!value || *value == kNeutralModAmount || d >= destNames.size())
            continue;
        DestinationEntry entry;
        entry.mAmountParamId = amount;
        entry.mSecondParamId = second;
        entry.mDestination = dest;
        entry.mName = destNames[d];
        result.push_back(std::move(entry));
    }
    return result;
}

std::int32_t ModulationMatrixParamController::GetSourceActivatedParamId(std::int32_t source) const noexcept
{
    // One parameter per source, so there is no destination term: first 200 and source 3 give 203.
    // Unlike GetMatrixParamId, a bad index is not logged.
    const std::int32_t first = GetRoleParamId(kFirstSourceActivated);
    if (first == -1 || source < 0 || static_cast<std::uint32_t>(source) >= mNbSrc)
        return -1;
    const std::int64_t id = static_cast<std::int64_t>(first) + source;
    return id > std::numeric_limits<std::int32_t>::max() ? -1 : static_cast<std::int32_t>(id);
}

void ModulationMatrixParamController::UpdateViewFromModel(std::int32_t paramId)
{
    if (mParamIds.size() <= kPresetLoading)
        return;
    const std::int32_t presetLoading = mParamIds[kPresetLoading];
    // Without the -1 test, a call with paramId -1 would match an unbound role.
    if (presetLoading == -1 || paramId != presetLoading)
        return;
    const BoundParameters& parameters = GetBoundParameters();
    // A value of exactly 0.5 counts as not loading.
    if (kPresetLoading < parameters.size() && parameters[kPresetLoading].mController != nullptr)
        OnPresetLoading(parameters[kPresetLoading].mController->GetValue() > 0.5f);
}

//==============================================================================

const std::vector<std::string>& SourceEditorMatrixParamList::RoleNames()
{
    // Same rule as for the other list: the order follows this class's Role enum and the scratch
    // name stays last.
    static const std::vector<std::string> names {"first-amount",    "first-activated",  "first-sidechain",
                                                 "first-sidechain-amount", "current-mod-src", "current-mod-dest",
                                                 "__param_getter__"};
    return names;
}

SourceEditorMatrixParamList::SourceEditorMatrixParamList(DeclarativeUI::IParameterControllerGenerator* generator,
                                                         DeclarativeUI::SmartComponent* editor,
                                                         const DeclarativeUI::ParamListDeclaration& declaration,
                                                         std::uint32_t nbDest, std::uint32_t nbSrc)
    : ModulationMatrixParamList(generator, editor, WithRoleNames(RoleNames(), declaration), "SourceEditorWithMatrix",
                                nbDest, nbSrc)
{
    CheckRequiredParam(kFirstAmount);
    if (GetRoleParamId(kCurrentModDest) != -1)
    {
        // The count passed to the constructor is replaced here: 9 discrete values give 8
        // destinations. One value or fewer gives 0, after which GetMatrixParamId refuses every
        // destination.
        const std::int32_t values = GetParameterControllerAt(kCurrentModDest).GetNbDiscreteValues();
        mNbDest = values > 1 ? static_cast<std::uint32_t>(values - 1) : 0;
    }
    BindScratch(GetRoleParamId(kFirstAmount));
}

std::vector<ModulationAssignment> SourceEditorMatrixParamList::GetSourcesOfDest(
    std::int32_t dest, const std::vector<std::uint8_t>& displayedSources)
{
    std::vector<ModulationAssignment> result;
    const std::int32_t firstActivated = GetRoleParamId(kFirstActivated);
    for (const std::uint8_t s : displayedSources)
    {
        // A displayed source outside the matrix gets -1 here, is logged and then skipped, because
        // reading -1 gives nothing. A source listed twice yields two assignments.
        const std::int32_t amount = GetMatrixParamId(GetRoleParamId(kFirstAmount), s, dest);
        const std::optional<float> value = ReadParamValue(amount);
        if (!value || *value == kNeutralModAmount)
            continue;
        ModulationAssignment assignment;
        assignment.mSource = s;
        assignment.mAmountParamId = amount;
        assignment.mSecondParamId = firstActivated != -1 ? GetMatrixParamId(firstActivated, s, dest) : -1;
        const std::int32_t sidechain = GetMatrixParamId(GetRoleParamId(kFirstSidechain), s, dest);
        // This moves the scratch slot away from the amount, which is harmless since the amount was
        // already copied out. Index 0 means no sidechain and the others are shifted by one, so
        // index 3 stores sidechain source 2. With "first-sidechain" unbound the read is empty and
        // mSidechain stays unset.
        const std::optional<std::int32_t> k = ReadParamDiscreteIndex(sidechain);
        if (k && *k != 0)
            assignment.mSidechain = ModulationAssignment::Sidechain {
                static_cast<std::uint8_t>(*k - 1), GetMatrixParamId(GetRoleParamId(kFirstSidechainAmount), s, dest)};
        result.push_back(assignment);
    }
    return result;
}

bool SourceEditorMatrixParamList::IsAssignmentActive(std::int32_t source, std::int32_t dest)
{
    const std::int32_t first = GetRoleParamId(kFirstActivated);
    if (first == -1)
        return true;
    const std::optional<float> value = ReadParamValue(GetMatrixParamId(first, source, dest));
    // A parameter that cannot be read counts as active, as does a value of exactly 0.5.
    return !value || *value >= 0.5f;
}

std::optional<std::int32_t> SourceEditorMatrixParamList::AssignSource(std::int32_t source, std::int32_t dest)
{
    const std::int32_t amount = GetMatrixParamId(GetRoleParamId(kFirstAmount), source, dest);
    if (amount == -1)
        return std::nullopt;
    // Overwrites whatever amount the pair had; its activated and sidechain parameters are not
    // touched.
    WriteParamValue(amount, kNewModAmount);
    return amount;
}

void SourceEditorMatrixParamList::RemoveAssignment(std::int32_t amountParamId)
{
    // The exact neutral value is what makes GetSourcesOfDest drop the pair. The sidechain
    // parameters keep their values, so they apply again if the pair is assigned later.
    WriteParamValue(amountParamId, kNeutralModAmount);
}

} // namespace Corvell::JuceCorvellLib
