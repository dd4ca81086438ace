#pragma once

#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class ButtonControlled;

namespace DeclarativeUI
{
class SShared;
}

/** One mouse press of a picture keyboard, under the note where it started. */
struct KeyPressState
{
    /** The note sounding for this press. */
    std::int32_t mNote = 0;
    std::int32_t mLastX = -1;
    std::int32_t mLastY = -1;
};

/** A picture file or folder name split at "_". */
std::vector<std::string> SplitKeyName(const std::string& text);

/** A required attribute with the named constants put in; throws "Attribute (name) required
    not defined" when absent. */
std::string RequiredKeyboardText(const std::string& name, const XmlNode& element, DeclarativeUI::SShared& shared);

/** The "scale-keys-pos-x" text read as atof reads it; throws "Attribute (scale-keys-pos-x) is
    not a valid number" for "nan", "inf" or a number past float, which would place every key
    nowhere. */
float ParseKeyPositionScale(const std::string& text);
/** Writes velocity/127 to the key's parameter inside one gesture, logged as "<kind> key
    clicked"; nothing for a key without a controller. */
void WriteKeyVelocity(ButtonControlled& key, std::int32_t velocity, const std::string& kind);

/** Throws the count or first-note message when a picture folder does not hold exactly the
    configured notes (`count` of them, the lowest `lowest`). */
void CheckKeyFolderNotes(std::int32_t nbKeys, std::int32_t midiFirst, std::int32_t count, std::int32_t lowest);

/** Throws when the key's parameter is discrete: its upper half would read as off. */
void RefuseDiscreteKeyParameter(const ButtonControlled& key, const std::string& kind);

/** The stacking of split keys from both ends towards the middle, so that the top parts of
    white neighbours cover each other the same way on both sides. */
void StackSplitKeys(std::int32_t first, std::int32_t count,
                    const std::function<void(std::int32_t note, bool bottom)>& toFront);

} // namespace Corvell::JuceCorvellLib
