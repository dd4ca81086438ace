#pragma once

#include <string>

/** The names the keyboards exchange with the GUI XML and the signal/slot layer. */
namespace Corvell::JuceCorvellLib::KeyboardNames
{

// The drawn keyboard; the key-image attributes and "white-margin" are shared with the
// product's keyboard.
extern const std::string kWhitePressed;
extern const std::string kWhiteReleased;
extern const std::string kBlackPressed;
extern const std::string kBlackReleased;
extern const std::string kFirstMidiNote;
extern const std::string kFirstActiveMidiNote;
extern const std::string kNbKeys;
extern const std::string kNbKeysHandled;
extern const std::string kWhiteMargin;
extern const std::string kStartNoteOffset;
extern const std::string kSetStartNoteOffset;

// The image keyboard.
extern const std::string kImgPath;
extern const std::string kMidiFirst;
extern const std::string kScaleKeysPosX;
extern const std::string kTransparency;
extern const std::string kAdjustSpacing;
extern const std::string kMinimalSpacing;
extern const std::string kDragMargin;
extern const std::string kOnly200pImages;
// The eight-position keyboard (with img-path, midi-first, nb-keys, scale-keys-pos-x, transparency).
extern const std::string kBlackKeyHeight;

// Names of the four key images in the drawn keyboard's named image list.
extern const std::string kWhitePressedImage;
extern const std::string kWhiteReleasedImage;
extern const std::string kBlackPressedImage;
extern const std::string kBlackReleasedImage;

} // namespace Corvell::JuceCorvellLib::KeyboardNames
