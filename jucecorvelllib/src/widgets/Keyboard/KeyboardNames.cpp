/*
 * Holds the strings shared by the keyboard code in one place. They are built during static
 * initialisation, so another source file's static initialisers can't rely on them being ready.
 */
#include "jucecorvelllib/src/widgets/Keyboard/KeyboardNames.h"

namespace Corvell::JuceCorvellLib::KeyboardNames
{

const std::string kWhitePressed = "white-pressed";
const std::string kWhiteReleased = "white-released";
const std::string kBlackPressed = "black-pressed";
const std::string kBlackReleased = "black-released";
const std::string kFirstMidiNote = "first-midi-note";
const std::string kFirstActiveMidiNote = "first-active-midi-note";
const std::string kNbKeys = "nb-keys";
const std::string kNbKeysHandled = "nb-keys-handled";
const std::string kWhiteMargin = "white-margin";
const std::string kStartNoteOffset = "start-note-offset";
const std::string kSetStartNoteOffset = "SetStartNoteOffset";

// These differ from the first four strings only in spelling, without hyphens, so the two sets are
// not interchangeable.
const std::string kWhitePressedImage = "WhitePressed";
const std::string kWhiteReleasedImage = "WhiteReleased";
const std::string kBlackPressedImage = "BlackPressed";
const std::string kBlackReleasedImage = "BlackReleased";

} // namespace Corvell::JuceCorvellLib::KeyboardNames
