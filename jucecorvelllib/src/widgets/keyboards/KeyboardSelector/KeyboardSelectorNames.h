#pragma once

#include <array>
#include <string>

/** The names the range selector and the keyboard selector exchange with the GUI XML and the
    signal/slot layer. "selector-color" is the range selector's; the others the keyboard
    selector's. */
namespace Corvell::JuceCorvellLib::KeyboardSelectorNames
{

/** The parameter roles, by the index under which the keyboard selector keeps each one. */
extern const std::array<std::string, 6> kRoles;

extern const std::string kSelectorColor;
extern const std::string kNbKeys;
extern const std::string kFirstKey;
extern const std::string kBlackHReduc;
extern const std::string kWhiteInactive;
extern const std::string kWhiteActive;
extern const std::string kBlackInactive;
extern const std::string kBlackActive;
extern const std::string kCBorderColor;
extern const std::string kWhitePressedActive;
extern const std::string kWhitePressedInactive;
extern const std::string kBlackPressedActive;
extern const std::string kBlackPressedInactive;
extern const std::string kFadingColor;
extern const std::string kFadingBarColor;
extern const std::string kRootInactive;
extern const std::string kRootActive;
extern const std::string kBlackHeight;
extern const std::string kBlackWidth;
extern const std::string kFillBlackNotes;
extern const std::string kBlackActiveContour;
extern const std::string kIsRealKbd;
extern const std::string kDontDisplayIfAllRangeAvailable;
extern const std::string kSelectorMouseInteraction;
extern const std::string kConstantSpacedNotes;
extern const std::string kActiveZoneDragged;
extern const std::string kRootNoteDragged;
extern const std::string kSetActiveZone;
extern const std::string kSetActiveNote;
extern const std::string kSetBlackActiveColor;
extern const std::string kSetWhiteActiveColor;
extern const std::string kSetAllPressedColor;

} // namespace Corvell::JuceCorvellLib::KeyboardSelectorNames
