#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A GUI action without a view that keeps 25 note switches (a root and the 24 semitones above
    it) in step with a chord choice. Its node binds the 27 roles by title:
    @code
    <chordpresetselector title="Chords" one-octave-only="0" max-voices-limit="6">
      <multiple_params param="ChordChoice" title="ChordSelected"/>
      <multiple_params param="PresetLoading" title="PresetLoading"/>
      <multiple_params param="Note1" title="ChordNote1"/> <!-- ... to ChordNote25 -->
    </chordpresetselector>
    @endcode
    Choosing one of the eleven built-in chords (values 0 to 10 of the chord parameter) writes its
    notes into the switches above the root; editing a switch by hand while a built-in chord is
    chosen selects the custom chord (value 11), which remembers the switches until the next
    edit or preset. At most "max-voices-limit" notes, the root included, are on at once.
    Message thread only. */
class ChordPresetSelector : public DeclarativeUI::ISmartComponentListener,
                            public DeclarativeUI::IViewControlledWithParamList
{
public:
    static constexpr std::size_t kNoteCount = 25;
    /** Built-in chords 0 to 10, then the custom one. */
    static constexpr std::int32_t kChordCount = 12;
    static constexpr std::int32_t kCustomChord = kChordCount - 1;
    /** Bit k: the note k semitones above the root. */
    using ChordNotes = std::bitset<kNoteCount>;
    /** Entries 0 to 10 span two octaves, 11 to 21 one octave, of the same chords. */
    static const std::array<ChordNotes, 2 * kCustomChord>& ChordTable();
    /** "ChordSelected", "PresetLoading", then "ChordNote1" to "ChordNote25". */
    static const std::vector<std::string>& RoleNames();

    /** Reads the roles, "one-octave-only" (default false) and "max-voices-limit" (default 25,
        1 to 25); every failure is a CException. */
    static std::unique_ptr<ChordPresetSelector> Create(const XmlNode& node, const std::string& title,
                                                       DeclarativeUI::SShared& shared);

    /** Binds the roles, then refuses a chord parameter of other than 12 values and note
        parameters whose ids do not follow each other in note order (CException). */
    ChordPresetSelector(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                        const std::vector<std::int32_t>& paramIds, const std::vector<std::string>& roles,
                        std::uint8_t maxVoices, bool oneOctaveOnly);

    /** A chord choice applies the chord (not while a preset loads); a note change follows the
        custom chord, or turns a built-in choice into the custom chord; the end of a preset load
        with the custom chord chosen takes the custom chord from the switches. */
    void UpdateViewFromModel(std::int32_t paramId) override;

    /** The custom chord back to the root alone. */
    void ResetNotes();
    /** Takes the switch `index` into the custom chord under the voice cap; a note over the cap
        is switched off again, except while loading. */
    void SyncNote(std::size_t index, bool loading);
    /** Writes the switches above the root: on for the notes of the chord, in rising order,
        while fewer than the cap are on. */
    void ApplyChord(const std::function<bool(std::size_t)>& inChord);
    /** Whether note `index` belongs to chord `chord` (11: the remembered custom chord). */
    bool IsInChord(std::int32_t chord, std::size_t index) const;

    std::uint8_t GetMaxVoices() const noexcept { return mMaxVoices; }
    bool IsOneOctaveOnly() const noexcept { return mOneOctaveOnly; }
    const std::array<float, kNoteCount>& GetNoteValues() const noexcept { return mNoteValues; }
    std::uint32_t GetActiveNotes() const noexcept { return mActiveNotes; }

private:
    DeclarativeUI::IParameterController& Chord() const { return GetParameterControllerAt(0); }
    DeclarativeUI::IParameterController& Note(std::size_t index) const
    {
        return GetParameterControllerAt(static_cast<std::int32_t>(kFirstNoteRole + index));
    }
    static constexpr std::size_t kFirstNoteRole = 2;

    std::uint8_t mMaxVoices = kNoteCount;
    bool mOneOctaveOnly = false;
    /** The remembered custom chord; entry 0 is the root. */
    std::array<float, kNoteCount> mNoteValues {};
    std::uint32_t mActiveNotes = 0;
};

} // namespace Corvell::JuceCorvellLib
