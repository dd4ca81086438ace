/*
 * Holds the single definition of each string the keyboards use as an XML attribute, slot or image
 * name, so that readers and writers share one spelling.
 */
#include "jucecorvelllib/src/widgets/keyboards/KeyboardNames.h"

namespace Corvell::JuceCorvellLib::KeyboardNames
{

// These are namespace-scope string objects that may be built at start-up, so static initialisers
// in other source files must not read them.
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

const std::string kImgPath = "img-path";
const std::string kMidiFirst = "midi-first";
const std::string kScaleKeysPosX = "scale-keys-pos-x";
const std::string kTransparency = "transparency";
const std::string kAdjustSpacing = "adjust-spacing";
const std::string kMinimalSpacing = "minimal-spacing";
const std::string kDragMargin = "drag-margin";
const std::string kOnly200pImages = "only-200p-images";
const std::string kBlackKeyHeight = "black-key-height";

// Image names, not attributes: "WhitePressed" and the attribute "white-pressed" are different
// strings and cannot stand in for each other.
const std::string kWhitePressedImage = "WhitePressed";
const std::string kWhiteReleasedImage = "WhiteReleased";
const std::string kBlackPressedImage = "BlackPressed";
const std::string kBlackReleasedImage = "BlackReleased";

} // namespace Corvell::JuceCorvellLib::KeyboardNames
