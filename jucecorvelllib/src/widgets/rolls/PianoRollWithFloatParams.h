#pragma once

#include "jucecorvelllib/src/widgets/rolls/PianoRoll/PianoRoll.h"

#include <boost/signals2/signal.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The piano roll of a sequencer whose notes are plain float parameters ("pianoroll" with
    "param-type" "float"): each of S steps has M note slots, each slot a pitch, a length and a
    velocity parameter, and each step a state parameter. Within a step the notes fill the slots
    from the lowest pitch upward.
    @code
    <pianoroll param-type="float" steps-count="16" max-steps-per-column="4" param="Seq${PARAM_IDX}" .../>
    @endcode
    GUI thread only. */
class PianoRollWithFloatParams : public PianoRoll
{
public:
    /** Where each block of roles starts in the bound list. */
    enum Block : std::size_t
    {
        kIsRunningAt = 0,
        kCurrentStepAt,
        kInStepPositionAt,
        kPitchAt,
        kLengthAt,
        kVelocityAt,
        kStepStateAt,
        kTrackLengthAt,
        kOnOffAt,
        kEndAt,
        kBlockCount
    };
    using RoleTable = std::array<std::int32_t, kBlockCount>;
    /** The largest step count, and step count × slots per step, a layout may declare. */
    static constexpr std::int32_t kMaxNoteSlots = 65536;
    /** The largest rows × steps of the grids. */
    static constexpr std::int64_t kMaxGridCells = std::int64_t {1} << 24;

    /** The role names for `steps` steps of `slots` slots, in binding order. */
    static std::vector<std::string> RoleNames(std::int32_t steps, std::int32_t slots);
    static RoleTable MakeRoleTable(std::int32_t steps, std::int32_t slots);
    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& element, const std::string& title,
                                                                 DeclarativeUI::SShared& shared);

    /** Throws unless the first nine roles are bound. */
    PianoRollWithFloatParams(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                             const DeclarativeUI::ParamListDeclaration& declaration, std::uint32_t rows,
                             std::uint32_t steps, std::int32_t slots, bool editSelects);
    ~PianoRollWithFloatParams() override;

    void WriteModel() override;
    void NotifyEditedNote() override;
    std::int32_t GetMaxParam1Value() const override;
    /** The vertical drag edits the velocity: the pitch is the row. */
    bool SetParam1OfNote(std::int32_t row, std::int32_t start, float delta) override;
    std::uint32_t GetNoteColour(float velocity) const override;
    void UpdateViewFromModel(std::int32_t paramId) override;

    /** Rebuilds the column of step `step` from its slots. */
    void ReadStepFromModel(std::int32_t step);
    /** Makes the note of that slot the edited one; (-1, -1) clears. */
    virtual void SetEditedNote(std::int32_t step, std::int32_t slot);

    const RoleTable& GetRoleTable() const noexcept { return mRoles; }
    std::array<std::int32_t, 2> GetCurrentNote() const noexcept { return mCurrentNote; }
    bool IsPitchReset() const noexcept { return mPitchReset; }
    void SetPitchReset(bool reset) noexcept { mPitchReset = reset; }

    boost::signals2::signal<void(int, int)> mCurrentNoteChanged;

protected:
    /** What both float-parameter creators read: the layout and the role declaration. */
    struct CreatorAttributes
    {
        const XmlNode* mStyle = nullptr;
        std::int32_t mSteps = 0;
        std::int32_t mSlots = 0;
        bool mEdit = false;
        DeclarativeUI::ParamListDeclaration mDeclaration;
    };
    static CreatorAttributes ReadCreatorAttributes(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared);
    /** The look-and-edit attributes; the polyphony stays the slot count. */
    void ReadLookAttributes(const XmlNode& element, const CreatorAttributes& read, DeclarativeUI::SShared& shared);

    /** For a roll of another layout: `missingRoles` is the message when a mandatory role is unbound. */
    PianoRollWithFloatParams(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                             const DeclarativeUI::ParamListDeclaration& declaration, std::uint32_t rows,
                             std::uint32_t steps, std::int32_t slots, bool editSelects, const char* missingRoles);
    /** Writes the track length role, the normalised value only when different. */
    void WriteTrackLength();
    /** Handles the OnOff and TrackLength roles; false for any other role. */
    bool ReadOnOffOrTrackLength(std::int32_t role);
    /** Reads a Pitch, Length, Velocity or StepState role. */
    virtual void ReadSlotRole(std::int32_t role);
    /** After a role was read: drops an edited or selected note whose cell emptied. */
    virtual void AfterModelRead();
    /** s·M + k of a Pitch, Length or Velocity role. */
    std::int32_t SlotOfRole(std::int32_t role) const noexcept;
    std::int32_t SlotRole(Block block, std::int32_t step, std::int32_t slot) const noexcept;
    float RoleValue(std::int32_t role) const;
    std::int32_t RoleIndex(std::int32_t role) const;
    void SetIfDifferent(std::int32_t role, float value);
    /** Emits the slot of the note starting at (row, step). */
    void EmitSlotOf(std::int32_t row, std::int32_t step);


    std::int32_t mSlots;
    RoleTable mRoles {};
    std::array<std::int32_t, 2> mCurrentNote {-1, -1};
    bool mPitchReset = true;
};

} // namespace Corvell::JuceCorvellLib
