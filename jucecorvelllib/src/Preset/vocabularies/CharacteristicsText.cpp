#include "jucecorvelllib/src/Preset/vocabularies/CharacteristicsText.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

namespace
{
/** Calls onPart for every non-empty part of text between separators. */
template <typename OnPart>
void ForEachNonEmptyPart(std::string_view text, char separator, OnPart&& onPart)
{
    std::size_t start = 0;
    while (start <= text.size())
    {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start)
            onPart(text.substr(start, end - start));
        start = end + 1;
    }
}
} // namespace

std::string PackCharacteristics(const CharacteristicsMap& characteristics)
{
    std::string text;
    for (const auto& [category, values] : characteristics)
    {
        text += category;
        text += CharacteristicsTextSeparators::kValues;
        for (std::size_t i = 0; i < values.size(); ++i)
        {
            if (i > 0)
                text += CharacteristicsTextSeparators::kValue;
            text += values[i];
        }
        text += CharacteristicsTextSeparators::kCategory;
    }
    return text;
}

CharacteristicsMap UnpackCharacteristics(std::string_view text)
{
    CharacteristicsMap characteristics;
    ForEachNonEmptyPart(text, CharacteristicsTextSeparators::kCategory, [&](std::string_view piece) {
        // Empty parts are skipped here too: "Styles,,Dark" still gives Styles its values.
        std::string_view category;
        std::string_view valuesText;
        int partCount = 0;
        ForEachNonEmptyPart(piece, CharacteristicsTextSeparators::kValues, [&](std::string_view part) {
            if (partCount == 0)
                category = part;
            else if (partCount == 1)
                valuesText = part;
            ++partCount;
        });
        if (partCount == 0)
            return;
        std::vector<std::string> values;
        ForEachNonEmptyPart(valuesText, CharacteristicsTextSeparators::kValue,
                            [&](std::string_view value) { values.emplace_back(value); });
        characteristics.insert_or_assign(std::string{category}, std::move(values));
    });
    return characteristics;
}

} // namespace Corvell::JuceCorvellLib
