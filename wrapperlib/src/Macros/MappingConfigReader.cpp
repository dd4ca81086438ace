/*
 * Reads the mapping XML files into three tables: the parameter families, the default macros per
 * instrument key, and the links and labels per instrument key. LoadMappingConfig drives it: a
 * container product first reads macros from the instruments' own files, then the main file
 * follows, other products get generic macro families, and layout names are checked last. The
 * element readers share one record count that bounds the whole load, and they end in
 * LoadDefaultParams, which reads the targets of a page or macro. Failures travel as exceptions or
 * as false, and LoadMappingConfig turns both into a log line and false.
 */
#include "wrapperlib/src/Macros/MappingConfigReader.h"

#include "basictools/log/CLog.h"
#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/utils.h"
#include "basictools/xml_tools/XMLReader.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ProcessorDescriptors.h"
#include "wrapperlib/src/Macros/MappingConfigNumbers.h"
#include "wrapperlib/src/Macros/MappingConfigWords.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string_view>

namespace Corvell::WrapperLib
{
namespace
{

using Element = MappingConfigReader::Element;
namespace words = MappingConfigWords;

const xml_tools::Attribute* Find(const Element* element, std::string_view name) noexcept
{
    return xml_tools::FindAttribute(element, name);
}

// The attribute must exist: the pointer is used without a test, so callers check the result of
// Find first or go through OptionalText. The text is copied by its stored size and needs no
// terminating zero.
std::string ValueOf(const xml_tools::Attribute* attribute)
{
    return std::string(attribute->value(), attribute->value_size());
}

/** The attribute's text, or empty when absent. */
std::string OptionalText(const Element* element, std::string_view name)
{
    const auto* attribute = Find(element, name);
    return attribute != nullptr ? ValueOf(attribute) : std::string();
}

// An absent attribute leaves `value` as it was, so the initial value of the record survives. Text
// that is no number throws out of ParseMappingFloat.
void ReadFloatIfPresent(const Element* element, std::string_view name, float& value)
{
    if (const auto* attribute = Find(element, name))
        value = ParseMappingFloat(ValueOf(attribute));
}

// rapidxml also keeps text and other nodes among the children, so the walks below filter with this
// before they read a tag or an attribute.
bool IsElement(const Element* node) noexcept
{
    return node->type() == rapidxml::node_element;
}

std::string_view TagOf(const Element* node) noexcept
{
    return { node->name(), node->name_size() };
}

/** The element children of `element` named `tag`, in document order. */
template <typename Callback>
void ForEachChild(const Element* element, std::string_view tag, Callback&& callback)
{
    for (Element* child : XMLChildRange(element, tag))
        if (IsElement(child))
            callback(child);
}

bool HasChild(const Element* element, std::string_view tag)
{
    bool found = false;
    ForEachChild(element, tag, [&](const Element*) { found = true; });
    return found;
}

/** The full name of a "block" or "param": prefix and name joined by "_" when both are set. */
std::string FullName(const std::string& prefix, const std::string& name)
{
    if (prefix.empty())
        return name;
    if (name.empty())
        return prefix;
    return prefix + "_" + name;
}

// An index of -1 means "not set" and is not put into the text. With idx 3 and idx2 4,
// "Lfo_IDX_IDX2" first becomes "Lfo_IDX_4" and then "Lfo_3_4".
std::string ReplacePlaceholders(std::string text, int idx, int idx2)
{
    // IDX2 first: replacing IDX first would leave "2" behind in every IDX2.
    if (idx2 != -1)
        ReplaceAll(text, "IDX2", std::to_string(idx2));
    if (idx != -1)
        ReplaceAll(text, "IDX", std::to_string(idx));
    return text;
}

/** The bounds of a "for"; the loop is empty when `from` is above `to`. */
struct LoopRange
{
    int from = 0;
    int to = -1;
};

// Both attributes must be present, which callers check with HasLoopRange. The bounds are
// inclusive: 1 to 4 has a difference of 3 and runs four passes, so the test with >= allows at most
// kMaxMappingLoopLength passes.
LoopRange ReadLoopRange(const Element* loop)
{
    LoopRange range { ParseMappingInt(ValueOf(Find(loop, words::kFrom))), ParseMappingInt(ValueOf(Find(loop, words::kTo))) };
    if (range.from <= range.to && static_cast<long>(range.to) - static_cast<long>(range.from) >= kMaxMappingLoopLength)
        CORVELL_THROW("[XML] Mapping : For Node range too long (" + std::to_string(range.from) + " to "
                      + std::to_string(range.to) + ")");
    return range;
}

bool HasLoopRange(const Element* loop) noexcept
{
    return Find(loop, words::kFrom) != nullptr && Find(loop, words::kTo) != nullptr;
}

// Two words stand for special slots; other text must begin with a number, or ParseMappingInt
// throws.
int ReadDestSlot(const Element* param)
{
    const std::string text = xml_tools::GetRequiredAttribute(param, words::kDestSlot);
    if (text == words::kCurrent)
        return kDestSlotCurrent;
    if (text == words::kAny)
        return kDestSlotAny;
    return ParseMappingInt(text);
}

// Gives the name for log messages. A negative key is raised to 0 before the cast, which would
// otherwise turn it into a huge unsigned number.
std::string InstrumentTableName(int key)
{
    return std::string(JuceCorvellLib::GetInstrumentBaseName(static_cast<std::uint32_t>(std::max(key, 0))));
}

/** Parses a whole file into `document`; false when it cannot be parsed or has no "rootnode". */
const Element* ParseConfigFile(const std::string& path, std::unique_ptr<xml_tools::XmlDocument>& document)
{
    try
    {
        // A false result and an exception both become null, so callers have a single failure to
        // test.
        if (!xml_tools::LoadXmlDocument(path, document))
            return nullptr;
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
    // The node belongs to the document, so `document` must outlive every use of the returned
    // pointer. A missing root element gives null as well.
    return document->mDocument.first_node(words::kRootNode.data(), words::kRootNode.size());
}

bool CanOpen(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return file.is_open();
}

/** Every layout must name a controller of the controller-definition file. */
void CheckLayoutControllers(const std::vector<MappingFamilyDef>& familyDefs, const DefaultMacroTable& defaultMacros,
                            const std::vector<std::string>& controllerNames)
{
    // The set keeps each name once however many targets use it. As it is sorted, the error reports
    // the first missing name in sort order, not in file order.
    std::set<std::string> used;
    const auto collect = [&used](const std::vector<MappedParamDef>& defs) {
        for (const MappedParamDef& def : defs)
            for (const MappingLayout& layout : def.layouts)
                used.insert(layout.name);
    };
    for (const auto& macros : defaultMacros)
        for (const DefaultMappingMacro& macro : macros)
            collect(macro.params);
    for (const MappingFamilyDef& family : familyDefs)
        for (const MappingPage& page : family.pages)
            collect(page);
    for (const std::string& name : used)
        if (std::find(controllerNames.begin(), controllerNames.end(), name) == controllerNames.end())
            CORVELL_THROW("Midi Controller name " + name + " used in mapping.pref.xml not existing in controllers.pref.xml");
}

} // namespace

//==============================================================================
// Paths

bool IsMappingContainerProduct(int productInstrumentKey) noexcept
{
    // In LoadMappingConfig these products read the default macros of the instruments' own files
    // and get no generic macro families.
    return productInstrumentKey == 1 || productInstrumentKey == 50 || productInstrumentKey == 60;
}

std::string GetMappingConfigPath(const std::string& resourcesFolder)
{
    return resourcesFolder + "/" + std::string(words::kFileName);
}

std::string GetInstrumentMappingConfigPath(const std::string& resourcesFolder, int instrumentKey)
{
    // Key 0 and keys past the tables have no file of their own. The empty result, here and for an
    // instrument without a folder name, tells the caller to skip the key.
    if (instrumentKey <= 0 || static_cast<std::size_t>(instrumentKey) >= kMappingInstrumentCount)
        return {};
    const std::string name = JuceCorvellLib::GetInstrumentFolderName(static_cast<std::uint32_t>(instrumentKey));
    if (name.empty())
        return {};
    return resourcesFolder + "/" + name + "/resources/" + std::string(words::kFileName);
}

//==============================================================================
// The whole load

bool LoadMappingConfig(const MappingConfigSetup& setup, std::vector<MappingFamilyDef>& familyDefs,
                       DefaultMacroTable& defaultMacros, InstrumentDataTable& instrumentData)
{
    const std::string mainPath = GetMappingConfigPath(setup.resourcesFolder);
    // The main file is optional: without it the load succeeds at once, before the instruments' own
    // files are looked at, and the tables stay as the caller passed them.
    if (!CanOpen(mainPath))
    {
        CLog::Log("parameters", kLogInfo, " No param mapping file : ", mainPath);
        return true;
    }

    try
    {
        // One reader serves all files of the load, so its record count limits them together. It
        // writes to the caller's tables as it goes, so a failed load leaves behind what was read
        // before the error.
        MappingConfigReader reader(familyDefs, defaultMacros, instrumentData, setup.productInstrumentKey);
        const bool container = IsMappingContainerProduct(setup.productInstrumentKey);
        if (container)
        {
            // These files must be read before the main one: ReadDefaultMappingMacros clears the
            // list of its key, so macros that the main file gives for the same key replace those
            // read here.
            for (int key = 0; key < static_cast<int>(kMappingInstrumentCount); ++key)
            {
                const std::string path = GetInstrumentMappingConfigPath(setup.resourcesFolder, key);
                if (path.empty() || !CanOpen(path))
                    continue;
                std::unique_ptr<xml_tools::XmlDocument> document;
                const Element* root = ParseConfigFile(path, document);
                if (root == nullptr)
                    CORVELL_THROW("Error on opening mapping XML file : " + path);
                // A file without this element gives null, which ReadDefaultMappingMacros takes as
                // an empty list. Only the first such element is used.
                const Element* macros = root->first_node(words::kDefaultMappingMacro.data(), words::kDefaultMappingMacro.size());
                reader.ReadDefaultMappingMacros(macros, instrumentData, key);
            }
        }

        std::unique_ptr<xml_tools::XmlDocument> document;
        const Element* root = ParseConfigFile(mainPath, document);
        if (root == nullptr)
            CORVELL_THROW("Error on opening mapping XML file : " + mainPath);
        // The top level has no name prefix and counts as block 0. A false result becomes an
        // exception, so it ends in the same handler as the errors thrown deeper down.
        if (!reader.LoadMappedParams(root, {}, 0))
            CORVELL_THROW("Load mapped parameter failed on file : " + mainPath);

        if (!container)
        {
            // Each macro gets a family with one empty page, appended behind those of the file. A
            // macroCount of 2 gives Macro1_Mapped with block index 0 and Macro2_Mapped with block
            // index 1: names count from 1, indexes from 0.
            for (std::size_t u = 0; u < setup.macroCount; ++u)
            {
                MappingFamilyDef family;
                family.name = "Macro" + std::to_string(u + 1) + "_Mapped";
                family.kind = kMappingTypeOnePage;
                family.pages.resize(1);
                family.defaultMapping = false;
                family.blockIndex = static_cast<int>(u);
                family.destSlot = kDestSlotAny;
                familyDefs.push_back(std::move(family));
            }
        }

        // A null list of controllers counts as an empty one, so a single layout in the tables is
        // then enough to fail the load. The check comes last because it needs the families and
        // macros of all files.
        static const std::vector<std::string> noControllers;
        CheckLayoutControllers(familyDefs, defaultMacros, setup.controllerNames != nullptr ? *setup.controllerNames : noControllers);
        return true;
    }
    catch (const std::exception& error)
    {
        CLog::Log("parameters", kLogError, "[XML] Error on parse mapping file ", mainPath, " : ", error.what());
    }
    catch (...)
    {
        CLog::Log("parameters", kLogError, "[XML] Error on parse mapping file ", mainPath);
    }
    return false;
}

//==============================================================================
// The element readers

MappingConfigReader::MappingConfigReader(std::vector<MappingFamilyDef>& familyDefs, DefaultMacroTable& defaultMacros,
                                         InstrumentDataTable& instrumentData, int productInstrumentKey)
    : mFamilyDefs(familyDefs), mDefaultMacros(defaultMacros), mInstrumentData(instrumentData),
      mProductInstrumentKey(productInstrumentKey)
{
}

// Reaching kMaxMappingRecords is allowed, one more throws. The sum is not reset between elements
// or files. Code that adds a new kind of record or repetition must call this too, or the limit no
// longer bounds the load.
void MappingConfigReader::CountRecords(std::size_t count)
{
    mRecords += count;
    if (mRecords > kMaxMappingRecords)
        CORVELL_THROW("[XML] Mapping : more than " + std::to_string(kMaxMappingRecords) + " records");
}

// Calls itself for nested blocks, passing on the name built so far and the index of the innermost
// repetition. A block "Osc" repeated twice around a one-page param "Tune" gives the families
// Osc1_Tune with block index 0 and Osc2_Tune with block index 1. False stops the whole walk, and
// the families stored up to then stay in the list.
bool MappingConfigReader::LoadMappedParams(const Element* element, const std::string& prefix, int blockIndex)
{
    for (Element* child : XMLChildRange(element, {}))
    {
        if (!IsElement(child))
            continue;
        CountRecords(1);
        // The name is asked for before the tag is looked at, so the attribute is required even on
        // an element that none of the branches below handles. If it is empty, FullName falls back
        // on the prefix alone.
        const std::string fullName = FullName(prefix, xml_tools::GetRequiredAttribute(child, words::kName));
        const std::string_view tag = TagOf(child);

        if (tag == words::kBlock)
        {
            // The count is tested before the loop starts, so an oversized one is refused without a
            // single pass. A count of 0 skips the content of the block.
            const unsigned long count = ParseMappingUnsigned(xml_tools::GetRequiredAttribute(child, words::kNbBlock));
            if (count > kMaxMappingBlockRepeat)
                CORVELL_THROW("[XML] Mapping : block " + fullName + " repeated " + std::to_string(count) + " times (max "
                              + std::to_string(kMaxMappingBlockRepeat) + ")");
            for (unsigned long i = 0; i < count; ++i)
            {
                // A repetition counts even when it holds nothing: nested empty blocks would
                // otherwise multiply their counts into millions of passes without a record.
                CountRecords(1);
                // A block that is not repeated keeps its plain name; from two repetitions on, each
                // name gets a number that starts at 1.
                const std::string suffix = count <= 1 ? std::string() : std::to_string(i + 1);
                if (!LoadMappedParams(child, fullName + suffix, static_cast<int>(i)))
                    return false;
            }
        }
        else if (tag == words::kParam)
        {
            const bool hasInstrument = HasChild(child, words::kInstrument);
            const bool hasSlot = HasChild(child, words::kSlot);
            const bool hasDest = HasChild(child, words::kDest);
            // The kind of child decides the kind of family, so the three flags must add up to 1. A
            // param with both instruments and slots, or with none of the three, ends the load.
            if (int(hasInstrument) + int(hasSlot) + int(hasDest) != 1)
            {
                CLog::Log("parameters", kLogError,
                          "mapping file: 'param' node must have either 'instrument' or 'slot' or 'default_param_name' as children");
                return false;
            }
            MappingFamilyDef family;
            family.name = fullName;
            if (const auto* attribute = Find(child, words::kDefaultMapping))
                family.defaultMapping = xml_tools::ParseBool(ValueOf(attribute), TagOf(child), words::kDefaultMapping);
            // Read before the kind is looked at, so the attribute is required for a one-page
            // family too, although that branch overwrites the value with kDestSlotCurrent.
            family.destSlot = ReadDestSlot(child);
            // The prefix attributes are numbered from 0, one for each entry of slotPrefixes. An
            // absent one leaves its entry empty.
            for (std::size_t s = 0; s < family.slotPrefixes.size(); ++s)
                family.slotPrefixes[s] = OptionalText(child, std::string(words::kPrefixSlot) + std::to_string(s));

            bool ok = true;
            if (hasInstrument)
            {
                family.kind = kMappingTypePerInstrument;
                // The pages of this family stand for instruments, so it is tied to no block and
                // the repetition index is dropped. The same holds for slots below.
                family.blockIndex = -1;
                ok = ReadInstrumentMappings(child, family.pages);
            }
            else if (hasSlot)
            {
                family.kind = kMappingTypePerSlot;
                family.blockIndex = -1;
                ok = ReadSlotMappings(child, family);
            }
            else
            {
                family.kind = kMappingTypeOnePage;
                family.blockIndex = blockIndex;
                family.destSlot = kDestSlotCurrent;
                family.pages.resize(1);
                // Key 0 is refused for instrument elements, so entry 0 takes the links and labels
                // of pages that belong to no instrument. Each such page replaces what the one
                // before left there.
                ok = LoadDefaultParams(child, family.pages[0], mInstrumentData[0]);
            }
            // Stored before the result is tested, so a family whose pages failed is also in the
            // list when the load ends with false.
            mFamilyDefs.push_back(std::move(family));
            if (!ok)
                return false;
        }
        else if (tag == words::kDefaultMappingMacro)
        {
            // At this level the macros belong to the product's own key, and the links and labels
            // of their targets go to the real table, not to a scratch one as in
            // ReadInstrumentMappings. Errors arrive as exceptions, so the result is not looked at.
            ReadDefaultMappingMacros(child, mInstrumentData, mProductInstrumentKey);
        }
    }
    return true;
}

// Works in two passes: the first finds the highest id, the second fills the pages. Slots 0 and 2
// give three pages, and page 1 stays empty. When two elements have the same id, the later one
// replaces the earlier, since LoadDefaultParams clears its list first.
bool MappingConfigReader::ReadSlotMappings(const Element* param, MappingFamilyDef& family)
{
    unsigned long highest = 0;
    bool any = false;
    ForEachChild(param, words::kSlot, [&](const Element* slot) {
        const unsigned long id = ParseMappingUnsigned(xml_tools::GetRequiredAttribute(slot, words::kId));
        // The vector is sized by the highest id, so without this limit a single large id would
        // reserve memory for pages that nobody fills.
        if (id > kMaxMappingSlotId)
            CORVELL_THROW("[XML] Mapping : slot id " + std::to_string(id) + " too big (max "
                          + std::to_string(kMaxMappingSlotId) + ")");
        highest = std::max(highest, id);
        any = true;
    });
    family.pages.resize(any ? highest + 1 : 0);

    bool ok = true;
    ForEachChild(param, words::kSlot, [&](const Element* slot) {
        // ForEachChild has no way to stop, so after a failure the remaining slots are passed over
        // and `ok` keeps its false.
        if (!ok)
            return;
        const unsigned long id = ParseMappingUnsigned(xml_tools::GetRequiredAttribute(slot, words::kId));
        ok = LoadDefaultParams(slot, family.pages[id], mInstrumentData[0]);
    });
    return ok;
}

bool MappingConfigReader::ReadInstrumentMappings(const Element* param, std::vector<MappingPage>& pages)
{
    // The page index is the instrument key, so a page exists for each key from 0 to 101, and the
    // pages of instruments that the param does not list stay empty.
    pages.resize(kMappingInstrumentCount);
    for (Element* instrument : XMLChildRange(param, words::kInstrument))
    {
        if (!IsElement(instrument))
            continue;
        const int key = GetInstrumentKeyOfElement(instrument);
        if (key == 0)
            return false;
        // False means here that the element lists no target; malformed content throws instead.
        if (!LoadDefaultParams(instrument, pages[static_cast<std::size_t>(key)], mInstrumentData[static_cast<std::size_t>(key)]))
        {
            // Key 60 lists no targets of its own: the rest of its family is left unread.
            if (key == 60)
                return true;
            CLog::Log("parameters", kLogError, "[XML] Mapping : instrument ", InstrumentTableName(key), " not found.");
            return false;
        }
        if (const Element* macros = instrument->first_node(words::kDefaultMappingMacro.data(), words::kDefaultMappingMacro.size()))
        {
            // The macros' own lists go to a scratch table, so the instrument keeps what its
            // element gave.
            auto scratch = std::make_unique<InstrumentDataTable>();
            // Macros given under an instrument element replace those read earlier for that key,
            // such as the ones from the instrument's own file.
            if (!ReadDefaultMappingMacros(macros, *scratch, key))
            {
                CLog::Log("parameters", kLogError, "[XML] Macro Mapping : instrument ", InstrumentTableName(key), " invalid.");
                return false;
            }
        }
    }
    return true;
}

// Returns 0 for an unknown name, which the caller takes as a failure. The base name is tried
// first, the display name only when that gives no usable key. A key past 101 counts as unknown,
// since it would index beyond the tables.
int MappingConfigReader::GetInstrumentKeyOfElement(const Element* element)
{
    const std::string name = xml_tools::GetRequiredAttribute(element, words::kName);
    std::uint32_t key = JuceCorvellLib::GetInstrumentKeyFromBaseName(name);
    if (key == 0 || key >= kMappingInstrumentCount)
        key = GetInstrumentKeyFromDisplayName(name);
    if (key == 0 || key >= kMappingInstrumentCount)
    {
        CLog::Log("parameters", kLogError, "[XML] Mapping : bad instrument name found : ", name);
        return 0;
    }
    return static_cast<int>(key);
}

// Replaces the macro list of the key rather than adding to it; a null element is valid and leaves
// the list empty. `data` tells where the links and labels of the targets go: the real table or a
// scratch one. A key outside the tables throws before anything is indexed.
bool MappingConfigReader::ReadDefaultMappingMacros(const Element* element, InstrumentDataTable& data, int instrumentKey)
{
    if (instrumentKey < 0 || static_cast<std::size_t>(instrumentKey) >= kMappingInstrumentCount)
        throw std::out_of_range("default macros of instrument key " + std::to_string(instrumentKey));
    auto& macros = mDefaultMacros[static_cast<std::size_t>(instrumentKey)];
    macros.clear();
    if (element == nullptr)
        return true;
    for (Element* macroElement : XMLChildRange(element, words::kMacro))
    {
        if (!IsElement(macroElement))
            continue;
        CountRecords(1);
        DefaultMappingMacro macro;
        macro.name = OptionalText(macroElement, words::kName);
        macro.displayParamName = OptionalText(macroElement, words::kDisplayParamName);
        // The macro is stored first and its targets are then filled in place through back(). This
        // holds because LoadDefaultParams does not touch the macro table, so the vector cannot
        // grow meanwhile.
        macros.push_back(std::move(macro));
        // The result is not used: a macro without targets is kept with an empty list.
        LoadDefaultParams(macroElement, macros.back().params, data[static_cast<std::size_t>(instrumentKey)]);
    }
    return true;
}

// Reads the targets of one page or macro into `params`, and the links, names, displays and bipolar
// names of the same element into `data`. Both are emptied on the way, so a second call with the
// same `data` replaces what the first left there. Returns false only when there is no target;
// malformed content throws.
bool MappingConfigReader::LoadDefaultParams(const Element* element, std::vector<MappedParamDef>& params,
                                            ParamMappingInstrumentData& data)
{
    params.clear();
    ForEachChild(element, words::kDest, [&](const Element* dest) {
        CountRecords(1);
        MappedParamDef def;
        def.name = xml_tools::GetRequiredAttribute(dest, words::kName);
        if (const auto* selectable = Find(dest, words::kSelectable))
            def.selectable = xml_tools::ParseBool(ValueOf(selectable), TagOf(dest), words::kSelectable);
        def.displayName = OptionalText(dest, words::kDisplayName);
        def.displayParamName = OptionalText(dest, words::kDisplayParamName);
        ReadRangeAttributes(dest, def.range);

        // The element's own condition reads its range from the element itself.
        MappingCondition own;
        // A target can carry one condition in its own attributes. It stands first in the list,
        // before those of the child elements, and the two -1 say that no loop index applies.
        if (ReadMappingCondition(dest, own, -1, -1))
            def.conditions.push_back(std::move(own));

        for (Element* child : XMLChildRange(dest, {}))
        {
            if (!IsElement(child))
                continue;
            const std::string_view tag = TagOf(child);
            if (tag == words::kCondition)
            {
                CountRecords(1);
                MappingCondition condition;
                // The condition starts from the range of its target, so a limit that it does not
                // give itself stays that of the target. For this, def.range must be filled before
                // the children are read.
                condition.range = def.range;
                if (ReadMappingCondition(child, condition, -1, -1))
                    def.conditions.push_back(std::move(condition));
            }
            else if (tag == words::kFor)
            {
                // A loop without bounds ends the load here, whereas ReadDisplayLoop only logs it:
                // this one yields conditions, the other one labels.
                if (!HasLoopRange(child))
                    CORVELL_THROW("[XML] Mapping : For Node bad formed (from and to are mandatory)");
                const LoopRange range = ReadLoopRange(child);
                const auto* idx2Attribute = Find(child, words::kIdx2);
                for (long i = range.from; i <= range.to; ++i)
                {
                    // A pass counts even when it yields nothing: an empty loop repeated by its
                    // blocks would otherwise run a million passes without a record.
                    CountRecords(1);
                    int idx2 = -1;
                    if (idx2Attribute != nullptr)
                    {
                        // The second index is computed from the first on each pass, with IDX as
                        // the only variable: at i = 3, "IDX+1" gives 4. The cast below cuts off a
                        // fraction, so 2.5 becomes 2.
                        const std::map<std::string, double, std::less<>> variables { { "IDX", static_cast<double>(i) } };
                        const double value = ArithmeticExpression::EvaluateOrThrow(ValueOf(idx2Attribute), variables);
                        // An index that does not fit stays "unset" rather than overflowing.
                        idx2 = std::isfinite(value) && std::fabs(value) < 1.0e9 ? static_cast<int>(value) : -1;
                    }
                    ForEachChild(child, words::kCondition, [&](const Element* conditionElement) {
                        CountRecords(1);
                        MappingCondition condition;
                        condition.range = def.range;
                        if (ReadMappingCondition(conditionElement, condition, static_cast<int>(i), idx2))
                            def.conditions.push_back(std::move(condition));
                    });
                }
            }
        }
        // Only the names are stored here. Whether the controllers exist is checked by
        // CheckLayoutControllers once all files are read.
        ForEachChild(dest, words::kLayout, [&](const Element* layout) {
            CountRecords(1);
            def.layouts.push_back({ xml_tools::GetRequiredAttribute(layout, words::kName),
                                    xml_tools::GetRequiredAttribute(layout, words::kParam) });
        });
        params.push_back(std::move(def));
    });

    bool continuousSeen = false;
    // Goes through the targets in file order: discrete ones must come before the first continuous
    // one. A target with no steps and an empty name is neither, so it does not affect the order.
    for (const MappedParamDef& def : params)
    {
        if (IsDiscreteMappedParam(def) && continuousSeen)
            CORVELL_THROW("[Mapping] Cannot define a discrete parameter after a continuous parameter on mapping");
        continuousSeen = continuousSeen || IsContinuousMappedParam(def);
    }

    data.links.clear();
    ForEachChild(element, words::kLink, [&](const Element* link) {
        const auto* name = Find(link, words::kName);
        const auto* linkedParam = Find(link, words::kLinkedParam);
        const auto* linkedValue = Find(link, words::kLinkedValue);
        // An incomplete link is skipped without a message and is not counted. A complete one whose
        // value is no number still throws.
        if (name == nullptr || linkedParam == nullptr || linkedValue == nullptr)
            return;
        CountRecords(1);
        ParamLink entry;
        entry.name = ValueOf(name);
        entry.linkedParam = ValueOf(linkedParam);
        entry.linkedValue = ParseMappingFloat(ValueOf(linkedValue));
        ReadFloatIfPresent(link, words::kLinkedIfValue, entry.linkedIfValue);
        const auto* linkedParam2 = Find(link, words::kLinkedParam2);
        const auto* linkedValue2 = Find(link, words::kLinkedValue2);
        // The second pair counts only as a whole: if one of the two attributes is missing, the
        // other is ignored and the entry keeps its initial values.
        if (linkedParam2 != nullptr && linkedValue2 != nullptr)
        {
            entry.linkedParam2 = ValueOf(linkedParam2);
            entry.linkedValue2 = ParseMappingFloat(ValueOf(linkedValue2));
            ReadFloatIfPresent(link, words::kLinkedIfValue2, entry.linkedIfValue2);
        }
        data.links.push_back(std::move(entry));
    });

    data.names.clear();
    ForEachChild(element, words::kNames, [&](const Element* names) {
        const auto* name = Find(names, words::kName);
        const auto* displayParamName = Find(names, words::kDisplayParamName);
        if (name == nullptr || displayParamName == nullptr)
            return;
        CountRecords(1);
        data.names.push_back({ ValueOf(name), ValueOf(displayParamName) });
    });

    data.displays.clear();
    ForEachChild(element, words::kDisplay, [&](const Element* display) {
        const auto* param = Find(display, words::kParam);
        const auto* displayName = Find(display, words::kDisplayName);
        if (param == nullptr || displayName == nullptr)
            return;
        CountRecords(1);
        // The final 0 stays when the value attribute is absent, so a display with a condition
        // parameter but no value is stored with 0.
        MappingDisplayEntry entry { ValueOf(param), ValueOf(displayName), OptionalText(display, words::kCondParam), 0 };
        if (const auto* condValue = Find(display, words::kCondDiscreteValue))
            entry.condDiscreteValue = ParseMappingInt(ValueOf(condValue));
        data.displays.push_back(std::move(entry));
    });
    data.bipolarParams.clear();
    // The order in the list is fixed by these steps: plain displays first, then those of the
    // loops, then the labels derived from conditions and targets below.
    ForEachChild(element, words::kFor, [&](const Element* loop) { ReadDisplayLoop(loop, data); });
    for (const MappedParamDef& def : params)
    {
        // Labels written on conditions and targets are repeated in `data` with an empty condition
        // parameter and the value -1. Each needs both a parameter and a display name, so a
        // condition without a display name adds nothing.
        for (const MappingCondition& condition : def.conditions)
        {
            if (!condition.param.empty() && !condition.displayName.empty())
                data.displays.push_back({ condition.param, condition.displayName, {}, -1 });
            if (!condition.elseParam.empty() && !condition.elseDisplayName.empty())
                data.displays.push_back({ condition.elseParam, condition.elseDisplayName, {}, -1 });
        }
        if (!def.name.empty() && !def.displayName.empty())
        {
            data.displays.push_back({ def.name, def.displayName, {}, -1 });
            // Reached only when the target also has a display name; a displayParamName alone adds
            // no entry.
            if (!def.displayParamName.empty())
                data.names.push_back({ def.name, def.displayParamName });
        }
    }
    // The entries derived above are not counted one by one; one record per target stands for them.
    CountRecords(params.size());

    ForEachChild(element, words::kBipolar, [&](const Element* bipolar) {
        if (const auto* name = Find(bipolar, words::kName))
        {
            CountRecords(1);
            data.bipolarParams.push_back(ValueOf(name));
        }
    });
    // The loops' bipolar names follow the plain ones: ReadDisplayLoop kept them aside.
    ForEachChild(element, words::kFor, [&](const Element* loop) {
        // Passed over silently, since ReadDisplayLoop has already logged the same loop above.
        if (!HasLoopRange(loop))
            return;
        const LoopRange range = ReadLoopRange(loop);
        for (long i = range.from; i <= range.to; ++i)
        {
            CountRecords(1);
            ForEachChild(loop, words::kBipolar, [&](const Element* bipolar) {
                if (const auto* name = Find(bipolar, words::kName))
                {
                    CountRecords(1);
                    // This second walk over the loops is the one that expands their bipolar names:
                    // with bounds 1 to 3, the name "PanIDX" adds Pan1, Pan2 and Pan3.
                    data.bipolarParams.push_back(ReplacePlaceholders(ValueOf(name), static_cast<int>(i), -1));
                }
            });
        }
    });
    // What an empty list means is up to the caller: it fails a slot or an instrument, ends the
    // family quietly at key 60, and is accepted for a macro.
    return !params.empty();
}

// Adds one entry per pass and display element. With bounds 1 to 2, the param "VolIDX" gives Vol1
// and Vol2 under the same display name, because placeholders are replaced in the two parameter
// names but not in the label.
void MappingConfigReader::ReadDisplayLoop(const Element* loop, ParamMappingInstrumentData& data)
{
    if (!HasLoopRange(loop))
    {
        // Left out, not fatal: the lists are labels, and the rest of the file still applies.
        CLog::Log("parameters", kLogError, "[XML] Mapping : For Node bad formed (from and to are mandatory)");
        return;
    }
    const LoopRange range = ReadLoopRange(loop);
    for (long i = range.from; i <= range.to; ++i)
    {
        CountRecords(1);
        ForEachChild(loop, words::kDisplay, [&](const Element* display) {
            const auto* param = Find(display, words::kParam);
            const auto* displayName = Find(display, words::kDisplayName);
            const auto* condParam = Find(display, words::kCondParam);
            const auto* condValue = Find(display, words::kCondDiscreteValue);
            // Inside a loop all four attributes are needed, whereas a display outside a loop may
            // leave out the two of its condition.
            if (param == nullptr || displayName == nullptr || condParam == nullptr || condValue == nullptr)
                return;
            CountRecords(1);
            const int index = static_cast<int>(i);
            data.displays.push_back({ ReplacePlaceholders(ValueOf(param), index, -1), ValueOf(displayName),
                                      ReplacePlaceholders(ValueOf(condParam), index, -1), ParseMappingInt(ValueOf(condValue)) });
        });
    }
}

// The values stay text; nothing is parsed as a number here. An absent attribute leaves its field
// alone, which lets a condition keep the limits copied from its target.
void MappingConfigReader::ReadRangeAttributes(const Element* element, MappingRange& range)
{
    const std::pair<std::string_view, std::string MappingRange::*> fields[] = {
        { words::kMin, &MappingRange::min },          { words::kMax, &MappingRange::max },
        { words::kEnvYMin, &MappingRange::envYMin },  { words::kEnvYMid, &MappingRange::envYMid },
        { words::kEnvXMid, &MappingRange::envXMid },  { words::kEnvYMax, &MappingRange::envYMax },
    };
    for (const auto& [name, field] : fields)
        if (const auto* attribute = Find(element, name))
            range.*field = ValueOf(attribute);

    // Steps are numbered from 1 and reading stops at the first gap: with steps 1, 2 and 4 present,
    // only the first two are taken.
    for (std::size_t k = 1;; ++k)
    {
        const auto* step = Find(element, std::string(words::kEnvStep) + std::to_string(k));
        if (step == nullptr)
            break;
        range.envSteps.push_back(ValueOf(step));
        // One step too many is enough to know: the rest need not be read.
        if (range.envSteps.size() > kMaxMappingEnvelopeSteps)
            break;
    }
    // A list of 31 steps passes; the entry that makes it 32 ends the loop above and throws here.
    if (range.envSteps.size() > kMaxMappingEnvelopeSteps)
        CORVELL_THROW("Does not support more than 31 steps (e.g 32 points) on envelopes - you must modify both "
                      "gui-macro.xml and macro-internal-params.xml");
}

// Returns false when the element holds no usable condition. The record may then be half filled, so
// callers drop it. The indexes come from the surrounding loop and are -1 outside one, where
// placeholders stay as written.
bool MappingConfigReader::ReadMappingCondition(const Element* element, MappingCondition& condition, int idx, int idx2)
{
    const auto* ifAttribute = Find(element, words::kIf);
    const auto* paramAttribute = Find(element, words::kParam);
    if (ifAttribute == nullptr || paramAttribute == nullptr)
        return false;
    condition.ifParam = ReplacePlaceholders(ValueOf(ifAttribute), idx, idx2);
    condition.param = ReplacePlaceholders(ValueOf(paramAttribute), idx, idx2);

    // Only the first test present counts.
    const std::pair<std::string_view, float MappingCondition::*> mainTests[] = {
        { words::kDiscreteValue, &MappingCondition::discreteValue },
        { words::kNotDiscreteValue, &MappingCondition::notDiscreteValue },
        { words::kValue, &MappingCondition::value },
        { words::kGreaterThan, &MappingCondition::greaterThan },
        { words::kLessThan, &MappingCondition::lessThan },
    };
    bool hasTest = false;
    // The order of the table is the priority: an element with both a value and a less-than
    // attribute keeps only the value test, and the other fields stay at their initial values.
    for (const auto& [name, field] : mainTests)
    {
        if (const auto* attribute = Find(element, name))
        {
            condition.*field = ParseMappingFloat(ValueOf(attribute));
            hasTest = true;
            break;
        }
    }
    // Looked at only when none of the comparisons is present. The attribute counts by being there;
    // its text is not read.
    if (!hasTest && Find(element, words::kSampleActive) != nullptr)
    {
        condition.sampleActive = true;
        hasTest = true;
    }
    // The text "1" is the only "if" that needs no test. With another text and no test, the element
    // gives no condition.
    if (!hasTest && condition.ifParam != "1")
        return false;

    condition.displayName = OptionalText(element, words::kDisplayName);
    if (const auto* andIf = Find(element, words::kAndIf))
    {
        // Unlike the main test, each comparison present is read here, so several can be set
        // together. The second extra condition is nested in this block, so it is ignored when the
        // first one is missing.
        condition.andIf = ReplacePlaceholders(ValueOf(andIf), idx, idx2);
        ReadFloatIfPresent(element, words::kAndDiscreteValue, condition.andDiscreteValue);
        ReadFloatIfPresent(element, words::kAndNotDiscreteValue, condition.andNotDiscreteValue);
        ReadFloatIfPresent(element, words::kAndValue, condition.andValue);
        ReadFloatIfPresent(element, words::kAndNotValue, condition.andNotValue);
        ReadFloatIfPresent(element, words::kAndGreaterThan, condition.andGreaterThan);
        ReadFloatIfPresent(element, words::kAndLessThan, condition.andLessThan);
        if (const auto* and2If = Find(element, words::kAnd2If))
        {
            condition.and2If = ReplacePlaceholders(ValueOf(and2If), idx, idx2);
            ReadFloatIfPresent(element, words::kAnd2Value, condition.and2Value);
            ReadFloatIfPresent(element, words::kAnd2NotValue, condition.and2NotValue);
            ReadFloatIfPresent(element, words::kAnd2DiscreteValue, condition.and2DiscreteValue);
            ReadFloatIfPresent(element, words::kAnd2NotDiscreteValue, condition.and2NotDiscreteValue);
        }
    }
    if (const auto* elseParam = Find(element, words::kElseParam))
        condition.elseParam = ReplacePlaceholders(ValueOf(elseParam), idx, idx2);
    // The label of the else parameter falls back on the main one, but only if there is an else
    // parameter to label. An attribute that is present wins even when it is empty.
    if (const auto* elseDisplayName = Find(element, words::kElseDisplayName))
        condition.elseDisplayName = ValueOf(elseDisplayName);
    else if (!condition.displayName.empty() && !condition.elseParam.empty())
        condition.elseDisplayName = condition.displayName;

    // Comes after the last rejection, so an element that is no condition does not touch the range.
    // For a target's own condition this reads the same attributes that filled the target's range.
    ReadRangeAttributes(element, condition.range);
    return true;
}

} // namespace Corvell::WrapperLib
