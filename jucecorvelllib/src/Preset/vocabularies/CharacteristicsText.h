#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A preset's characteristics: category word -> its value words in order; categories in byte order. */
using CharacteristicsMap = std::map<std::string, std::vector<std::string>>;

/** The separators of the packed text form of a characteristics map. */
namespace CharacteristicsTextSeparators
{
inline constexpr char kCategory = ';';
inline constexpr char kValues = ',';
inline constexpr char kValue = '|';
} // namespace CharacteristicsTextSeparators

/** Packs a characteristics map into one text: for each category in byte order, the category,
    ",", its values joined with "|", then ";". A category without values gives "Genres,;".
    @code
    PackCharacteristics({{"Genres", {}}, {"Styles", {"Dark", "Warm"}}}) == "Genres,;Styles,Dark|Warm;"
    @endcode
    A value that itself holds ";", "," or "|" does not survive a pack and unpack.
*/
std::string PackCharacteristics(const CharacteristicsMap& characteristics);

/** Unpacks the text of PackCharacteristics. Empty pieces and empty values are skipped; a piece's
    category is its text up to the first "," (",Dark" is the empty category with the value Dark),
    parts of a piece after its second are ignored, and a category named twice keeps its later list. */
CharacteristicsMap UnpackCharacteristics(std::string_view text);

} // namespace Corvell::JuceCorvellLib
