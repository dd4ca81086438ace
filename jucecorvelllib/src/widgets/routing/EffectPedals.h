#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** What an "effect-pedals" node says: the number of positions, the slot width and the cable
    pictures, with the named constants put in. */
struct EffectPedalsAttributes
{
    /** Throws on a missing "nb-slots" or "slot-width" and on an "nb-slots" that is no integer. */
    static EffectPedalsAttributes Read(const XmlNode& element, DeclarativeUI::SShared& shared);

    std::int32_t mNbSlots = 0;
    std::int32_t mSlotWidth = 0;
    std::string mInImage;
    /** Picture k (from 1, at most "nb-slots") is for the cable that leaves position k - 1;
        empty, so never found, for any other k. */
    std::string OutImage(std::int32_t k) const { return Numbered(mOutImagePrefix, k, mNbSlots); }
    std::string DirectOutImage(std::int32_t k) const { return Numbered(mDirectOutImagePrefix, k, mNbSlots); }
    /** Picture k (from 1, below "nb-slots") spans k positions. */
    std::string LinkImage(std::int32_t k) const { return Numbered(mLinkImagePrefix, k, mNbSlots - 1); }
    std::string mOutImagePrefix;
    std::string mDirectOutImagePrefix;
    std::string mLinkImagePrefix;
    std::string mNoStompImage;
    std::string mNoStompDirectImage;

private:
    // Named on demand: "nb-slots" comes from the file, and a list of that many names could
    // take all memory.
    static std::string Numbered(const std::string& prefix, std::int32_t k, std::int32_t count)
    {
        return k >= 1 && k <= count ? prefix + std::to_string(k) + ".png" : std::string();
    }
};

/** A pedal board ("effect-pedals"): a first position showing the pedal its parameter chooses,
    then slots each showing the effect their own parameter chooses, with the patch cables
    between the positions that take part in the chain. It only follows its parameters; an
    effect chosen for a slot leaves any other slot that held it.
    @code
    <effect-pedals title="Board" nb-slots="3" slot-width="120" cable-in-img-path="cables/in"
                   cable-out-img-path="cables/out" cable-link-img-path="cables/link" ...>
      <multiple_params param="Routing"/><multiple_params param="Pedal"/>
      <multiple_params param="Slot1"/><multiple_params param="Slot2"/>
      <smartcomponent title="Pedal Drive" .../> <smartcomponent title="Effect Chorus" .../> ...
    </effect-pedals>
    @endcode
    Parameters in node order: the routing (item 0 ends the chain on the direct output), the
    first pedal, then one per slot; item 0 keeps a position out of the chain. GUI thread only.
*/
class EffectPedals : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    static std::unique_ptr<EffectPedals> Create(const XmlNode& element, const std::string& title,
                                                DeclarativeUI::SShared& shared);

    /** Throws without the routing and first pedal parameters. */
    EffectPedals(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                 const std::vector<std::int32_t>& paramIds, EffectPedalsAttributes attributes);

    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void UpdateViewFromModel(std::int32_t paramId) override;

    /** The positions in the signal chain, ascending. */
    const std::vector<std::int32_t>& GetChain() const noexcept { return mChain; }
    const EffectPedalsAttributes& GetAttributes() const noexcept { return mAttributes; }

private:
    std::int32_t ItemIndex(std::size_t parameterIndex) const;
    /** A new cable showing `image`; null (and logged with `missing`) when it is not found. */
    std::unique_ptr<SmartComponent> MakeCable(const std::string& name, const std::string& image,
                                              std::string_view missing) const;
    /** Makes the cable an owned child at these bounds, in front of the plain children or at the back. */
    SmartComponent* PlaceCable(std::unique_ptr<SmartComponent> cable, juce::Rectangle<int> bounds, bool atBack);
    void BuildPositionCables(std::int32_t position, int width, int rightEdge, int top, int slotWidth);
    void BuildNoStompCables(int width, int slotWidth);
    void UpdateCables();

    EffectPedalsAttributes mAttributes;
    std::int32_t mRoutingParamId;
    std::int32_t mFirstPedalParamId;
    std::vector<std::int32_t> mSlotParamIds;
    std::int32_t mNbPositions;
    std::vector<DeclarativeUI::SmartComponent*> mPedals;
    std::vector<DeclarativeUI::SmartComponent*> mEffects;
    float mSlotWidthFraction = 0.0f;
    std::vector<std::int32_t> mChain;
    // Cables are owned children once their picture is found; a null entry never shows.
    std::vector<DeclarativeUI::SmartComponent*> mInCables;
    std::vector<std::vector<DeclarativeUI::SmartComponent*>> mLinkCables;
    std::vector<DeclarativeUI::SmartComponent*> mOutCables;
    std::vector<DeclarativeUI::SmartComponent*> mDirectOutCables;
    std::unique_ptr<DeclarativeUI::SmartComponent> mUnplacedNoStompCable;
    std::unique_ptr<DeclarativeUI::SmartComponent> mUnplacedNoStompDirectCable;
    DeclarativeUI::SmartComponent* mNoStompCable = nullptr;
    DeclarativeUI::SmartComponent* mNoStompDirectCable = nullptr;
};

} // namespace Corvell::JuceCorvellLib
