#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace Corvell::JuceCorvellLib::Utils
{

/** `text` as a toolkit string. Texts come from XML files and may hold bytes that are not UTF-8,
    which the toolkit's decoder would read past: such bytes become '?'. */
inline juce::String ToJuceString(const std::string& text)
{
    const int size = static_cast<int>(text.size());
    if (juce::CharPointer_UTF8::isValidString(text.data(), size))
        return juce::String::fromUTF8(text.data(), size);
    std::string cleaned = text;
    for (char& c : cleaned)
        if (static_cast<unsigned char>(c) >= 0x80)
            c = '?';
    return juce::String(cleaned);
}

} // namespace Corvell::JuceCorvellLib::Utils
