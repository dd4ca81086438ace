#pragma once

/** The eight filter lists of one browser controller, in the order the controller configures
    them, with the settings of each dimension.
    @code
    lists.Init(owner, variationsActive);
    for (SmartFilledController* list : lists.All())
        list->RemoveAllListeners();
    @endcode
*/

#include "jucecorvelllib/src/PresetBrowser/FilterCharacteristicsController.h"
#include "jucecorvelllib/src/PresetBrowser/FilterDesignersController.h"
#include "jucecorvelllib/src/PresetBrowser/FilterSubtypesController.h"
#include "jucecorvelllib/src/PresetBrowser/FilterTypesController.h"
#include "jucecorvelllib/src/PresetBrowser/FilterVariationsController.h"
#include "jucecorvelllib/src/PresetBrowser/PacksController.h"

#include <array>
#include <optional>

namespace Corvell::JuceCorvellLib
{

struct PresetBrowserFilterLists
{
    PresetBrowserFilterLists()
    {
        variations.useDisplayName = true;
        subtypes.acceptEmptyNames = false;
    }

    /** Hands every list its settings with `owner`; runs once. */
    void Init(FilterListOwner& owner, bool variationsActive)
    {
        if (initialised)
            return;
        initialised = true;
        banks.Init({ "Packs", "pack", "Banks", "p", "", "", 0, false, false }, &owner);
        types.Init({ "Types_V2", "type_v2", "Types", "t", "", "", 0, true, false }, &owner);
        subtypes.Init({ "Subtypes_V2", "subtype_v2", "Subtypes", "st", "", "", 0, true, false }, &owner);
        variations.Init({ "Variations", "instrument_variation_key_id", "Instruments", "v", "", "", 0, true, false },
                        &owner);
        variations.active = variationsActive;
        artists.Init({ "Artists", "artist", "Artists", "a", "", "", 0, true, false }, &owner);
        characteristics.Init({ "Characteristics", "", "Styles", "c", "", "", 0, true, true }, &owner);
        designers.Init({ "Sound_Designers", "sound_designer", "Sound Designers", "sd", "", "", 0, false, false },
                       &owner);
        soundBanks.Init({ "Packs", "pack", "Banks", "p", "", "", 0, false, false }, &owner);
    }

    std::array<SmartFilledController*, 8> All()
    {
        return { &banks, &types, &subtypes, &variations, &artists, &characteristics, &designers, &soundBanks };
    }
    /** The lists "clear all filters" empties, in the order it empties them (the sound banks
        only on request, after these). */
    std::array<SmartFilledController*, 7> InClearOrder()
    {
        return { &banks, &types, &subtypes, &characteristics, &variations, &artists, &designers };
    }
    /** Every list in the order their panels are shown their enabled state again. */
    std::array<SmartFilledController*, 8> InEnabledRefreshOrder()
    {
        return { &characteristics, &types, &subtypes, &variations, &designers, &banks, &artists, &soundBanks };
    }

    /** What the clauses depend on besides the lists' selections. */
    struct ClauseInputs
    {
        std::string searchText;
        std::int32_t viewMode = 0;
        std::string tagName;
        std::optional<std::int64_t> variationKey;
        PresetQuery::InstrumentsClause instruments;
        BoundSql visibility;
    };

    /** The clause set of the inputs and the selections; `reduced` leaves out the lists' clauses. */
    PresetQuery::FilterClauses BuildClauses(const ClauseInputs& inputs, bool reduced);
    /** Refills every list's entry names under the general conditions of `reduced`. */
    void RefreshNames(const PresetQuery::FilterClauses& reduced);
    /** Marks each list's entries that find presets under the other lists' selections. */
    void RefreshMatching(const PresetQuery::FilterClauses& full, const BoundSql& lastWhere,
                         const std::string& searchText, std::int32_t productInstrumentKey, FilterListOwner& owner);

    PacksController banks;
    FilterTypesController types;
    FilterSubtypesController subtypes;
    FilterVariationsController variations;
    SmartFilledController artists;
    FilterCharacteristicsController characteristics;
    FilterDesignersController designers;
    PacksController soundBanks;
    bool initialised = false;
};

} // namespace Corvell::JuceCorvellLib
