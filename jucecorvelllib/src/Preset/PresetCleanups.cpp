/*
 * Rewrites one preset record in place: strips macro and reserved state parameters, derives effect
 * selectors and the variation index from stored data, and translates old type, subtype and
 * characteristic words. Macro removal runs from RemoveMacrosParameters through
 * BuildMacroParameterNames, which spells out exact names, to RemoveParameters, which erases them
 * from the float and text maps. UpdateTypesFromLegacy reads the variation index that
 * ComputeInstrumentVariation stores, so a piano without one gets no subtype. The removers return
 * whether anything was erased.
 */
#include "jucecorvelllib/src/Preset/PresetCleanups.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/Preset/PresetLog.h"
#include "jucecorvelllib/src/Preset/PresetMappingValue.h"
#include "jucecorvelllib/src/Preset/PresetPartNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentVariations.h"
#include "jucecorvelllib/src/Preset/vocabularies/LegacyConversions.h"
#include "jucecorvelllib/src/Preset/vocabularies/ModelFxSelectorDefaults.h"
#include "jucecorvelllib/src/Preset/vocabularies/TypeVocabularies.h"

namespace Corvell::JuceCorvellLib
{

namespace
{

// The number is not padded: ("__Macro", 2, "_Name") gives "__Macro2_Name". Stored names must match
// this exactly.
std::string Numbered(std::string_view stem, std::uint32_t number, std::string_view tail = {})
{
    std::string name(stem);
    name += std::to_string(number);
    name += tail;
    return name;
}

bool Contains(const std::vector<std::string>& words, std::string_view word)
{
    return std::ranges::find(words, word) != words.end();
}

// Instruments whose brass and wind subtypes are acoustic, so the synth renames do not apply.
bool KeepsAcousticBrassSubtypes(std::uint32_t key) noexcept
{
    // Ten single keys plus the closed range 86 to 101: 84 and 86 match, 85 does not.
    constexpr std::uint32_t kKeys[] = {22, 26, 35, 53, 69, 71, 77, 78, 82, 84};
    return std::ranges::find(kKeys, key) != std::end(kKeys) || (key >= 86 && key <= 101);
}

struct TypeAndSubtype
{
    std::uint32_t mKey;
    std::string_view mType;
    std::string_view mSubtype;
};

// Effects of the first vocabulary had no subtype; their type and subtype follow from the instrument.
constexpr TypeAndSubtype kEffectTypesByKey[] = {
    {29, "EQ", "Classic EQ"},           {30, "EQ", "Classic EQ"},          {33, "EQ", "Classic EQ"},
    {24, "Filter", "Sequenced Filter"}, {31, "Filter", "Sequenced Filter"}, {32, "Filter", "Sequenced Filter"},
    {40, "Dynamics", "Compressor"},     {41, "Dynamics", "Compressor"},    {42, "Dynamics", "Compressor"},
    {43, "Reverb", "Room"},             {47, "Reverb", "Spring"},          {49, "Reverb", "Plate"},
    {44, "Delay", "Tape Delay"},        {45, "Delay", "Digital Delay"},    {46, "Delay", "Analog Delay"},
    {54, "Modulation", "Chorus"},       {61, "Modulation", "Chorus"},      {55, "Modulation", "Flanger"},
    {56, "Modulation", "Phaser"},
};

std::string ToLower(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsTypeOf(VocabularyTree tree, std::string_view word) noexcept
{
    return VocabularyTable::FindRow(tree, word) != nullptr;
}

} // namespace

// One macro yields 1 + 36 * (5 values + 1 point index + 32 * 2 coordinates) = 2521 float names and
// 37 text names. All four, with the 40 hardware and mapping entries, yield 10084 and 188.
MacroParameterNames BuildMacroParameterNames(std::string_view prefix, std::optional<std::uint32_t> macroIndex)
{
    MacroParameterNames names;
    if (macroIndex && *macroIndex >= kMacroCount)
        return names;

    // The index counts from 0 but the names count from 1: index 2 gives first = last = 3.
    const std::uint32_t first = macroIndex ? *macroIndex + 1 : 1;
    const std::uint32_t last = macroIndex ? *macroIndex + 1 : kMacroCount;
    const std::string p(prefix);
    for (std::uint32_t m = first; m <= last; ++m)
    {
        const std::string macro = p + Numbered("Macro", m);
        names.mFloatNames.push_back(p + Numbered("__Macro", m));
        names.mTextNames.push_back(p + Numbered("__Macro", m, "_Name"));
        for (std::uint32_t i = 1; i <= kMacroDestinationCount; ++i)
        {
            names.mTextNames.push_back(macro + Numbered("_Mapped", i));
            for (const char* suffix : {"_Amount", "_MinValue", "_MaxValue", "_BaseValue", "_TotalValue"})
                names.mFloatNames.push_back(macro + Numbered(suffix, i));
            const std::string envelope = macro + Numbered("_Env", i);
            names.mFloatNames.push_back(envelope + "_LastActivePointIndex");
            for (std::uint32_t j = 1; j <= kMacroEnvelopePointCount; ++j)
            {
                names.mFloatNames.push_back(envelope + Numbered("_PointX", j));
                names.mFloatNames.push_back(envelope + Numbered("_PointY", j));
            }
        }
    }
    // These entries are shared by the macros, so removing a single macro leaves them. They count
    // from 0 to 19.
    if (!macroIndex)
    {
        for (std::uint32_t k = 0; k < kHardwareControlCount; ++k)
        {
            names.mTextNames.push_back(p + Numbered(kHardwareMappingPrefix, k));
            names.mTextNames.push_back(p + Numbered(kMappingEntryPrefix, k));
        }
    }
    return names;
}

// --- PresetData ------------------------------------------------------------------------------

bool PresetData::RemoveParameters(const std::vector<std::string>& floatNames, const std::vector<std::string>& textNames)
{
    // The or-assignment does not short-circuit, so erasing goes on after the first hit. A name the
    // record lacks is no error.
    bool erased = false;
    for (const auto& name : floatNames)
        erased |= mParameters.erase(name) > 0;
    for (const auto& name : textNames)
        erased |= mStringParameters.erase(name) > 0;
    return erased;
}

bool PresetData::RemoveMacrosParameters(std::int32_t slot, std::optional<std::uint32_t> macroIndex)
{
    // Without this check a bad index would produce an empty name list and the same false as a slot
    // without macros, with nothing logged.
    if (macroIndex && *macroIndex >= kMacroCount)
    {
        PRESET_LOG(kLogError, "Cannot remove macro at index ", *macroIndex);
        return false;
    }
    // A negative slot is read as its unsigned bit pattern, which names no part of any instrument.
    const std::string prefix =
        slot == 0 ? std::string() : MakePartParameterName(static_cast<std::uint32_t>(slot), mId.mInstrumentKey).first;
    const auto names = BuildMacroParameterNames(prefix, macroIndex);
    return RemoveParameters(names.mFloatNames, names.mTextNames);
}

bool PresetData::RemoveMacroMappings()
{
    // Erases only the 4 * 36 = 144 unprefixed names such as "Macro1_Mapped1"; amounts, ranges,
    // envelopes and mappings under a part prefix stay.
    bool erased = false;
    for (std::uint32_t m = 1; m <= kMacroCount; ++m)
        for (std::uint32_t i = 1; i <= kMacroDestinationCount; ++i)
            erased |= mStringParameters.erase(Numbered("Macro", m) + Numbered("_Mapped", i)) > 0;
    return erased;
}

bool PresetData::ResetMacroNames(std::optional<std::uint32_t> macroIndex)
{
    // Indexing the map creates a missing entry; index 0 writes "Brightness" to "__Macro1_Name". An
    // index above 3 matches nothing and still returns true.
    for (std::uint32_t index = 0; index < kMacroCount; ++index)
        if (!macroIndex || *macroIndex == index)
            mStringParameters[Numbered("__Macro", index + 1, "_Name")] = std::string(kDefaultMacroNames[index]);
    return true;
}

bool PresetData::RemoveReservedStateParams()
{
    return std::erase_if(mStringParameters, [](const auto& entry) {
               return entry.first.find(kReservedStateMarker) != std::string::npos;
           }) > 0;
}

bool PresetData::SetFxSelectorsFromFirstChild()
{
    if (mChildren.empty() || mId.mInstrumentKey != kContainerKeySecondGeneration)
        return false;

    // Key 0 is what a default child record carries, so an empty first slot selects entry 0 for
    // both effects.
    const std::uint32_t childKey = mChildren.front().mInstrumentKey;
    const auto [first, second] = childKey == 0 ? std::pair<std::int32_t, std::int32_t>{0, 0}
                                               : GetModelFxSelectorDefaults(GetInstrumentBaseName(childKey));
    // The selector is stored as a position from 0 to 1: entry 3 becomes 3 / 12 = 0.25 and entry 12
    // becomes 1.
    mParameters[std::string(kFx1SelectorName)] = static_cast<float>(first) * kFxSelectorStep;
    mParameters[std::string(kFx2SelectorName)] = static_cast<float>(second) * kFxSelectorStep;
    return true;
}

bool PresetData::ComputeInstrumentVariation()
{
    // Reset first, so an instrument without variations ends at 0. One whose deciding parameter is
    // missing also does, but returns false before the mode is set.
    mId.mVariationIndex = 0;
    if (const auto* variations = FindInstrumentVariations(mId.mInstrumentKey))
    {
        const auto found = mParameters.find(std::string(variations->mParameterName));
        if (found == mParameters.end())
            return false;
        mId.mVariationIndex = ComputeVariationIndex(*variations, found->second);
    }
    // This instrument's variation chooses between one and two parts.
    if (mId.mInstrumentKey == 7)
        mId.mMode = mId.mVariationIndex != 0 ? eMode_Multi : eMode_Single;
    return true;
}

// --- PresetDataId ----------------------------------------------------------------------------

bool PresetDataId::FilterCharacteristics()
{
    // Types the vocabulary does not list keep their values untouched. A listed type loses its
    // unlisted values and stays even if its list ends up empty.
    const VocabularyTree tree = GetCharacteristicTree(mInstrumentKey);
    for (auto& [type, values] : mCharacteristics)
    {
        const auto* row = VocabularyTable::FindRow(tree, type);
        if (row == nullptr)
            continue;
        std::erase_if(values, [row](const std::string& value) { return !VocabularyTable::Contains(row->mValues, value); });
    }
    return true;
}

bool PresetDataId::FixTypeFromSubtype()
{
    // Takes the first row, in vocabulary order, that lists the subtype under a type other than the
    // current one. False means no change.
    for (const auto& row : GetTypeTree(mInstrumentKey))
    {
        if (row.mWord == mType || !VocabularyTable::Contains(row.mValues, mSubtype))
            continue;
        mType = std::string(row.mWord);
        return true;
    }
    return false;
}

// Works in a fixed order: fill a missing subtype from the instrument or the legacy words, rename
// the type, rename factory subtypes, then file the legacy words as characteristics. Later steps
// read what earlier ones wrote, so the order matters.
bool PresetDataId::UpdateTypesFromLegacy()
{
    if (mType.empty())
        mType = mLegacyType;

    const bool isEffect = IsEffectInstrument(mInstrumentKey);
    const VocabularyTree typeTree = GetTypeTree(mInstrumentKey);

    // A subtype already present is not replaced by a guess, and a preset named "Default" gets
    // none; both still reach the renames below.
    if (mSubtype.empty() && mName != "Default")
    {
        switch (mInstrumentKey)
        {
        case 16:
        case 28:
            mType = "Piano";
            // Index -1 skips the lookup and leaves the subtype empty, as do other variation names;
            // an index outside the name list throws.
            if (const auto* variations = FindInstrumentVariations(mInstrumentKey); variations && mVariationIndex != -1)
            {
                if (mVariationIndex < 0 || static_cast<std::size_t>(mVariationIndex) >= variations->mVariationNames.size())
                    throw std::out_of_range("variation index out of range");
                const std::string_view variation = variations->mVariationNames[static_cast<std::size_t>(mVariationIndex)];
                if (variation == "Piano Upright")
                    mSubtype = "Acoustic Upright";
                else if (variation == "Piano Grand")
                    mSubtype = "Acoustic Grand";
            }
            break;
        case 9:
        case 17:
            mType = "Electric Piano";
            mSubtype = "Classic EP";
            break;
        case 23:
            mType = "Electric Piano";
            mSubtype = "Clavinet";
            break;
        case 18:
        case 38:
            mType = "Organ";
            mSubtype = "Tonewheel Organ";
            break;
        case 11:
        case 14:
            mType = "Organ";
            mSubtype = "Combo Organ";
            break;
        default:
            if (isEffect)
            {
                const auto* row = std::ranges::find(kEffectTypesByKey, mInstrumentKey, &TypeAndSubtype::mKey);
                if (row != std::end(kEffectTypesByKey))
                {
                    mType = std::string(row->mType);
                    mSubtype = std::string(row->mSubtype);
                }
            }
            else if (!mLegacyCharacteristics.empty())
            {
                const auto subtypeFromTable = [this](std::string_view legacyType) {
                    if (const auto subtype = FindLegacySubtype(legacyType, mLegacyCharacteristics))
                        mSubtype = std::string(*subtype);
                };
                if (mLegacyType == "Bass" || mLegacyType == "Lead" || mLegacyType == "Pad" || mLegacyType == "Strings")
                    subtypeFromTable(mLegacyType);
                else if (mLegacyType == "SFX")
                {
                    mType = "Sound Effects";
                    subtypeFromTable(mLegacyType);
                }
                else if (mLegacyType == "Brass")
                {
                    mType = "Brass & Winds";
                    mSubtype = "Synth Brass";
                }
                else if (mLegacyType == "Keys")
                    mSubtype = Contains(mLegacyCharacteristics, "Funky") ? "Plucked Keys" : "Classic Synth Keys";
                else if (mLegacyType == "Organ")
                    mSubtype = "Synth Organ";
                else if (mLegacyType == "Sequence")
                {
                    // The name is tested before the words, so "Arp Noise" becomes "Arpeggio" even
                    // with the word "Noise". With neither hint the subtype stays empty.
                    if (ToLower(mName).find("arp") != std::string::npos)
                        mSubtype = "Arpeggio";
                    else if (Contains(mLegacyCharacteristics, "Noise"))
                        mSubtype = "Noise Sequence";
                }
            }
            break;
        }

        // A type no vocabulary knows becomes the subtype of the fallback type.
        if (mType != mLegacyType && !IsTypeOf(typeTree, mType) && !FindLegacyTypeRename(mType))
        {
            // The old type must be copied before it is overwritten. Types with a known rename do
            // not get here, because the next step translates them.
            mSubtype = mType;
            mType = mFallbackType;
        }
    }

    // Must come before the subtype rename, which is looked up under the renamed type.
    if (const auto renamed = FindLegacyTypeRename(mType))
        mType = std::string(*renamed);

    if (mIsFactory)
    {
        if (const auto renamed = FindLegacySubtypeRename(mType, mSubtype))
        {
            // For instruments outside the acoustic list, the table's word only decides between two
            // results: one containing "Brass" gives "Brass Synth", anything else "Winds Synth".
            if (mType == "Brass & Winds" && !KeepsAcousticBrassSubtypes(mInstrumentKey))
                mSubtype = renamed->find("Brass") != std::string_view::npos ? "Brass Synth" : "Winds Synth";
            else
                mSubtype = std::string(*renamed);
        }
        // Must precede the pad test and the filing below, since both read the converted words.
        // User presets keep theirs unconverted.
        mLegacyCharacteristics = ConvertLegacyCharacteristics(mLegacyCharacteristics);
        if (mSubtype == "Ambient Pad")
            mSubtype = Contains(mLegacyCharacteristics, "Soundtrack") ? "Atmosphere" : "Classic Synth Pad";
    }

    // Emptiness is tested once, before the loop, so the first added word does not stop it.
    // Existing characteristics are not merged with legacy words.
    if (mCharacteristics.empty())
        for (const auto& word : mLegacyCharacteristics)
            AddCharacteristicValue(word, std::string(FindCategoryOfValue(mInstrumentKey, word)), mCharacteristics);

    if (mIsFactory && !isEffect)
    {
        if (auto found = mCharacteristics.find("Characteristics"); found != mCharacteristics.end())
        {
            auto& values = found->second;
            if (auto it = std::ranges::find(values, "Vorizer Factory"); it != values.end())
                values.erase(it);
            if (auto it = std::ranges::find(values, "Long Release"); it != values.end())
                *it = "Long";
        }
    }
    return true;
}

} // namespace Corvell::JuceCorvellLib
