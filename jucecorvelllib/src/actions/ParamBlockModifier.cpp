/*
 * Resets, copies, cuts and swaps whole blocks of parameters when a slot is called. Creation reads
 * templates, ignore lists and groups from the element, then the constructor binds the ids of the
 * blocks and registers the slots. A slot checks the index, finds the group, computes the first id
 * of the block and walks on from there, reaching controllers through a map filled at construction.
 * With one group the index is a block number inside it; with several it selects the group.
 */
#include "jucecorvelllib/src/actions/ParamBlockModifier.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/actions/PresetFileValues.h"

#include <algorithm>
#include <climits>

namespace Corvell::JuceCorvellLib
{

using namespace XMLUtilsInternal;
using DeclarativeUI::IDataParameterController;
using DeclarativeUI::IParameterController;

namespace
{

// What has been read of the element so far, handed from one parsing step to the next. It keeps a
// reference to the creation, so it must not outlive it.
struct ModifierReading
{
    explicit ModifierReading(const DeclarativeUI::ActionCreation& creation) : mCreation(creation) {}

    const DeclarativeUI::ActionCreation& mCreation;
    std::int32_t mStart = 1;
    // Runs parallel to mTemplateFamilies: the text at position i belongs to the family at position
    // i.
    std::vector<std::string> mTemplates;
    ParamBlockModifier::Group mTemplateFamilies;
};

// Fills the copy or swap ignore list of the family whose template the child names.
void ParseIgnoreList(ModifierReading& reading, const XmlNode& child)
{
    DeclarativeUI::SShared& shared = reading.mCreation.mShared;
    const std::string& title = reading.mCreation.mTitle;
    const XmlAttribute* named = OwnAttribute(&child, "block-start-param");
    RequireAttribute(named, __FILE__, __LINE__, "block-start-param", title);
    // The text as written first: BLOCK_IDX is not defined while the name is read.
    std::string text(ValueOf(named));
    auto found = std::find(reading.mTemplates.begin(), reading.mTemplates.end(), text);
    if (found == reading.mTemplates.end())
    {
        text = shared.ReplaceConstants(text);
        found = std::find(reading.mTemplates.begin(), reading.mTemplates.end(), text);
    }
    if (found == reading.mTemplates.end())
        CORVELL_THROW(text + " is not a valid param name");
    // The position of the text in mTemplates is also the position of its family.
    ParamBlockModifier::Family& family =
        reading.mTemplateFamilies[static_cast<std::size_t>(found - reading.mTemplates.begin())];
    std::vector<std::int32_t>& list = NameOf(&child) == "copy_ignore" ? family.mCopyIgnore : family.mSwapIgnore;

    {
        // While the children are read the macro holds the start-value digit: with start-value 1, a
        // param written with BLOCK_IDX is looked up with 1 in its place. The guard ends before the
        // checks below.
        ScopedBlockIndex macro(shared, title, reading.mCreation.mTag, static_cast<char>('0' + reading.mStart));
        for (const XmlNode* params = FirstChildElement(&child, "multiple_params"); params != nullptr;
             params = params->next_sibling("multiple_params"))
        {
            const std::string name = shared.GetRequiredStringAttribute("param", params, nullptr, title);
            list.push_back(DeclarativeUI::ResolveParamId(title, shared, name, false));
        }
    }
    if (list.empty())
        CORVELL_THROW("No parameters found to add to the list of parameters to ignore");
    // Contains does a binary search, so the list must be sorted. Several children may add to the
    // same list, and it is sorted again after each one.
    std::sort(list.begin(), list.end());
}

// Moves an ignore list from the template's block to a group's block. With a template that starts
// at 100 and a group that starts at 300 the offset is 200, and ignored id 104 becomes 304.
// Unresolved ids (-1) and results outside the id range are dropped. Since one offset is added to
// all of them, a sorted list stays sorted.
std::vector<std::int32_t> Shifted(const std::vector<std::int32_t>& ids, std::int64_t offset)
{
    std::vector<std::int32_t> shifted;
    for (const std::int32_t id : ids)
    {
        const std::int64_t moved = id + offset;
        if (id != -1 && moved >= 0 && moved <= INT32_MAX)
            shifted.push_back(static_cast<std::int32_t>(moved));
    }
    return shifted;
}

// One group: the i-th "first-param-block-<i>" names the first id of the i-th template's block.
ParamBlockModifier::Group ParseGroup(const ModifierReading& reading, const XmlNode& element)
{
    DeclarativeUI::SShared& shared = reading.mCreation.mShared;
    const std::string& title = reading.mCreation.mTitle;
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    ParamBlockModifier::Group group;
    for (std::size_t i = 1;; ++i)
    {
        const XmlAttribute* attribute =
            FindAttributeNode("first-param-block-" + std::to_string(i), &element, style);
        // The numbering must have no gap: with entries 1 and 3 but no 2, reading stops after 1. A
        // group may therefore end up with fewer families than there are templates, or with none.
        if (attribute == nullptr || attribute->value_size() == 0)
            break;
        if (i > reading.mTemplateFamilies.size())
            CORVELL_THROW(title + ": a group names more first parameters than there are block-start-param attributes.");
        const std::int32_t first =
            DeclarativeUI::ResolveParamId(title, shared, shared.ReplaceConstants(ValueOf(attribute)), false);
        if (first == -1)
            CORVELL_THROW(title + ": group parameter " + std::string(ValueOf(attribute)) + " not found.");
        const ParamBlockModifier::Family& model = reading.mTemplateFamilies[i - 1];
        const std::int64_t offset = static_cast<std::int64_t>(first) - model.mFirst;
        // Size comes from the template, so families at the same position have equal block sizes in
        // all groups. PasteBlock and SwapBlock depend on this when they walk two groups with one
        // count.
        group.push_back({ first, model.mSize, Shifted(model.mCopyIgnore, offset), Shifted(model.mSwapIgnore, offset) });
    }
    return group;
}

// Needs a list in ascending order. The comparison widens both sides to 64 bits, so an id computed
// beyond the 32-bit range cannot match by wrapping round.
bool Contains(const std::vector<std::int32_t>& sorted, std::int64_t id)
{
    return std::binary_search(sorted.begin(), sorted.end(), id,
                              [](auto a, auto b) { return static_cast<std::int64_t>(a) < static_cast<std::int64_t>(b); });
}

} // namespace

std::unique_ptr<DeclarativeUI::ISmartComponentListener>
ParamBlockModifier::Create(const DeclarativeUI::ActionCreation& creation)
{
    const std::string& title = creation.mTitle;
    DeclarativeUI::SShared& shared = creation.mShared;
    const XmlNode& element = creation.mElement;
    ModifierReading reading(creation);
    reading.mStart = ReadBlockStartValue(creation);
    const bool alphabetical =
        GetBoolAttributeOrDefault("use-alphabetical-index", &element, nullptr, false, shared.mNumericConstants);
    // The two characters name neighbouring blocks: start-value 1 gives '1' and '2', the highest
    // accepted value 8 gives '8' and '9'. An alphabetical index uses 'A' and 'B' whatever the
    // start value is.
    const char first = alphabetical ? 'A' : static_cast<char>('0' + reading.mStart);
    const char second = alphabetical ? 'B' : static_cast<char>('0' + reading.mStart + 1);
    for (const ParamBlockFamily& family : ReadBlockFamilies(creation, first, second, &reading.mTemplates))
        reading.mTemplateFamilies.push_back({ family.mFirst, family.mSize, {}, {} });

    // Must follow the reading of the templates, which the ignore lists are matched against, and
    // precede the groups, which take shifted copies of the finished lists.
    for (const XmlNode* child = FirstChildElement(&element, ""); child != nullptr; child = NextSiblingElement(child))
        if (NameOf(child) == "copy_ignore" || NameOf(child) == "swap_ignore")
            ParseIgnoreList(reading, *child);
    if (reading.mTemplateFamilies.empty())
        CORVELL_THROW(title + ": param_block_modifier needs at least one block-start-param attribute.");

    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const int maxBlock = GetRequiredAttribute<int>("max-block", &element, nullptr, shared.mNumericConstants, title, INT_MAX);
    // -1 stands for no override, so that the full size of each family is covered. Zero is a real
    // override and covers no parameter at all.
    const int blockSize =
        GetOptionalAttribute<int>("block-size", &element, style, shared.mNumericConstants, INT_MAX).value_or(-1);
    if (blockSize < -1)
        CORVELL_THROW(title + ": block-size must not be negative, got " + std::to_string(blockSize) + ".");

    // Direct children: the core's child expansion takes "group" children for the groups of an
    // array construct and would read their attributes as aliases.
    std::vector<Group> groups;
    for (const XmlNode* child = FirstChildElement(&element, "group"); child != nullptr;
         child = child->next_sibling("group"))
        groups.push_back(ParseGroup(reading, *child));
    // Without group children the templates themselves form the single group, and the slot index
    // counts blocks from their first ids.
    if (groups.empty())
        groups.push_back(reading.mTemplateFamilies);
    // A larger count would run into the following block: 12 parameters in blocks of 10 would take
    // in the first two of the next. Checking the templates is enough, because groups copy their
    // sizes.
    if (blockSize >= 0)
        for (const Family& family : reading.mTemplateFamilies)
            if (static_cast<std::uint32_t>(family.mSize) < static_cast<std::uint32_t>(blockSize))
                CORVELL_THROW(title + ": block-size " + std::to_string(blockSize) + " is greater than a block of "
                              + std::to_string(family.mSize) + " parameters.");
    return std::make_unique<ParamBlockModifier>(title, &creation.mBuilder, std::move(groups), maxBlock, blockSize);
}

// Lists the ids to bind, by group, family, block and position. Blocks lie a full family size apart
// even if block-size covers less: first id 100, size 10, block-size 3 and two blocks give 100,
// 101, 102, 110, 111, 112. With several groups each one contributes a single block per family, and
// maxBlock does not multiply the count.
std::vector<std::int32_t> ParamBlockModifier::BoundIds(const std::vector<Group>& groups, std::int32_t maxBlock,
                                                       std::int32_t blockSize)
{
    const auto count = [blockSize](const Family& family) {
        return static_cast<std::int64_t>(blockSize >= 0 ? blockSize : family.mSize);
    };
    const bool multiGroup = groups.size() > 1;
    const std::int64_t blocks = multiGroup ? 1 : std::max<std::int64_t>(maxBlock, 0);
    std::int64_t total = 0;
    for (const Group& group : groups)
        for (const Family& family : group)
            total += blocks * count(family);
    // The total is checked before the list is built, so an oversized max-block fails here instead
    // of filling memory with ids.
    if (total > static_cast<std::int64_t>(kMaxBoundParams))
        CORVELL_THROW("[ParamBlockModifier] " + std::to_string(total) + " parameters in the blocks, at most "
                      + std::to_string(kMaxBoundParams) + " are accepted.");

    std::vector<std::int32_t> ids;
    for (const Group& group : groups)
        for (const Family& family : group)
            for (std::int64_t j = 0; j < blocks; ++j)
                for (std::int64_t k = 0; k < count(family); ++k)
                {
                    const std::int64_t id = family.mFirst + j * family.mSize + k;
                    if (id > INT32_MAX)
                        CORVELL_THROW("[ParamBlockModifier] block " + std::to_string(j)
                                      + " lies beyond the last parameter id.");
                    ids.push_back(static_cast<std::int32_t>(id));
                }
    return ids;
}

// The base is initialised before the members, so BoundIds still sees the full `groups`; they are
// moved into mGroups only afterwards.
ParamBlockModifier::ParamBlockModifier(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                                       std::vector<Group> groups, std::int32_t maxBlock, std::int32_t blockSize)
    : ISmartComponentListener(title),
      IViewControlled(generator, BoundIds(groups, maxBlock, blockSize), nullptr),
      mGroups(std::move(groups)),
      mBlockSizeOverride(blockSize)
{
    // Maps an id to its position among the bound parameters, so that ControllerOf finds a
    // controller without scanning them.
    for (std::size_t i = 0; i < GetBoundParameters().size(); ++i)
        mEntryOfId.emplace(GetBoundParameters()[i].mParamId, i);
    // The highest index a slot accepts: a max-block of 4 allows 0 to 3.
    if (maxBlock > 0)
        mMaxIndex = maxBlock - 1;
    RegisterSlot<void(int)>("ResetBlock", std::function<void(int)>([this](int index) { ResetBlock(index); }));
    RegisterSlot<void(int, int)>("CutPasteBlock",
                                 std::function<void(int, int)>([this](int from, int to) { PasteBlock(from, to, true); }));
    RegisterSlot<void(int, int)>("CopyPasteBlock",
                                 std::function<void(int, int)>([this](int from, int to) { PasteBlock(from, to, false); }));
    RegisterSlot<void(int, int)>("SwapBlock",
                                 std::function<void(int, int)>([this](int left, int right) { SwapBlock(left, right); }));
}

ParamBlockModifier::~ParamBlockModifier()
{
    // Runs while the members still exist. The slot lambdas capture this and reach mGroups and
    // mEntryOfId, which are already destroyed when the base destructors run.
    EndSlotLifetime();
}

// Creates one of the four paste and swap signals when it is asked for by name; other names go to
// the base class. A signal nobody asked for stays null, which Emit tests.
bool ParamBlockModifier::CreateSignal(const std::string& name)
{
    std::unique_ptr<boost::signals2::signal<void()>>* signal = nullptr;
    if (name == "BeforePaste")
        signal = &mBeforePaste;
    else if (name == "AfterPaste")
        signal = &mAfterPaste;
    else if (name == "BeforeSwap")
        signal = &mBeforeSwap;
    else if (name == "AfterSwap")
        signal = &mAfterSwap;
    else
        return Signals::CreateSignal(name);
    RegisterOwnedSignal<void()>(name, *signal);
    return true;
}

// With a single group the index is not looked at, since BlockStart applies it. With several groups
// max-block may allow more indexes than there are groups, and the surplus ones give null, on which
// the slots return.
const ParamBlockModifier::Group* ParamBlockModifier::GroupOf(std::int32_t index) const
{
    if (!IsMultiGroup())
        return &mGroups.front();
    return static_cast<std::size_t>(index) < mGroups.size() ? &mGroups[static_cast<std::size_t>(index)] : nullptr;
}

std::int32_t ParamBlockModifier::CoveredCount(const Family& family) const noexcept
{
    return mBlockSizeOverride >= 0 ? mBlockSizeOverride : family.mSize;
}

// The distance between blocks is the family size, not the covered count: first id 100, size 10 and
// index 2 give 120. With several groups the group was already chosen by the index, so its first id
// is the start.
std::int64_t ParamBlockModifier::BlockStart(const Family& family, std::int32_t index) const noexcept
{
    return family.mFirst + (IsMultiGroup() ? 0 : static_cast<std::int64_t>(index) * family.mSize);
}

bool ParamBlockModifier::CheckIndex(std::int32_t index, const char* what) const
{
    if (index >= 0 && index <= mMaxIndex)
        return true;
    CORVELL_LOG_ERROR("gui", "Trying to ", what, " slot: ", index, " whereas mMaxIndex=", mMaxIndex);
    return false;
}

// The range test comes before the narrowing cast, so a position past the last id gives null
// instead of wrapping to some other parameter. An id that is not bound gives null too, and callers
// skip it.
IParameterController* ParamBlockModifier::ControllerOf(std::int64_t paramId) const
{
    if (paramId < INT32_MIN || paramId > INT32_MAX)
        return nullptr;
    const auto found = mEntryOfId.find(static_cast<std::int32_t>(paramId));
    return found != mEntryOfId.end() ? GetBoundParameters()[found->second].mController.get() : nullptr;
}

void ParamBlockModifier::Reset(IParameterController& controller)
{
    if (!controller.CanReset())
        return;
    // Data parameters are reset by writing zero bytes. This variable only supplies a valid address
    // to go with the zero length.
    static constexpr std::uint8_t kNoBytes = 0;
    if (PresetFileValues::DataFace(controller) != nullptr)
        controller.SetValueData(&kNoBytes, 0, true);
    else
        controller.SetValue(controller.GetDefaultValue(), true);
}

void ParamBlockModifier::Emit(const std::unique_ptr<boost::signals2::signal<void()>>& signal) const
{
    if (signal)
        (*signal)();
}

// Resets the covered parameters of one block in each family of the group. Ignore lists play no
// part here, and no signal is sent.
void ParamBlockModifier::ResetBlock(std::int32_t index)
{
    if (!CheckIndex(index, "reset"))
        return;
    const Group* group = GroupOf(index);
    if (group == nullptr)
        return;
    for (const Family& family : *group)
    {
        const std::int64_t start = BlockStart(family, index);
        for (std::int32_t k = 0; k < CoveredCount(family); ++k)
            if (IParameterController* controller = ControllerOf(start + k))
                Reset(*controller);
    }
}

// Copies the source block onto the destination, position by position, and on a cut resets each
// source parameter right after it was handled. The paste signals are sent for a plain copy only.
// Equal indexes are refused, since a cut onto itself would just reset the block.
void ParamBlockModifier::PasteBlock(std::int32_t source, std::int32_t destination, bool cut)
{
    if (!CheckIndex(source, "paste from") || !CheckIndex(destination, "paste to"))
        return;
    if (source == destination)
    {
        CORVELL_LOG_ERROR("gui", "inSrcIdx: ", source, "must be different than inDestIdx:", destination);
        return;
    }
    const Group* from = GroupOf(source);
    const Group* to = GroupOf(destination);
    if (from == nullptr || to == nullptr)
        return;
    if (!cut)
        Emit(mBeforePaste);
    // Groups may list fewer first parameters than there are templates.
    for (std::size_t f = 0; f < std::min(from->size(), to->size()); ++f)
    {
        const Family& sourceFamily = (*from)[f];
        const Family& destinationFamily = (*to)[f];
        const std::int64_t s = BlockStart(sourceFamily, source);
        const std::int64_t d = BlockStart(destinationFamily, destination);
        // Ignore lists are kept in ids of block 0. In block 2 of a family with size 10 the start
        // is 20 further on, so id 124 is looked up as 104. With several groups this is 0, because
        // each group has its own shifted lists.
        const std::int64_t blockZeroOffset = s - sourceFamily.mFirst;
        for (std::int32_t k = 0; k < CoveredCount(sourceFamily); ++k)
        {
            IParameterController* in = ControllerOf(s + k);
            if (in == nullptr)
                continue;
            IParameterController* out = ControllerOf(d + k);
            // The list of the source family decides, not that of the destination.
            if (out != nullptr && !Contains(sourceFamily.mCopyIgnore, s + k - blockZeroOffset))
            {
                if (const IDataParameterController* data = PresetFileValues::DataFace(*in))
                {
                    // The bytes are held in a local vector so that the pointer passed on stays
                    // valid during the write.
                    const std::vector<std::uint8_t> bytes = data->GetValueBytes();
                    out->SetValueData(bytes.data(), bytes.size(), true);
                }
                else
                    out->SetValue(in->GetValue(), true);
            }
            // Outside the copy condition: a cut also resets source parameters that are ignored or
            // have no counterpart in the destination.
            if (cut)
                Reset(*in);
        }
    }
    if (!cut)
        Emit(mAfterPaste);
}

// Exchanges two blocks family by family. Once both groups are found, the two swap signals are sent
// even if no pair turns out to be exchangeable.
void ParamBlockModifier::SwapBlock(std::int32_t left, std::int32_t right)
{
    if (!CheckIndex(left, "swap") || !CheckIndex(right, "swap"))
        return;
    if (left == right)
    {
        CORVELL_LOG_ERROR("gui", "inLIdx: ", left, "must be different than inRIdx:", right);
        return;
    }
    const Group* leftGroup = GroupOf(left);
    const Group* rightGroup = GroupOf(right);
    if (leftGroup == nullptr || rightGroup == nullptr)
        return;
    Emit(mBeforeSwap);
    // One position of the two blocks with the values both sides had before the swap. mData tells
    // which are written back: the bytes if set, otherwise the floats.
    struct Pair
    {
        IParameterController* mLeft;
        IParameterController* mRight;
        bool mData;
        float mLeftValue;
        float mRightValue;
        std::vector<std::uint8_t> mLeftBytes;
        std::vector<std::uint8_t> mRightBytes;
    };
    for (std::size_t f = 0; f < std::min(leftGroup->size(), rightGroup->size()); ++f)
    {
        const Family& leftFamily = (*leftGroup)[f];
        const Family& rightFamily = (*rightGroup)[f];
        const std::int64_t l = BlockStart(leftFamily, left);
        // The index only counts with a single group, and then both sides use the same family, so
        // the left size is the right one's too.
        const std::int64_t r = rightFamily.mFirst + (IsMultiGroup() ? 0 : static_cast<std::int64_t>(right) * leftFamily.mSize);
        const std::int64_t blockZeroOffset = l - leftFamily.mFirst;
        // Both sides are read before either is written.
        std::vector<Pair> pairs;
        for (std::int32_t k = 0; k < CoveredCount(leftFamily); ++k)
        {
            // The left family's list applies to both sides: an ignored position keeps its value in
            // each of the two blocks.
            if (Contains(leftFamily.mSwapIgnore, l + k - blockZeroOffset))
                continue;
            IParameterController* a = ControllerOf(l + k);
            IParameterController* b = ControllerOf(r + k);
            if (a == nullptr || b == nullptr)
                continue;
            const IDataParameterController* dataA = PresetFileValues::DataFace(*a);
            const IDataParameterController* dataB = PresetFileValues::DataFace(*b);
            // A data parameter and a plain value cannot be exchanged, so a mixed pair is left as
            // it is.
            if ((dataA != nullptr) != (dataB != nullptr))
                continue;
            Pair pair { a, b, dataA != nullptr, a->GetValue(), b->GetValue(), {}, {} };
            if (pair.mData)
            {
                pair.mLeftBytes = dataA->GetValueBytes();
                pair.mRightBytes = dataB->GetValueBytes();
            }
            pairs.push_back(std::move(pair));
        }
        for (const Pair& pair : pairs)
        {
            if (pair.mData)
            {
                pair.mRight->SetValueData(pair.mLeftBytes.data(), pair.mLeftBytes.size(), false);
                pair.mLeft->SetValueData(pair.mRightBytes.data(), pair.mRightBytes.size(), false);
            }
            else
            {
                pair.mRight->SetValue(pair.mLeftValue, false);
                pair.mLeft->SetValue(pair.mRightValue, false);
            }
        }
    }
    Emit(mAfterSwap);
}

} // namespace Corvell::JuceCorvellLib
