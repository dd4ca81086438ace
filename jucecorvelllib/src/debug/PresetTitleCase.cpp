/*
 * Raises the first letters of a text's words and tests whether a text already has them. Both
 * directions split with SplitAtSpaces and ask MustStartWithCapital, so the change and the check
 * agree on which words are exempt.
 */
#include "jucecorvelllib/src/debug/PresetTitleCase.h"

#include <algorithm>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace
{

bool MustStartWithCapital(const std::string& word)
{
    if (word.empty() || (word[0] >= '0' && word[0] <= '9'))
        return false;
    return std::find(std::begin(kTitleCaseExceptionWords), std::end(kTitleCaseExceptionWords), word)
           == std::end(kTitleCaseExceptionWords);
}

// Only "a" to "z" change, as the C library's mapping does in the "C" locale.
void UpperCase(char& c)
{
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
}
} // namespace

bool IsTitleCasePresetText(const std::string& text)
{
    for (const std::string& word : SplitAtSpaces(text))
        if (MustStartWithCapital(word) && !(word[0] >= 'A' && word[0] <= 'Z'))
            return false;
    return true;
}

bool TitleCasePresetText(std::string& text)
{
    std::vector<std::string> words = SplitAtSpaces(text);
    for (std::string& word : words)
    {
        if (!MustStartWithCapital(word))
            continue;
        // "(warm" becomes "(Warm"; a lone "(" has no letter to raise.
        if (word[0] == '(')
        {
            if (word.size() > 1)
                UpperCase(word[1]);
        }
        else
            UpperCase(word[0]);
    }
    std::string joined;
    for (std::size_t i = 0; i < words.size(); ++i)
    {
        if (i > 0)
            joined += ' ';
        joined += words[i];
    }
    text = std::move(joined);
    return IsTitleCasePresetText(text);
}

std::vector<std::string> SplitAtSpaces(const std::string& text)
{
    // Starting with one empty word keeps words.back() valid from the first character on. "a  b"
    // gives "a", "" and "b", so joining with single blanks restores the spacing exactly.
    std::vector<std::string> words(1);
    for (const char c : text)
    {
        if (c == ' ')
            words.emplace_back();
        else
            words.back() += c;
    }
    return words;
}

} // namespace Corvell::JuceCorvellLib
