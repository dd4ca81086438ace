#pragma once

/** Reads the mapping configuration files into the records of MappingConfig.h.

    The main file is "<resources>/mapping.pref.xml"; container products also read one file per
    instrument ("<resources>/<instrument display name>/resources/mapping.pref.xml") for its
    default macros. LoadMappingConfig does the whole load and never throws: a file that does
    not parse, a missing required attribute or a bad number is logged and answers false.
    @code
    MappingConfigSetup setup { resourcesFolder, productKey, macroCount, &controllerNames };
    if (!LoadMappingConfig(setup, familyDefs, defaultMacros, instrumentData))
        return false;   // initialize fails
    @endcode

    The element readers below raise Corvell::CException (and the number readers' standard
    exceptions); they are public for the tests. The files are product resources, but they
    are still bounded: repetition counts, loop ranges, slot ids and the total number of
    records read are capped, so a damaged file cannot make the reader loop or allocate
    without end.
*/

#include "wrapperlib/src/Macros/MappingConfig.h"

#include <rapidxml/rapidxml.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

/** Most repetitions of one "block". */
inline constexpr unsigned long kMaxMappingBlockRepeat = 256;
/** Highest "id" of a "slot" page. */
inline constexpr unsigned long kMaxMappingSlotId = 63;
/** Most iterations of one "for". */
inline constexpr long kMaxMappingLoopLength = 1024;
/** Most records (families, elements visited, block repetitions, loop passes, definitions, conditions, list
    entries) one load may produce. */
inline constexpr std::size_t kMaxMappingRecords = 200000;

/** What the load needs to know of the product and the controller. */
struct MappingConfigSetup
{
    std::string resourcesFolder;
    int productInstrumentKey = 82;
    /** The macros of the main slot: one generated family "Macro<n>_Mapped" each. */
    std::size_t macroCount = 0;
    /** The controllers of the controller-definition file; layouts must name one of them. */
    const std::vector<std::string>* controllerNames = nullptr;
};

/** Products whose main instrument is a container read the per-instrument files instead of
    generating macro families. */
bool IsMappingContainerProduct(int productInstrumentKey) noexcept;

std::string GetMappingConfigPath(const std::string& resourcesFolder);
/** The per-instrument file of `instrumentKey`; empty for a key without a display name. */
std::string GetInstrumentMappingConfigPath(const std::string& resourcesFolder, int instrumentKey);

/** Reads the main file (and, for a container product, the per-instrument files) into the
    three tables. True on success and when the main file does not exist; false after a
    failure, with what was read so far left in place. */
bool LoadMappingConfig(const MappingConfigSetup& setup, std::vector<MappingFamilyDef>& familyDefs,
                       DefaultMacroTable& defaultMacros, InstrumentDataTable& instrumentData);

class MappingConfigReader
{
public:
    using Element = rapidxml::xml_node<char>;

    MappingConfigReader(std::vector<MappingFamilyDef>& familyDefs, DefaultMacroTable& defaultMacros,
                        InstrumentDataTable& instrumentData, int productInstrumentKey);

    /** The families, blocks and default macros among the children of `element`. */
    bool LoadMappedParams(const Element* element, const std::string& prefix, int blockIndex);
    /** The "dest" definitions of `element` into `params` and its lists into `data` (each list
        replaced); true when at least one "dest" was read. */
    bool LoadDefaultParams(const Element* element, std::vector<MappedParamDef>& params, ParamMappingInstrumentData& data);
    /** Copies the range attributes present on `element`; steps are appended. */
    void ReadRangeAttributes(const Element* element, MappingRange& range);
    /** The condition of `element`, with IDX2 and IDX replaced by `idx2` and `idx` (-1: not in
        a loop); false when the element declares none. */
    bool ReadMappingCondition(const Element* element, MappingCondition& condition, int idx, int idx2);
    bool ReadSlotMappings(const Element* param, MappingFamilyDef& family);
    bool ReadInstrumentMappings(const Element* param, std::vector<MappingPage>& pages);
    /** Replaces the default macros of `instrumentKey` with the "macro" children of `element`
        (none when null). */
    bool ReadDefaultMappingMacros(const Element* element, InstrumentDataTable& data, int instrumentKey);
    /** The instrument named by the element's "name" (table or display name); 0 when unknown. */
    static int GetInstrumentKeyOfElement(const Element* element);

private:
    void CountRecords(std::size_t count);
    void ReadDisplayLoop(const Element* loop, ParamMappingInstrumentData& data);

    std::vector<MappingFamilyDef>& mFamilyDefs;
    DefaultMacroTable& mDefaultMacros;
    InstrumentDataTable& mInstrumentData;
    int mProductInstrumentKey;
    std::size_t mRecords = 0;
};

} // namespace Corvell::WrapperLib
