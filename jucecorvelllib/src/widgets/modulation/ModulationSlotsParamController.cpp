/*
 * Expands a short XML list of slot-0 parameters into the full list of modulation slots, then
 * answers routing questions from the bound parameters. GetParamAttributesWithExpectedNames fixes
 * the order of names in which GetSlotParamIndex computes positions, so the two must change
 * together. Queries and edits go from slot, destination and kind to a list index, and from there
 * to an id or a controller. AssignedSourceIndex and AssignSource share one rule: a slot is taken
 * while its source is not 0 and its amount is not neutral.
 */
#include "jucecorvelllib/src/widgets/modulation/ModulationSlotsParamController.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <limits>
#include <map>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ParamListDeclaration;

// Indexed by SlotKind, so the order must stay amount, source, bypass. The third kind is called
// "activated-first" in slot 0 but "bypass" in the derived names.
constexpr const char* kKindNames[] = {"amount", "src", "bypass"};

// The two counts are equal only with no sources and no destinations, so the number of ids tells
// the form. Two destinations and four sources give 4 ids in the short form and 10 in the activated
// one. 64 bits keep 3 * nbDest from wrapping.
std::uint64_t DeclaredCount(bool activatedForm, std::uint64_t nbDest, std::uint64_t nbSrc) noexcept
{
    return activatedForm ? nbSrc + 3 * nbDest : 2 * nbDest;
}

std::string DestPrefix(std::uint32_t dest)
{
    return "dest" + std::to_string(dest) + "-";
}

/** The id `offset` above a slot-0 id; -1 when the slot-0 id is unbound or the sum leaves its
    range (ids just above the plug-in's last would read as internal ones). */
std::int32_t OffsetId(std::int32_t first, std::uint32_t offset) noexcept
{
    if (first == -1)
        return -1;
    // Added in 64 bits, so the sum cannot overflow before the range test.
    const std::int64_t id = static_cast<std::int64_t>(first) + offset;
    // A negative id must stay below -1, the unbound mark: -5 plus 3 gives -2, while -5 plus 4 or
    // more gives -1.
    if (first >= 0 ? id > std::numeric_limits<std::int32_t>::max() : id >= -1)
        return -1;
    return static_cast<std::int32_t>(id);
}
} // namespace

ParamListDeclaration ModulationSlotsParamController::GetParamAttributesWithExpectedNames(
    const ParamListDeclaration& declared, std::uint32_t nbDest, std::uint32_t nbSrc, std::uint32_t srcLimit)
{
    const std::uint64_t shortCount = DeclaredCount(false, nbDest, nbSrc);
    const std::uint64_t activatedCount = DeclaredCount(true, nbDest, nbSrc);
    const std::uint64_t count = declared.mIds.size();
    if (count != shortCount && count != activatedCount)
        CORVELL_THROW("[ModulationSlotsParamController] Must declare " + std::to_string(shortCount) + " or  "
                      + std::to_string(activatedCount) + " param ids");
    const bool activated = count != shortCount;
    const std::uint64_t stride = activated ? 3 : 2;
    // Limits 0 and 1 both derive nothing; without the test, 0 - 1 would wrap to a huge count.
    const std::uint64_t derivedCount = srcLimit > 1 ? std::uint64_t {nbDest} * (srcLimit - 1) * stride : 0;
    // Checked before any name is built, so an oversized layout allocates no list. Two destinations
    // with limit 3 in the short form have 4 declared and 2 * 2 * 2 = 8 derived entries, 12 in all.
    if (count + derivedCount > kMaxParamCount)
        CORVELL_THROW("[ModulationSlotsParamController] " + std::to_string(count + derivedCount)
                      + " param ids for nb-dest " + std::to_string(nbDest) + " and src-limit "
                      + std::to_string(srcLimit) + ": at most " + std::to_string(kMaxParamCount));

    ParamListDeclaration result;
    if (activated)
        for (std::uint32_t s = 0; s < nbSrc; ++s)
            result.mDeclaredNames.push_back("src" + std::to_string(s) + "-activated");
    // Source switches, then slot 0 of each destination, then slots 1 and up: GetSlotParamIndex
    // counts on this order.
    for (std::uint32_t d = 0; d < nbDest; ++d)
    {
        result.mDeclaredNames.push_back(DestPrefix(d) + "amount-first");
        result.mDeclaredNames.push_back(DestPrefix(d) + "src-first");
        if (activated)
            result.mDeclaredNames.push_back(DestPrefix(d) + "activated-first");
    }
    // Kept in a list of its own because the strings serve twice, as expected names here and as
    // titles below.
    std::vector<std::string> derivedNames;
    for (std::uint32_t j = 1; j < srcLimit; ++j)
        for (std::uint32_t d = 0; d < nbDest; ++d)
            for (std::uint64_t c = 0; c < stride; ++c)
                derivedNames.push_back(DestPrefix(d) + "INTERNAL-" + kKindNames[c] + "-" + std::to_string(j));
    result.mDeclaredNames.insert(result.mDeclaredNames.end(), derivedNames.begin(), derivedNames.end());
    // The declaration's own names go last, so they do not shift the computed indices.
    result.mDeclaredNames.insert(result.mDeclaredNames.end(), declared.mDeclaredNames.begin(),
                                 declared.mDeclaredNames.end());

    // Titles pair with ids by position: untitled trailing ids bind nothing, and must not push
    // the derived titles onto the wrong ids.
    const std::size_t titled = std::min(declared.mTitles.size(), declared.mIds.size());
    result.mTitles.assign(declared.mTitles.begin(), declared.mTitles.begin() + static_cast<std::ptrdiff_t>(titled));
    result.mIds.assign(declared.mIds.begin(), declared.mIds.begin() + static_cast<std::ptrdiff_t>(titled));

    // A slot-0 id is the one declared under its name, wherever the XML put it.
    std::map<std::string, std::int32_t> slot0;
    // A title declared twice keeps its last id.
    for (std::size_t k = 0; k < titled; ++k)
        slot0[declared.mTitles[k]] = declared.mIds[k];
    // A missing slot-0 title gives -1, which OffsetId passes on to the slots derived from it.
    const auto firstId = [&slot0](const std::string& name) {
        const auto found = slot0.find(name);
        return found == slot0.end() ? -1 : found->second;
    };
    static constexpr const char* kFirstNames[] = {"amount-first", "src-first", "activated-first"};
    std::size_t next = 0;
    // These loops must nest like the ones that filled derivedNames, since next merely counts
    // along. With dest0-src-first at 103, j = 1 pairs dest0-INTERNAL-src-1 with id 104.
    for (std::uint32_t j = 1; j < srcLimit; ++j)
        for (std::uint32_t d = 0; d < nbDest; ++d)
            for (std::uint64_t c = 0; c < stride; ++c)
            {
                result.mTitles.push_back(derivedNames[next++]);
                result.mIds.push_back(OffsetId(firstId(DestPrefix(d) + kFirstNames[c]), j));
            }
    return result;
}

// The base is initialised first, so a count that fits neither form has already thrown when
// mActivatedForm is set. Any count but the short one then means the activated form.
ModulationSlotsParamController::ModulationSlotsParamController(DeclarativeUI::IParameterControllerGenerator* generator,
                                                               DeclarativeUI::SmartComponent* editor,
                                                               const ParamListDeclaration& declared,
                                                               std::uint32_t nbDest, std::uint32_t nbSrc,
                                                               std::uint32_t srcLimit)
    : IViewControlledWithParamList(generator, editor,
                                   GetParamAttributesWithExpectedNames(declared, nbDest, nbSrc, srcLimit)),
      mNbDest(nbDest),
      mNbSrc(nbSrc),
      mSrcLimit(srcLimit),
      mActivatedForm(declared.mIds.size() != DeclaredCount(false, nbDest, nbSrc))
{
}

std::size_t ModulationSlotsParamController::GetSlotParamIndex(bool activatedForm, std::uint32_t nbDest,
                                                              std::uint32_t nbSrc, std::uint32_t slot,
                                                              std::uint32_t dest, SlotKind kind) noexcept
{
    const std::size_t offset = activatedForm ? nbSrc : 0;
    const std::size_t stride = activatedForm ? 3 : 2;
    // Checks no range. With two destinations in the short form, the source of slot 2, destination
    // 1 is at (1 + 2 * 2) * 2 + 1 = 11, the last of 12 entries. With four sources in the activated
    // form, its bypass is at 4 + 5 * 3 + 2 = 21.
    return offset + (std::size_t {dest} + std::size_t {slot} * nbDest) * stride + kind;
}

std::int32_t ModulationSlotsParamController::GetSlotParamId(std::uint32_t slot, std::uint32_t dest,
                                                            SlotKind kind) const noexcept
{
    // The short form has no bypass entry; with a stride of 2, kind 2 would land on the amount of
    // the following pair.
    if (slot >= mSrcLimit || dest >= mNbDest || (kind == kBypass && !mActivatedForm))
        return -1;
    const std::size_t index = GetSlotParamIndex(slot, dest, kind);
    return index < mParamIds.size() ? mParamIds[index] : -1;
}

// The bound parameters are indexed like the id list. The id is tested first, so a position outside
// the layout never reaches the index. The controller stays owned by the binding.
DeclarativeUI::IParameterController* ModulationSlotsParamController::SlotController(std::uint32_t slot,
                                                                                   std::uint32_t dest,
                                                                                   SlotKind kind) const noexcept
{
    if (GetSlotParamId(slot, dest, kind) == -1)
        return nullptr;
    const std::size_t index = GetSlotParamIndex(slot, dest, kind);
    const BoundParameters& parameters = GetBoundParameters();
    return index < parameters.size() ? parameters[index].mController.get() : nullptr;
}

// Answers the choice as stored, where 1 means source 0, so callers subtract 1.
std::optional<std::int32_t> ModulationSlotsParamController::AssignedSourceIndex(std::uint32_t slot,
                                                                                std::uint32_t dest) const
{
    const DeclarativeUI::IParameterController* source = SlotController(slot, dest, kSource);
    const DeclarativeUI::IParameterController* amount = SlotController(slot, dest, kAmount);
    if (source == nullptr || amount == nullptr)
        return std::nullopt;
    const std::int32_t k = source->GetDiscreteIndex();
    // One sign of a free slot is enough: a chosen source with its amount at exactly 0.5 still
    // counts as free.
    if (k == 0 || amount->GetValue() == kNeutralModAmount)
        return std::nullopt;
    return k;
}

// Free slots are passed over, so positions in the result are not slot numbers. mSecondParamId and
// mSidechain stay empty in both forms.
std::vector<ModulationAssignment> ModulationSlotsParamController::GetSourcesOfDest(std::int32_t dest) const
{
    std::vector<ModulationAssignment> result;
    if (dest < 0 || static_cast<std::uint32_t>(dest) >= mNbDest)
        return result;
    const auto d = static_cast<std::uint32_t>(dest);
    for (std::uint32_t j = 0; j < mSrcLimit; ++j)
        if (const std::optional<std::int32_t> k = AssignedSourceIndex(j, d))
        {
            ModulationAssignment assignment;
            assignment.mSource = *k - 1;
            assignment.mAmountParamId = GetSlotParamId(j, d, kAmount);
            result.push_back(assignment);
        }
    return result;
}

// Takes the lowest free slot without looking for the source in the others, so a second call for
// the same pair fills a second slot.
std::optional<std::int32_t> ModulationSlotsParamController::AssignSource(std::int32_t source, std::int32_t dest)
{
    // A source outside the layout would write a source value above 1 (or, without sources,
    // "none" with an amount), and report an assignment that lists as nothing.
    if (source < 0 || static_cast<std::uint32_t>(source) >= mNbSrc || dest < 0
        || static_cast<std::uint32_t>(dest) >= mNbDest)
    {
        CLog::Log("param", kLogError,
                  "ModulationSlotsParamController: cannot assign source " + std::to_string(source)
                      + " to destination " + std::to_string(dest) + ".");
        return std::nullopt;
    }
    const auto d = static_cast<std::uint32_t>(dest);
    for (std::uint32_t j = 0; j < mSrcLimit; ++j)
    {
        DeclarativeUI::IParameterController* sourceParam = SlotController(j, d, kSource);
        DeclarativeUI::IParameterController* amount = SlotController(j, d, kAmount);
        // A slot with half of its pair unbound can never read as assigned, so nothing is written
        // to it.
        if (sourceParam == nullptr || amount == nullptr)
            continue;
        if (sourceParam->GetDiscreteIndex() != 0 && amount->GetValue() != kNeutralModAmount)
            continue;
        // Choice 0 means none, so source s is written as (s + 1) / nbSrc: with four sources,
        // source 1 becomes 0.5 and source 3 becomes 1.
        sourceParam->SetValue(static_cast<float>(source + 1) / static_cast<float>(mNbSrc), false);
        amount->SetValue(kNewModAmount, false);
        return GetSlotParamId(j, d, kAmount);
    }
    return std::nullopt;
}

// Clears the first slot with this id and moves no other, so the gap is there for the next
// AssignSource to fill.
void ModulationSlotsParamController::RemoveAssignment(std::int32_t amountParamId)
{
    // Unbound slots carry -1 too.
    if (amountParamId == -1)
        return;
    for (std::uint32_t j = 0; j < mSrcLimit; ++j)
        for (std::uint32_t d = 0; d < mNbDest; ++d)
            if (GetSlotParamId(j, d, kAmount) == amountParamId)
            {
                // Either write alone would free the slot; both are made so that no old source or
                // amount stays behind.
                if (DeclarativeUI::IParameterController* amount = SlotController(j, d, kAmount))
                    amount->SetValue(kNeutralModAmount, false);
                if (DeclarativeUI::IParameterController* source = SlotController(j, d, kSource))
                    source->SetValue(0.0f, false);
                return;
            }
}

std::vector<DestinationEntry> ModulationSlotsParamController::GetDestsOfSource(std::int32_t source,
                                                                               const std::vector<std::string>& destNames)
{
    // Scratch list, rebuilt on each call, which is why this query is not const. It gathers the
    // assigned slots of all sources, and the loop below keeps those of the one asked for.
    mWorkingList.clear();
    for (std::uint32_t d = 0; d < mNbDest; ++d)
        for (std::uint32_t j = 0; j < mSrcLimit; ++j)
            if (const std::optional<std::int32_t> k = AssignedSourceIndex(j, d))
                mWorkingList.push_back({*k - 1, d, j});

    std::vector<DestinationEntry> result;
    for (const SlotRef& slot : mWorkingList)
    {
        // A destination that takes this source in two slots gives two entries, told apart by their
        // amount ids.
        if (slot.mSource != source)
            continue;
        DestinationEntry entry;
        entry.mAmountParamId = GetSlotParamId(slot.mSlot, slot.mDest, kAmount);
        entry.mSecondParamId = mActivatedForm ? GetSlotParamId(slot.mSlot, slot.mDest, kBypass) : -1;
        entry.mDestination = static_cast<std::int32_t>(slot.mDest);
        entry.mName = slot.mDest < destNames.size() ? destNames[slot.mDest] : "Dest " + std::to_string(slot.mDest);
        result.push_back(std::move(entry));
    }
    return result;
}

std::int32_t ModulationSlotsParamController::GetSourceActivatedParamId(std::int32_t source) const noexcept
{
    if (!mActivatedForm || source < 0 || static_cast<std::uint32_t>(source) >= mNbSrc)
        return -1;
    // In the activated form the source switches lead the list in source order, so the source index
    // is also the list index.
    return static_cast<std::size_t>(source) < mParamIds.size() ? mParamIds[static_cast<std::size_t>(source)] : -1;
}

} // namespace Corvell::JuceCorvellLib
