/*
 * Defines, once for the whole program, the strings by which the GUI XML and the signal/slot layer
 * are matched to the two selectors' code. Including the header matters: a const object at
 * namespace scope has internal linkage unless an extern declaration comes first, so without it
 * other units would fail to link. The strings are built during static initialisation, so a static
 * object in another unit must not read them in its constructor.
 */
#include "jucecorvelllib/src/widgets/keyboards/KeyboardSelector/KeyboardSelectorNames.h"

namespace Corvell::JuceCorvellLib::KeyboardSelectorNames
{

// The order must follow KeyboardSelector::Slot, since a slot's value is the index here: LowFading
// is 3, and kRoles[3] is "LowFading". A new role needs a matching enumerator before kSlotCount and
// a larger array size in both declarations.
const std::array<std::string, 6> kRoles {"FirstNote", "LastNote", "RootNote", "LowFading", "HighFading", "NotePressed"};

const std::string kSelectorColor = "selector-color";
const std::string kNbKeys = "nb-keys";
const std::string kFirstKey = "first-key";
const std::string kBlackHReduc = "black-h-reduc";
const std::string kWhiteInactive = "white-inactive";
const std::string kWhiteActive = "white-active";
const std::string kBlackInactive = "black-inactive";
const std::string kBlackActive = "black-active";
const std::string kCBorderColor = "c-border-color";
const std::string kWhitePressedActive = "white-pressed-active";
const std::string kWhitePressedInactive = "white-pressed-inactive";
const std::string kBlackPressedActive = "black-pressed-active";
const std::string kBlackPressedInactive = "black-pressed-inactive";
const std::string kFadingColor = "fading-color";
const std::string kFadingBarColor = "fading-bar-color";
const std::string kRootInactive = "root-inactive";
const std::string kRootActive = "root-active";
const std::string kBlackHeight = "black-height";
const std::string kBlackWidth = "black-width";
const std::string kFillBlackNotes = "fill-black-notes";
const std::string kBlackActiveContour = "black-active-contour";
const std::string kIsRealKbd = "is-real-kbd";
// Written in camel case, unlike the hyphenated attributes around it; XML names are case-sensitive,
// so layouts must use this exact spelling.
const std::string kDontDisplayIfAllRangeAvailable = "dontDisplayIfAllRangeAvailable";
const std::string kSelectorMouseInteraction = "selector-mouse-interaction";
const std::string kConstantSpacedNotes = "constant-spaced-notes";
const std::string kActiveZoneDragged = "ActiveZoneDragged";
const std::string kRootNoteDragged = "RootNoteDragged";
const std::string kSetActiveZone = "SetActiveZone";
const std::string kSetActiveNote = "SetActiveNote";
const std::string kSetBlackActiveColor = "SetBlackActiveColor";
const std::string kSetWhiteActiveColor = "SetWhiteActiveColor";
const std::string kSetAllPressedColor = "SetAllPressedColor";

} // namespace Corvell::JuceCorvellLib::KeyboardSelectorNames
