/*
 * Keeps a chord parameter and a row of note switches in agreement. Parameter changes arrive in
 * UpdateViewFromModel: a new chord is written to the switches by ApplyChord, while a switch moved
 * by hand turns the chord into the custom one and is recorded by SyncNote. mNoteValues remembers
 * the custom chord and mActiveNotes counts its voices, so the two must change together. Note 0 is
 * the root, which counts as a voice and is never switched here. While a preset loads, values are
 * recorded but no parameter is written.
 */
#include "jucecorvelllib/src/actions/ChordPresetSelector.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

namespace Corvell::JuceCorvellLib
{

namespace
{

constexpr int kMaxVoicesLimit = static_cast<int>(ChordPresetSelector::kNoteCount);
constexpr std::int32_t kChordRole = 0;
constexpr std::int32_t kLoadingRole = 1;

/** The switches written as a bit set prints them: the first character is the highest note. */
constexpr const char* kChordTexts[2 * ChordPresetSelector::kCustomChord] = {
    // Two octaves.
    "0000000000001000000000001", "0000010000001000010000001", "0000010100001000010100001",
    "0000010001001000010001001", "0010010001000010010001001", "0010010000100000010001001",
    "0010010100100010000101001", "0000010010001000010010001", "0100010010001100010010001",
    "0100010000100000010010001", "0100010100100100000110001",
    // One octave.
    "0000000000001000000000001", "0000000000000000010000001", "0000000000000000010100001",
    "0000000000000000010001001", "0000000000000010010001001", "0000000000100010010001001",
    "0000000100100010010001001", "0000000000000000010010001", "0000000000000100010010001",
    "0000000000100100010010001", "0000001000100100010010001",
};

// Exactly 0.5 counts as off.
constexpr bool IsOn(float value) noexcept
{
    return value > 0.5f;
}

} // namespace

// Holds the two-octave chords first and the one-octave ones after them, in the same order. A row's
// place is the chord's discrete index, so moving a row changes what a stored chord plays.
const std::array<ChordPresetSelector::ChordNotes, 2 * ChordPresetSelector::kCustomChord>&
ChordPresetSelector::ChordTable()
{
    static const auto table = [] {
        std::array<ChordNotes, 2 * kCustomChord> built;
        for (std::size_t k = 0; k < built.size(); ++k)
            built[k] = ChordNotes(kChordTexts[k]);
        return built;
    }();
    return table;
}

// The order is the role numbering: the first two names match kChordRole and kLoadingRole, and the
// notes follow. Names count from 1 and note indices from 0, so "ChordNote1" is the root at index
// 0.
const std::vector<std::string>& ChordPresetSelector::RoleNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> built {"ChordSelected", "PresetLoading"};
        for (std::size_t k = 1; k <= kNoteCount; ++k)
            built.push_back("ChordNote" + std::to_string(k));
        return built;
    }();
    return names;
}

std::unique_ptr<ChordPresetSelector> ChordPresetSelector::Create(const XmlNode& node, const std::string& title,
                                                                 DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(node, title, shared, "param");
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    const bool oneOctaveOnly =
        GetBoolAttributeOrDefault("one-octave-only", &node, style, false, shared.mNumericConstants);
    const int maxVoices = GetAttribute<int>("max-voices-limit", &node, style, kMaxVoicesLimit,
                                            shared.mNumericConstants, kMaxVoicesLimit);
    // The count is kept in 8 bits: a negative one would wrap to a cap that is never reached,
    // and with none at all every note, the root too, would be switched off.
    if (maxVoices < 1)
        CORVELL_THROW("attribute max-voices-limit too small: " + std::to_string(maxVoices) + " (min 1)");
    return std::make_unique<ChordPresetSelector>(title, shared.mParameterControllerGenerator, parameters.mIds,
                                                 parameters.mNames, static_cast<std::uint8_t>(maxVoices),
                                                 oneOctaveOnly);
}

ChordPresetSelector::ChordPresetSelector(const std::string& title,
                                         DeclarativeUI::IParameterControllerGenerator* generator,
                                         const std::vector<std::int32_t>& paramIds,
                                         const std::vector<std::string>& roles, std::uint8_t maxVoices,
                                         bool oneOctaveOnly)
    : DeclarativeUI::ISmartComponentListener(title),
      DeclarativeUI::IViewControlledWithParamList(generator, nullptr,
                                                  DeclarativeUI::ParamListDeclaration {RoleNames(), roles, paramIds}),
      mMaxVoices(maxVoices),
      mOneOctaveOnly(oneOctaveOnly)
{
    // The required parameters are checked before their ids are used below.
    for (std::int32_t role = 0; role < static_cast<std::int32_t>(RoleNames().size()); ++role)
        CheckRequiredParam(role);
    CheckDiscreteValueCount(mParamIds[kChordRole], kChordCount);
    // A note is found by its distance from the root's id.
    const std::int64_t root = mParamIds[kFirstNoteRole];
    for (std::size_t k = 1; k < kNoteCount; ++k)
    {
        const std::int32_t id = mParamIds[kFirstNoteRole + k];
        // Compared in 64 bits so that a root id near the top of the 32-bit range cannot overflow.
        // With a root id of 100, ChordNote2 must be 101 and ChordNote3 102; UpdateViewFromModel
        // relies on this to turn an id into an index.
        if (id != root + static_cast<std::int64_t>(k))
            CORVELL_THROW("ChordPresetSelector: ChordNote" + std::to_string(k + 1) + " has parameter id "
                          + std::to_string(id) + ", expected " + std::to_string(root + static_cast<std::int64_t>(k))
                          + ": the note parameters must follow each other");
    }
    ResetNotes();
}

// The custom chord is answered from the remembered switches and the built-in ones from the table.
// Unknown chords and indices have no notes.
bool ChordPresetSelector::IsInChord(std::int32_t chord, std::size_t index) const
{
    if (index >= kNoteCount)
        return false;
    if (chord == kCustomChord)
        return mNoteValues[index] != 0.0f;
    if (chord < 0 || chord > kCustomChord)
        return false;
    // One-octave rows start kCustomChord rows further on: chord 3 reads row 3, or row 3 +
    // kCustomChord.
    return ChordTable()[static_cast<std::size_t>(chord + (mOneOctaveOnly ? kCustomChord : 0))].test(index);
}

void ChordPresetSelector::UpdateViewFromModel(std::int32_t paramId)
{
    if (paramId == mParamIds[kLoadingRole] && GetParameterControllerAt(kLoadingRole).GetValue() < 0.5f
        && Chord().GetDiscreteIndex() == kCustomChord)
    {
        // The preset just loaded brought its own custom chord.
        ResetNotes();
        for (std::size_t k = 1; k < kNoteCount; ++k)
            SyncNote(k, false);
    }
    const bool loading = Chord().IsLoadingPreset();
    // A chord change during loading is not applied, as that would overwrite the note values the
    // preset brings.
    if (paramId == mParamIds[kChordRole] && !loading)
    {
        const std::int32_t chord = Chord().GetDiscreteIndex();
        // For the custom chord this reads mNoteValues, so going back to it restores the switches
        // it had.
        ApplyChord([this, chord](std::size_t index) { return IsInChord(chord, index); });
        return;
    }
    // The unsigned difference rejects ids on both sides with one comparison: with a root id of
    // 100, id 104 gives 4, while 99 wraps to 4294967295.
    const auto offset = static_cast<std::uint32_t>(paramId) - static_cast<std::uint32_t>(mParamIds[kFirstNoteRole]);
    if (offset >= kNoteCount)
        return;
    if (Chord().GetDiscreteIndex() == kCustomChord)
    {
        SyncNote(offset, loading);
        return;
    }
    // A hand edit over a built-in chord: the custom chord starts as the switches now stand.
    if (!loading)
        Chord().SetValue(1.0f, false);
    // The count restarts from the root alone before the other switches are read again; voices left
    // from an earlier custom chord would otherwise use up the cap.
    ResetNotes();
    for (std::size_t k = 1; k < kNoteCount; ++k)
        SyncNote(k, loading);
}

// Records one switch of the custom chord and keeps the voice count within mMaxVoices.
void ChordPresetSelector::SyncNote(std::size_t index, bool loading)
{
    if (index >= kNoteCount)
        return;
    const float value = Note(index).GetValue();
    const bool wasOn = IsOn(mNoteValues[index]);
    const bool isOn = IsOn(value);
    // A note already counted needs no new voice: a repeated report of it keeps it on.
    if (mActiveNotes < mMaxVoices || (wasOn && isOn))
    {
        mNoteValues[index] = value;
        if (isOn && !wasOn)
            ++mActiveNotes;
        else if (!isOn && wasOn && mActiveNotes > 0)
            --mActiveNotes;
        return;
    }
    // Reached with the cap full, by a note that is not simply staying on. With a cap of 4 and 4
    // active, a new note is turned back off and the count stays 4, while a note being switched off
    // brings it to 3.
    if (!loading)
        Note(index).SetValue(0.0f, false);
    mNoteValues[index] = 0.0f;
    if (wasOn && mActiveNotes > 0)
        --mActiveNotes;
}

// Goes upwards from the root, so the lowest notes of a chord win when it has more than the cap
// allows.
void ChordPresetSelector::ApplyChord(const std::function<bool(std::size_t)>& inChord)
{
    // The root counts as one voice: the notes above it stop one short of the cap.
    std::uint8_t count = 0;
    bool capped = false;
    for (std::size_t k = 1; k < kNoteCount; ++k)
    {
        bool on = false;
        if (!capped && inChord(k))
        {
            ++count;
            // With a cap of 4 the third note above the root is still on; the fourth reaches the
            // cap and stays off, leaving four voices with the root. A cap of 1 leaves the root
            // alone.
            capped = count == mMaxVoices;
            on = !capped;
        }
        // Notes outside the chord are written too, which clears what the former chord had switched
        // on.
        Note(k).SetValue(on ? 1.0f : 0.0f, false);
    }
}

// Resets the memory only, not the parameters. The count of 1 stands for the root set just before
// it.
void ChordPresetSelector::ResetNotes()
{
    mNoteValues.fill(0.0f);
    mNoteValues[0] = 1.0f;
    mActiveNotes = 1;
}

} // namespace Corvell::JuceCorvellLib
