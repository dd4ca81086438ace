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
        // The category is everything before the first ",", even when that is nothing: ",x"
        // names the empty category.
        const std::size_t comma = piece.find(CharacteristicsTextSeparators::kValues);
        const std::string_view category = piece.substr(0, comma);
        std::string_view valuesText;
        if (comma != std::string_view::npos)
        {
            valuesText = piece.substr(comma + 1);
            valuesText = valuesText.substr(0, valuesText.find(CharacteristicsTextSeparators::kValues));
        }
        std::vector<std::string> values;
        ForEachNonEmptyPart(valuesText, CharacteristicsTextSeparators::kValue,
                            [&](std::string_view value) { values.emplace_back(value); });
        characteristics.insert_or_assign(std::string{category}, std::move(values));
    });
    return characteristics;
}

} // namespace Corvell::JuceCorvellLib
