/*
 * Shows a pedal board from parameter values: a first pedal, a row of effect slots and the cables
 * joining the occupied ones. Create reads the attributes and ids; UpdateAfterChildrenLoading sorts
 * the loaded children into pedals and effects and builds the cables for the possible connections.
 * Later changes create nothing: UpdateViewFromModel shows and moves existing components, and
 * UpdateCables picks cables from the chain of occupied positions. Position 0 is the first pedal
 * and position j + 1 is slot j, whose parameter has index j + 2; building and showing both rely on
 * this numbering.
 */
#include "jucecorvelllib/src/widgets/routing/EffectPedals.h"

#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/keyboards/IKeyboard.h"
#include "jucecorvelllib/src/widgets/routing/EffectPedalsNames.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
// The load messages name the loading function in full, as the GUI files' authors search for it.
constexpr std::string_view kLoadingFunction = "Corvell::JuceCorvellLib::EffectPedals::UpdateAfterChildrenLoading";

// The line is a parameter because __LINE__ expanded in here would name this helper instead of the
// place that failed.
void LogLoadError(std::string_view message, const std::string& path, int line)
{
    CLog::Log("init", kLogError, message, path, kLoadingFunction, ":", line);
}

} // namespace

EffectPedalsAttributes EffectPedalsAttributes::Read(const XmlNode& element, DeclarativeUI::SShared& shared)
{
    using namespace EffectPedalsNames;
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    EffectPedalsAttributes attributes;
    attributes.mNbSlots = ParseKeyboardInteger(shared.GetRequiredStringAttribute(kNbSlots, &element, style, ""));
    // Read as a decimal and cut, not rounded: 120.9 becomes 120.
    attributes.mSlotWidth = static_cast<std::int32_t>(std::trunc(GetRequiredAttribute<double>(
        kSlotWidth, &element, style, shared.mNumericConstants, "", std::numeric_limits<double>::max())));
    const auto text = [&](std::string_view name) { return shared.GetOptionalStringAttribute(name, &element, style, ""); };
    // This name is complete already, whereas the out, direct out and link entries stay prefixes,
    // since their image depends on a position or distance known only when the cables are built.
    attributes.mInImage = text(kCableInImgPath) + "1.png";
    attributes.mOutImagePrefix = text(kCableOutImgPath);
    attributes.mDirectOutImagePrefix = text(kCableDirectOutImgPath);
    attributes.mLinkImagePrefix = text(kCableLinkImgPath);
    attributes.mNoStompImage = text(kCableNoStompImgPath) + ".png";
    attributes.mNoStompDirectImage = text(kCableNoStompDirectImgPath) + ".png";
    return attributes;
}

std::unique_ptr<EffectPedals> EffectPedals::Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared)
{
    EffectPedalsAttributes attributes = EffectPedalsAttributes::Read(element, shared);
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    return std::make_unique<EffectPedals>(title, parameters.mGenerator, parameters.mIds, std::move(attributes));
}

// The order of the ids is fixed: routing, first pedal, then one per slot. Six ids therefore mean
// five positions, the first pedal and four slots. The initialisers check the size themselves
// because they run before the body can throw.
EffectPedals::EffectPedals(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                           const std::vector<std::int32_t>& paramIds, EffectPedalsAttributes attributes)
    : SmartComponent(name),
      IViewControlled(generator, paramIds, this),
      mAttributes(std::move(attributes)),
      mRoutingParamId(paramIds.empty() ? -1 : paramIds[0]),
      mFirstPedalParamId(paramIds.size() < 2 ? -1 : paramIds[1]),
      mNbPositions(static_cast<std::int32_t>(paramIds.size()) - 1),
      mUnplacedNoStompCable(std::make_unique<SmartComponent>("No Stomp Cable")),
      mUnplacedNoStompDirectCable(std::make_unique<SmartComponent>("No Stomp Direct Cable"))
{
    // The routing and the first pedal are read on every change.
    if (paramIds.size() < 2)
        CORVELL_THROW("Effect Pedals " + name + ": the routing and the first pedal parameters are required");
    // Slot j is found here at index j but among the bound parameters at j + 2, an offset the
    // update methods add back.
    mSlotParamIds.assign(paramIds.begin() + 2, paramIds.end());
}

// The index follows the constructor's id order. A parameter without a controller reads as 0, which
// UpdateCables takes as an unoccupied position. The index is not checked, so callers must stay
// within the bound parameters.
std::int32_t EffectPedals::ItemIndex(std::size_t parameterIndex) const
{
    const BoundParameter& parameter = GetBoundParameters()[parameterIndex];
    return parameter.mController ? parameter.mController->GetDiscreteIndex() : 0;
}

// Returns null after logging when the image cannot be set; the caller decides whether that skips
// one cable or ends the position.
std::unique_ptr<DeclarativeUI::SmartComponent> EffectPedals::MakeCable(const std::string& name, const std::string& image,
                                                                       std::string_view missing) const
{
    auto cable = std::make_unique<SmartComponent>(name);
    if (cable->SetBackgroundImage("bg-image", image, true))
        return cable;
    LogLoadError(missing, image, __LINE__);
    return nullptr;
}

DeclarativeUI::SmartComponent* EffectPedals::PlaceCable(std::unique_ptr<SmartComponent> cable,
                                                        juce::Rectangle<int> bounds, bool atBack)
{
    // Ownership moves to the board below, so the returned pointer is a plain reference for showing
    // and hiding and must not be deleted.
    SmartComponent* placed = cable.get();
    placed->setBounds(bounds);
    // In JUCE a z-order of 0 is the back and -1 the front. Even a cable added in front stays below
    // the pedals and effects, which are set to be on top.
    addAndMakeVisible(placed, atBack ? 0 : -1);
    AddOwnedChild(std::move(cable));
    return placed;
}

// Meant to run once: the pedal and effect lists are appended to without being cleared, and the
// prepared no-stomp cables are moved away when placed. The cables are built after the loop, so
// they are not themselves sorted by name.
void EffectPedals::UpdateAfterChildrenLoading()
{
    for (std::size_t k = 0; k < GetOwnedChildCount(); ++k)
    {
        SmartComponent* child = GetOwnedChild(static_cast<int>(k));
        if (child == nullptr)
            continue;
        const std::string childName = child->getName().toStdString();
        // The pedal mark is tested first, so a child whose name holds both marks counts as a
        // pedal. The order of the children sets the item index by which the parameters select
        // them.
        if (childName.find(EffectPedalsNames::kPedalMark) != std::string::npos)
            mPedals.push_back(child);
        else if (childName.find(EffectPedalsNames::kEffectMark) != std::string::npos)
            mEffects.push_back(child);
        // Pedals and effects stay above the cables.
        child->setVisible(false);
        child->setAlwaysOnTop(true);
    }
    // The builder refuses a board without width.
    const int width = getWidth();
    // Kept as a fraction so the slots follow later size changes: a slot of 100 on a board of 800
    // gives 0.125, and at a width of 1600 the slot becomes 200.
    mSlotWidthFraction = static_cast<float>(mAttributes.mSlotWidth) / static_cast<float>(width);
    if (mPedals.empty())
    {
        CLog::Log("init", kLogError, EffectPedalsNames::kNoPedals, kLoadingFunction, ":", __LINE__);
        return;
    }
    // The first pedal is the anchor for the cables: its top sets their height, and its right edge
    // sets where links and outputs begin.
    const int rightEdge = mPedals[0]->getRight();
    const int top = mPedals[0]->getY();
    const int slotWidth = static_cast<int>(std::trunc(width * mSlotWidthFraction));
    const std::size_t positions = static_cast<std::size_t>(std::max(mNbPositions, 0));
    // The lists start out null, and a cable whose image fails stays null, so readers must test an
    // entry before using it.
    mInCables.assign(positions, nullptr);
    mLinkCables.assign(positions, {});
    mOutCables.assign(positions, nullptr);
    mDirectOutCables.assign(positions, nullptr);
    for (std::int32_t position = 0; position < mNbPositions; ++position)
        BuildPositionCables(position, width, rightEdge, top, slotWidth);
    BuildNoStompCables(width, slotWidth);
}

// A missing in image ends the work for this position, leaving it without links and outputs, while
// a missing link image skips just that link.
void EffectPedals::BuildPositionCables(std::int32_t position, int width, int rightEdge, int top, int slotWidth)
{
    using namespace EffectPedalsNames;
    const auto n = static_cast<std::size_t>(position);
    const double slotX = width * static_cast<double>(mSlotWidthFraction) * position;
    auto in = MakeCable("In Cable " + std::to_string(position), mAttributes.mInImage, kNoInImage);
    if (in == nullptr)
        return;
    const juce::Image inImage = in->GetNamedImage("bg-image");
    // The height is subtracted so that the image's bottom edge is what gets aligned: with top 60,
    // slot width 100 and an image 40 high, y is 16 + 60 - 40 = 36 and the bottom lies at 76.
    mInCables[n] = PlaceCable(std::move(in),
                              {static_cast<int>(std::trunc(slotX)), slotWidth / 6 + top - inImage.getHeight(),
                               inImage.getWidth(), inImage.getHeight()},
                              false);

    // Links run forward only, so the lists shrink: with five positions, position 1 has three
    // entries for positions 2, 3 and 4, and the last position has none. The entry for a later
    // position is later - position - 1.
    mLinkCables[n].assign(static_cast<std::size_t>(mNbPositions - position - 1), nullptr);
    for (std::int32_t later = position + 1; later < mNbPositions; ++later)
    {
        // The image is chosen by distance, so the links from 0 to 2 and from 1 to 3 use the same
        // one.
        auto link = MakeCable("Link Cable " + std::to_string(position) + " to " + std::to_string(later),
                              mAttributes.LinkImage(later - position), kNoLinkImage);
        if (link == nullptr)
            continue;
        const juce::Image image = link->GetNamedImage("bg-image");
        mLinkCables[n][static_cast<std::size_t>(later - position - 1)] = PlaceCable(
            std::move(link),
            {static_cast<int>(std::trunc(slotX + rightEdge - slotWidth / 2)), top - slotWidth / 4, image.getWidth(),
             image.getHeight()},
            false);
    }

    const auto outBounds = [&](const SmartComponent& cable) {
        const juce::Image image = cable.GetNamedImage("bg-image");
        // The left edge does not depend on the position; what differs between positions is the
        // image, numbered from 1.
        return juce::Rectangle<int>(rightEdge - slotWidth / 2, top - slotWidth / 3 - 12, image.getWidth() + 20,
                                    image.getHeight() + 10);
    };
    const std::string outName = "Out Cable " + std::to_string(position);
    auto out = MakeCable(outName, mAttributes.OutImage(position + 1), kNoOutImage);
    if (out == nullptr)
        return;
    // Worked out in a statement of its own: inside the PlaceCable call, the move could be
    // evaluated first and leave nothing to measure.
    const juce::Rectangle<int> bounds = outBounds(*out);
    mOutCables[n] = PlaceCable(std::move(out), bounds, false);
    // The direct output cable comes only with the normal one.
    if (auto direct = MakeCable(outName, mAttributes.DirectOutImage(position + 1), kNoDirectOutImage))
    {
        const juce::Rectangle<int> directBounds = outBounds(*direct);
        mDirectOutCables[n] = PlaceCable(std::move(direct), directBounds, true);
    }
}

// Places the two cables shown when no position is occupied. They are created in the constructor
// and get their images here. If the normal one fails, the direct one is not attempted.
void EffectPedals::BuildNoStompCables(int width, int slotWidth)
{
    const double twoSlots = 2.0 * width * static_cast<double>(mSlotWidthFraction);
    const int y = 2 * slotWidth / 5 + 8;
    const auto place = [&](std::unique_ptr<SmartComponent>& cable, const std::string& image, std::string_view missing,
                           double x) -> SmartComponent* {
        if (!cable->SetBackgroundImage("bg-image", image, true))
        {
            LogLoadError(missing, image, __LINE__);
            return nullptr;
        }
        const juce::Image picture = cable->GetNamedImage("bg-image");
        // The move empties the member the reference stands for; on the failure path above, the
        // component stays there unplaced.
        return PlaceCable(std::move(cable),
                          {static_cast<int>(std::trunc(x)) + 128, y, picture.getWidth() + 20, picture.getHeight() + 10},
                          true);
    };
    // With a board of 800 and slots of 100, x is 200 + 33 + 128 = 361, and y is 40 + 8 = 48.
    mNoStompCable = place(mUnplacedNoStompCable, mAttributes.mNoStompImage, EffectPedalsNames::kNoNoStompImage,
                          twoSlots + slotWidth / 3);
    if (mNoStompCable == nullptr)
        return;
    mNoStompDirectCable = place(mUnplacedNoStompDirectCable, mAttributes.mNoStompDirectImage,
                                EffectPedalsNames::kNoNoStompDirectImage, twoSlots + 30);
}

void EffectPedals::UpdateChildrenBounds()
{
    // The base class goes first, so the effect positions set by the refresh below are the ones
    // that remain.
    SmartComponent::UpdateChildrenBounds();
    // Before the children are loaded both lists are empty and there is nothing to refresh. The id
    // -1 stands for no particular parameter, so the refresh leaves the slot values alone.
    if (!mPedals.empty() && !mEffects.empty())
        UpdateViewFromModel(-1);
}

// Brings the whole board in line with the parameters, whichever one changed. The id matters only
// for a slot, where the latest choice wins over an earlier slot holding the same effect.
void EffectPedals::UpdateViewFromModel(std::int32_t paramId)
{
    const auto slot = std::find(mSlotParamIds.begin(), mSlotParamIds.end(), paramId);
    if (paramId != -1 && slot != mSlotParamIds.end())
    {
        // One effect occupies at most one slot.
        const std::size_t changed = static_cast<std::size_t>(slot - mSlotParamIds.begin());
        const std::int32_t item = ItemIndex(changed + 2);
        for (std::size_t other = 0; other < mSlotParamIds.size(); ++other)
        {
            const BoundParameter& parameter = GetBoundParameters()[other + 2];
            // If the slots hold 3, 0 and 5 and the last changes to 3, the first is set to 0 and
            // the effect moves to the last slot.
            if (other != changed && parameter.mController && parameter.mController->GetDiscreteIndex() == item)
                parameter.mController->SetValue(0.0f, false);
        }
    }

    for (SmartComponent* pedal : mPedals)
        pedal->setVisible(false);
    const std::int32_t pedal = ItemIndex(1);
    // An item outside the list leaves every pedal hidden, as they were all hidden just above.
    if (pedal >= 0 && static_cast<std::size_t>(pedal) < mPedals.size())
        mPedals[static_cast<std::size_t>(pedal)]->setVisible(true);

    for (SmartComponent* effect : mEffects)
        effect->setVisible(false);
    // Taken from the current width, so a refresh after a resize puts the effects at the new slot
    // positions.
    const double slotWidth = getWidth() * static_cast<double>(mSlotWidthFraction);
    for (std::size_t j = 0; j < mSlotParamIds.size(); ++j)
    {
        const std::int32_t item = ItemIndex(j + 2);
        if (item < 0 || static_cast<std::size_t>(item) >= mEffects.size())
            continue;
        SmartComponent& effect = *mEffects[static_cast<std::size_t>(item)];
        // The added 1 skips the first pedal's place: with slots of 100, slot 2 puts its effect at
        // 310. The vertical position is left as it was.
        effect.setTopLeftPosition(static_cast<int>(std::trunc(slotWidth * static_cast<double>(j + 1))) + 10, effect.getY());
        effect.setVisible(true);
    }
    // Has to come after the duplicate slots are reset, since it reads the slot values again.
    UpdateCables();
    repaint();
}

// Lists the occupied positions from left to right and shows one in cable, the links between
// neighbours in that list and one out cable. First pedal 2 and slots 0, 3, 0, 1 give the chain 0,
// 2, 4: in cable 0, links 0 to 2 and 2 to 4, out cable 4.
void EffectPedals::UpdateCables()
{
    mChain.clear();
    if (ItemIndex(1) != 0)
        mChain.push_back(0);
    for (std::size_t j = 0; j < mSlotParamIds.size(); ++j)
        if (ItemIndex(j + 2) != 0)
            mChain.push_back(static_cast<std::int32_t>(j + 1));

    // Everything is hidden first, so cables of the previous chain need no tracking.
    for (std::vector<SmartComponent*>* cables : {&mInCables, &mOutCables, &mDirectOutCables})
        for (SmartComponent* cable : *cables)
            if (cable != nullptr)
                cable->setVisible(false);
    for (const std::vector<SmartComponent*>& links : mLinkCables)
        for (SmartComponent* cable : links)
            if (cable != nullptr)
                cable->setVisible(false);
    for (SmartComponent* cable : {mNoStompCable, mNoStompDirectCable})
        if (cable != nullptr)
            cable->setVisible(false);

    // A routing item of 0 selects the direct output cables, any other item the normal ones.
    const bool normalOutput = ItemIndex(0) != 0;
    const auto show = [](SmartComponent* cable) {
        if (cable != nullptr)
            cable->setVisible(true);
    };
    // Also guards the code below, where front and back need a chain with at least one entry.
    if (mChain.empty())
    {
        SmartComponent* cable = normalOutput ? mNoStompCable : mNoStompDirectCable;
        show(cable);
        if (cable != nullptr)
            cable->toBack();
        return;
    }
    // Cables exist only after the children are loaded, and only for positions the board has.
    const auto at = [](const std::vector<SmartComponent*>& cables, std::int32_t position) -> SmartComponent* {
        return position >= 0 && static_cast<std::size_t>(position) < cables.size()
                   ? cables[static_cast<std::size_t>(position)]
                   : nullptr;
    };
    show(at(mInCables, mChain.front()));
    for (std::size_t k = 0; k + 1 < mChain.size(); ++k)
    {
        const std::int32_t from = mChain[k];
        const std::int32_t to = mChain[k + 1];
        // The same index as in BuildPositionCables: from 1 to 3 is entry 1 of list 1. Chain
        // positions rise strictly, so the result is not negative.
        if (from >= 0 && static_cast<std::size_t>(from) < mLinkCables.size())
            show(at(mLinkCables[static_cast<std::size_t>(from)], to - from - 1));
    }
    // A direct cable that could not be built is null here, and then no output cable is shown.
    show(at(normalOutput ? mOutCables : mDirectOutCables, mChain.back()));
}

} // namespace Corvell::JuceCorvellLib
