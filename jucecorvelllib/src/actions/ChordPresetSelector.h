#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <array>
#include <cstdint>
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
    This is the selector's creation and state only: it binds and checks its roles and starts
    from the root alone; following the chord choice and the notes is still to come.
    Message thread only. */
class ChordPresetSelector : public DeclarativeUI::ISmartComponentListener,
                            public DeclarativeUI::IViewControlledWithParamList
{
public:
    static constexpr std::size_t kNoteCount = 25;
    /** "ChordSelected", "PresetLoading", then "ChordNote1" to "ChordNote25". */
    static const std::vector<std::string>& RoleNames();

    /** Reads the roles, "one-octave-only" (default false) and "max-voices-limit" (default 25,
        at most 25); every failure is a CException. */
    static std::unique_ptr<ChordPresetSelector> Create(const XmlNode& node, const std::string& title,
                                                       DeclarativeUI::SShared& shared);

    ChordPresetSelector(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                        const std::vector<std::int32_t>& paramIds, const std::vector<std::string>& roles,
                        std::uint8_t maxVoices, bool oneOctaveOnly);

    void UpdateViewFromModel(std::int32_t paramId) override;

    /** The custom chord back to the root alone. */
    void ResetNotes();

    std::uint8_t GetMaxVoices() const noexcept { return mMaxVoices; }
    bool IsOneOctaveOnly() const noexcept { return mOneOctaveOnly; }
    const std::array<float, kNoteCount>& GetNoteValues() const noexcept { return mNoteValues; }
    std::uint32_t GetActiveNotes() const noexcept { return mActiveNotes; }

private:
    std::uint8_t mMaxVoices = kNoteCount;
    bool mOneOctaveOnly = false;
    /** The remembered custom chord; entry 0 is the root. */
    std::array<float, kNoteCount> mNoteValues {};
    std::uint32_t mActiveNotes = 0;
};

} // namespace Corvell::JuceCorvellLib
