/*
 * Gathers the strings that the pedal board shares with its XML node and with the log: attribute
 * names, the marks that tell its two groups of children apart, and load messages. The attribute
 * names must match the GUI files letter for letter, so changing one cuts off the nodes that use
 * it.
 */
#pragma once

#include <string_view>

/** The names the effect pedal board exchanges with the GUI XML, and its load messages. */
namespace Corvell::JuceCorvellLib::EffectPedalsNames
{

inline constexpr std::string_view kNbSlots = "nb-slots";
inline constexpr std::string_view kSlotWidth = "slot-width";
inline constexpr std::string_view kCableInImgPath = "cable-in-img-path";
// Holds a prefix, not a whole file name, as do the next two: "cables/out" with k = 2 gives
// "cables/out2.png".
inline constexpr std::string_view kCableOutImgPath = "cable-out-img-path";
inline constexpr std::string_view kCableDirectOutImgPath = "cable-direct-out-img-path";
inline constexpr std::string_view kCableLinkImgPath = "cable-link-img-path";
inline constexpr std::string_view kCableNoStompImgPath = "cable-nostomp-img-path";
inline constexpr std::string_view kCableNoStompDirectImgPath = "cable-nostomp-direct-img-path";

/** Children whose names hold these are the pedals and the effects. */
inline constexpr std::string_view kPedalMark = "Pedal";
inline constexpr std::string_view kEffectMark = "Effect";

// The messages end in a space, so a name appended to one needs no separator.
inline constexpr std::string_view kNoPedals = "The list of pedals is empty ";
inline constexpr std::string_view kNoInImage = "There is no background image for the IN cable ";
inline constexpr std::string_view kNoLinkImage = "There is no background image for the link cable ";
inline constexpr std::string_view kNoOutImage = "There is no background image for the out cable ";
inline constexpr std::string_view kNoDirectOutImage = "There is no background image for the direct out cable ";
inline constexpr std::string_view kNoNoStompImage = "There is no background image for the no stomp cable ";
inline constexpr std::string_view kNoNoStompDirectImage = "There is no background image for the no stomp direct cable ";

} // namespace Corvell::JuceCorvellLib::EffectPedalsNames
