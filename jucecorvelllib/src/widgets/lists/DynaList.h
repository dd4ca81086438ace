#pragma once

#include "jucecorvelllib/src/widgets/layout/Flex.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** One wiring of an item's copy: the copy's `src` signal to its `dest` slot (a call text). */
struct DynaListConnection
{
    std::string mSrc;
    std::string mSignal;
    std::string mDest;
    std::string mSlot;
};

/** What a "dynalist" node says. */
struct DynaListAttributes
{
    /** More items are refused: a count comes from the XML or a slot, and each item is a
        component tree of its own. */
    static constexpr std::int64_t kMaxItems = 4096;

    /** 0 vertical, 1 grid. */
    int mDisplay = 0;
    int mPadding = 0;
    std::string mTemplateName;
    unsigned mInitialCount = 0;
    std::vector<DynaListConnection> mConnections;

    /** Throws CException on a missing "template-comp", a malformed number, an initial count
        above kMaxItems and a "connect" without its four attributes. */
    static DynaListAttributes Read(const XmlNode& node, DeclarativeUI::SShared& shared);
};

/** One attribute set on an item or a descendant of it as it is created; an empty component
    name is the item itself. */
struct DynaListItemArgument
{
    std::string mComponent;
    std::string mAttribute;
    std::string mValue;
};

/** A column (or grid) of copies of its template child, wired as its "signals" child says.
    @code
    <dynalist title="Rows" template-comp="Row" initial-nb-elem="3" padding="2" x="0" y="0" w="200" h="10">
      <signals><connect src="Label" signal="MouseClick" dest="Row" slot="SetVisible(0)"/></signals>
      <smartcomponent title="Row" x="0" y="0" w="200" h="20"><label title="Label" .../></smartcomponent>
    </dynalist>
    @endcode
    Copy k and its descendants are named k + the template's names (0Row, 0Label, ...). Slots
    "Resize"(int), "EmplaceBack"() and "DeleteBack"(). Message thread only. */
class DynaList : public DeclarativeUI::Flex, public DynaListAttributes
{
public:
    using ItemArguments = std::vector<DynaListItemArgument>;

    DynaList(const std::string& name, DynaListAttributes attributes);
    ~DynaList() override;

    /** The creator of "dynalist"; throws as DynaListAttributes::Read does. */
    static std::unique_ptr<DynaList> Create(const XmlNode& node, const std::string& name,
                                            DeclarativeUI::SShared& shared);

    /** Adds or removes items at the back until `count` remain; a count below 0 or above
        kMaxItems is refused and logged. Throws as EmplaceBack does. */
    void Resize(std::int64_t count, const ItemArguments& arguments = {});
    /** Adds one copy of the template; a connection end that is not found throws CException
        and leaves the list as it was. */
    void EmplaceBack(const ItemArguments& arguments = {});
    /** Removes the last item, if any, and lays out again. */
    void DeleteBack();
    /** Places the items from `start` and fits the list's height to them. */
    void Relayout(int start);
    /** A copy of `templateComponent` and its children, each named `prefix` + its name. */
    std::unique_ptr<DeclarativeUI::SmartComponent> CloneTemplate(const DeclarativeUI::SmartComponent& templateComponent,
                                                                 const std::string& prefix);
    void ApplyItemArguments(DeclarativeUI::SmartComponent& item, const ItemArguments& arguments);

    const std::vector<DeclarativeUI::SmartComponent*>& GetItems() const noexcept { return mListItems; }
    DeclarativeUI::SmartComponent* GetTemplate() const noexcept { return mTemplate; }

    // --- SmartComponent, Flex ---
    bool CreateSlot(const std::string& name) override;
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    /** The grid places its items itself: the flex layout starts only in the vertical display. */
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void onSmartComponentResized(DeclarativeUI::SmartComponent* component) override;

protected:
    /** A derived list's copy of a template kind it knows; none by default. */
    virtual std::unique_ptr<DeclarativeUI::SmartComponent> CreateCustomClone(
        const DeclarativeUI::SmartComponent& templateComponent, const std::string& name);

private:
    void RemoveLastItem();
    void ConnectItem(DeclarativeUI::SmartComponent& item, const std::string& prefix);

    bool mRelayoutGuard = false;
    std::vector<DeclarativeUI::SmartComponent*> mListItems;
    DeclarativeUI::SmartComponent* mTemplate = nullptr;
};

} // namespace Corvell::JuceCorvellLib
