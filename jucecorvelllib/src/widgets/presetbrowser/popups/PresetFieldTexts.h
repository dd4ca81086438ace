#pragma once

// What the save popup and the preset info viewer read from their fields.

#include "basictools/constants/NameCharacters.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Corvell::JuceCorvellLib::PresetFieldTexts
{

/** `text` without the blanks around it. */
inline std::string Trimmed(const std::string& text)
{
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

/** The characters of a preset's texts: those of a file name and the few more a text may hold. */
inline std::string FileNameAndExtra()
{
    return std::string(FileNameCharacters) + std::string(ExtraTextCharacters);
}

/** The text of a field that may be missing, with what was typed into it last. */
inline std::string TextOf(TextBox* box)
{
    return box != nullptr ? box->CommitTypedText() : std::string();
}

} // namespace Corvell::JuceCorvellLib::PresetFieldTexts
