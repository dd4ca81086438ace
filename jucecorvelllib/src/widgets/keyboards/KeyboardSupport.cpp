/*
 * Holds the steps that keyboards share: reading names and attributes, checking a key's parameter
 * and the notes of a picture folder, writing a velocity and stacking split keys. The functions
 * keep no state between calls and work only on their arguments. Configuration that does not fit is
 * reported by throwing, while a key without a controller is passed over silently.
 */
#include "jucecorvelllib/src/widgets/keyboards/KeyboardSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonControlled.h"
#include "jucecorvelllib/src/widgets/keyboards/IKeyboard.h"
#include "jucecorvelllib/src/widgets/keyboards/KeyboardNames.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"

#include <cmath>
#include <cstdlib>

namespace Corvell::JuceCorvellLib
{

// The result has one token more than the text has underscores, and empty tokens are kept: "a__b"
// gives "a", "" and "b", and an empty text gives one empty token. A caller can thus rely on at
// least one entry.
std::vector<std::string> SplitKeyName(const std::string& text)
{
    std::vector<std::string> tokens;
    std::size_t start = 0;
    for (std::size_t at = text.find('_'); at != std::string::npos; at = text.find('_', start))
    {
        tokens.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    tokens.push_back(text.substr(start));
    return tokens;
}

std::string RequiredKeyboardText(const std::string& name, const XmlNode& element, DeclarativeUI::SShared& shared)
{
    // Presence is tested separately because the optional read below falls back to an empty string,
    // which would hide a missing attribute.
    if (FindAttributeNode(name, &element, nullptr) == nullptr)
        CORVELL_THROW("Attribute (" + name + ") required not defined");
    return shared.GetOptionalStringAttribute(name, &element, nullptr, "");
}

float ParseKeyPositionScale(const std::string& text)
{
    const auto scale = static_cast<float>(std::atof(text.c_str()));
    // Testing after the narrowing to float also catches numbers that are finite only as a double,
    // such as 1e39.
    if (!std::isfinite(scale))
        CORVELL_THROW("Attribute (" + KeyboardNames::kScaleKeysPosX + ") is not a valid number");
    return scale;
}

void WriteKeyVelocity(ButtonControlled& key, std::int32_t velocity, const std::string& kind)
{
    // Only the first bound parameter receives the velocity. A velocity of 64 is written as 64 /
    // 127, about 0.504.
    const auto& bound = key.GetBoundParameters();
    if (bound.empty() || bound.front().mController == nullptr)
        return;
    DeclarativeUI::IParameterController& controller = *bound.front().mController;
    const float value = static_cast<float>(velocity) * (1.0f / 127.0f);
    CLog::Log("gui_event", kLogNotice,
              kind + " key clicked, param:" + controller.GetName() + " velocity:" + std::to_string(value));
    DeclarativeUI::ParamGesture gesture(controller);
    controller.SetValue(value, true);
}

void CheckKeyFolderNotes(std::int32_t nbKeys, std::int32_t midiFirst, std::int32_t count, std::int32_t lowest)
{
    if (count != nbKeys)
        CORVELL_THROW("Nb keys in xml (" + std::to_string(nbKeys) + ") is different of nb resources files ("
                      + std::to_string(count) + ")");
    // With no files there is no lowest note to compare, so an empty folder passes when zero keys
    // are configured.
    if (count > 0 && lowest != midiFirst)
        CORVELL_THROW("Midi Note found in xml (" + std::to_string(midiFirst) + ") is not in the file ("
                      + std::to_string(lowest) + ")");
}

void RefuseDiscreteKeyParameter(const ButtonControlled& key, const std::string& kind)
{
    if (const auto& bound = key.GetBoundParameters(); !bound.empty() && bound.front().mController != nullptr
        && bound.front().mController->GetNbDiscreteValues() > 0)
        CORVELL_THROW("Do not use a discrete parameter for " + kind
                      + " keys - it makes the top part of the keys inactive due to a velocity < 0.5");
}

// Each pass works on one note from either end and raises the top parts of the inner neighbours
// before the bottoms of the outer notes. For first 60 and count 5, the first pass raises the tops
// of 61 and 63, then the bottoms of 60 and 64; the second raises the top of 62 twice, then the
// bottoms of 61 and 63. The white middle note 62 finally gets its bottom raised. The order of the
// calls is the result, so they cannot be regrouped.
void StackSplitKeys(std::int32_t first, std::int32_t count,
                    const std::function<void(std::int32_t note, bool bottom)>& toFront)
{
    // The last note is counted in 64 bits: first + count is one past it, and the last note may be
    // the largest int.
    const std::int64_t last = static_cast<std::int64_t>(first) + count - 1;
    const auto fromEnd = [last](std::int32_t i) { return static_cast<std::int32_t>(last - i); };
    for (std::int32_t i = 0; i < count / 2; ++i)
    {
        toFront(first + 1 + i, false);
        toFront(fromEnd(i + 1), false);
        toFront(first + i, true);
        toFront(fromEnd(i), true);
        // Where two white notes adjoin, such as 64 and 65, the inner top is raised once more,
        // because the outer bottom was moved in front of it just above.
        if (IsWhiteNote(first + i) && IsWhiteNote(first + i + 1))
            toFront(first + i + 1, false);
        if (IsWhiteNote(fromEnd(i)) && IsWhiteNote(fromEnd(i + 1)))
            toFront(fromEnd(i + 1), false);
    }
    if (IsWhiteNote(first + count / 2))
        toFront(first + count / 2, true);
}

} // namespace Corvell::JuceCorvellLib
