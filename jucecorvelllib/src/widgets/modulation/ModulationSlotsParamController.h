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

/** The slot layout of modulation routing, bound as one parameter list.

    Every destination d has src-limit slots j, each a source choice (0 = none, k = source k-1)
    and a bipolar amount, plus a bypass switch in the activated form. The XML declares slot 0
    of every destination (and, in the activated form, one source-activated parameter per
    source first); slot j's parameters are the slot-0 ids plus j:
    @code
    <source-editor-with-slots nb-src="4" nb-dest="2" src-limit="3">
      <multiple_params param="100" title="dest0-amount-first"/> <multiple_params param="103" title="dest0-src-first"/>
      <multiple_params param="106" title="dest1-amount-first"/> <multiple_params param="109" title="dest1-src-first"/>
    </source-editor-with-slots>   <!-- slot 2 of destination 1: amount 108, source 111 -->
    @endcode
    The list holds the declared entries, then the derived ones for j = 1 .. src-limit-1
    (outer), d (inner). Every answer is read from the parameters; nothing is cached.
    GUI thread only.
*/
class ModulationSlotsParamController : public DeclarativeUI::IViewControlledWithParamList
{
public:
    enum SlotKind : std::uint32_t
    {
        kAmount = 0,
        kSource = 1,
        kBypass = 2
    };

    /** The most entries one list takes: a larger layout is a configuration error, not a
        reason to bind millions of controllers. */
    static constexpr std::uint64_t kMaxParamCount = 65536;

    ModulationSlotsParamController(DeclarativeUI::IParameterControllerGenerator* generator,
                                   DeclarativeUI::SmartComponent* editor,
                                   const DeclarativeUI::ParamListDeclaration& declared, std::uint32_t nbDest,
                                   std::uint32_t nbSrc, std::uint32_t srcLimit);

    /** The whole list: the expected names in front of `declared`'s, the declared titles and
        ids followed by the derived ones. Throws when the declared id count fits neither form. */
    static DeclarativeUI::ParamListDeclaration GetParamAttributesWithExpectedNames(
        const DeclarativeUI::ParamListDeclaration& declared, std::uint32_t nbDest, std::uint32_t nbSrc,
        std::uint32_t srcLimit);

    /** The list index of kind `kind` of slot j, destination d. */
    static std::size_t GetSlotParamIndex(bool activatedForm, std::uint32_t nbDest, std::uint32_t nbSrc,
                                         std::uint32_t slot, std::uint32_t dest, SlotKind kind) noexcept;

    std::size_t GetSlotParamIndex(std::uint32_t slot, std::uint32_t dest, SlotKind kind) const noexcept
    {
        return GetSlotParamIndex(mActivatedForm, mNbDest, mNbSrc, slot, dest, kind);
    }
    /** The parameter of that slot entry; -1 outside the layout or when unbound. */
    std::int32_t GetSlotParamId(std::uint32_t slot, std::uint32_t dest, SlotKind kind) const noexcept;

    /** The assignments of destination d, in slot order. */
    std::vector<ModulationAssignment> GetSourcesOfDest(std::int32_t dest) const;
    /** Writes source s into the first free slot of d at the new amount and answers its amount
        id; nothing when all slots are taken or the indices are outside the layout. */
    std::optional<std::int32_t> AssignSource(std::int32_t source, std::int32_t dest);
    /** Frees the slot whose amount parameter is `amountParamId`. */
    void RemoveAssignment(std::int32_t amountParamId);
    /** The slots that source s feeds, destination-major; a name per destination from
        `destNames`, "Dest <d>" beyond them. */
    std::vector<DestinationEntry> GetDestsOfSource(std::int32_t source, const std::vector<std::string>& destNames);
    /** The source-activated parameter of s in the activated form; -1 otherwise. */
    std::int32_t GetSourceActivatedParamId(std::int32_t source) const noexcept;

    void UpdateViewFromModel(std::int32_t /*paramId*/) override {}

    std::uint32_t GetNbDest() const noexcept { return mNbDest; }
    std::uint32_t GetNbSrc() const noexcept { return mNbSrc; }
    std::uint32_t GetSrcLimit() const noexcept { return mSrcLimit; }
    bool IsActivatedForm() const noexcept { return mActivatedForm; }

private:
    struct SlotRef
    {
        std::int32_t mSource = 0;
        std::uint32_t mDest = 0;
        std::uint32_t mSlot = 0;
    };

    DeclarativeUI::IParameterController* SlotController(std::uint32_t slot, std::uint32_t dest,
                                                         SlotKind kind) const noexcept;
    /** The source index of an assigned slot; nothing for a free or unbound one. */
    std::optional<std::int32_t> AssignedSourceIndex(std::uint32_t slot, std::uint32_t dest) const;

    std::uint32_t mNbDest;
    std::uint32_t mNbSrc;
    std::uint32_t mSrcLimit;
    bool mActivatedForm;
    std::vector<SlotRef> mWorkingList;
};

} // namespace Corvell::JuceCorvellLib
