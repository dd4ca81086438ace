#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** One placement of a layout: the component's top-left corner as fractions of its parent's
    size, and whether the layout shows it. */
struct PositionnerItem
{
    std::string mComponentName;
    /** Not owned; cleared when the component goes before the positioner. */
    juce::Component::SafePointer<DeclarativeUI::SmartComponent> mComponent;
    float mX = 0.0f;
    float mY = 0.0f;
    bool mVisible = true;
};

/** A named set of placements; a component occurs at most once in it. */
struct PositionnerLayout
{
    std::string mName;
    std::vector<PositionnerItem> mItems;
};

/** The "positionner" action: named layouts of components, one applied at a time by the slot
    "UseLayout"(int), an index into the "layouts" list.
    @code
    <positionner title="places" parent="panel">
      <layout name="left"><component name="knob" x="10" y="PH - 40"/></layout>
      <layout name="right"><component name="knob" x="PW - 60" y="10" hide="0"/></layout>
      <layouts><item name="left"/><item name="right"/></layouts>
    </positionner>
    @endcode
    Positions are read in pixels at creation and kept as fractions of each component's parent,
    so a layout applied again follows the parent's size. With "param" the parameter-driven
    PositionnerControlled is made instead. Message thread only. */
class Positionner : public DeclarativeUI::ISmartComponentListener, public DeclarativeUI::Slots
{
public:
    /** Reads the node; every error is a CException. */
    static std::unique_ptr<Positionner> Create(const XmlNode& node, const std::string& title,
                                               DeclarativeUI::SShared& shared);

    /** Throws when an entry of `layoutList` names no layout. Listens to `parent`. */
    Positionner(const std::string& title, std::vector<PositionnerLayout> layouts, std::vector<std::string> layoutList,
                DeclarativeUI::SmartComponent* parent);
    ~Positionner() override;

    /** Applies the layout of list entry `index`; an index outside the list does nothing. */
    void UseLayout(int index);

    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;
    /** "UseLayout", made the first time it is asked for. */
    bool CreateSlot(const std::string& name) override;

    const std::vector<PositionnerLayout>& GetLayouts() const noexcept { return mLayouts; }
    const std::vector<std::string>& GetLayoutList() const noexcept { return mLayoutList; }
    DeclarativeUI::SmartComponent* GetParent() const noexcept { return mParent; }

protected:
    std::string mTitle;

private:
    std::vector<PositionnerLayout> mLayouts;
    std::vector<std::string> mLayoutList;
    DeclarativeUI::SmartComponent* mParent = nullptr;
};

} // namespace Corvell::JuceCorvellLib
