#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/routing/Cable.h"
#include "jucecorvelllib/src/widgets/routing/CablePhysics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class CableInput;
class CableOutput;
class IPointerControl;
class IUndoSystem;

/** One entry of a cable sub-menu: an input or output index. */
struct CableSubMenuEntry
{
    std::int32_t mIndex = 0;
    bool mEnabled = true;
};

/** A titled group of the cable popup menus. */
struct CableSubMenu
{
    std::string mTitle;
    std::vector<CableSubMenuEntry> mEntries;
    bool mEnabled = true;
};

/** The patch bay ("cablemanager"): every bound parameter is one cable input whose discrete
    value names the output it is connected to (an index at or below "none-index": none).
    @code
    <cablemanager title="Bay" multi-param="Route${PARAM_IDX}" param-idx-min="1" param-idx-max="2"
                  nb-inputs="2" nb-outputs="4" none-index="0" gravity="400">
      <input-submenu title="Oscillators" display-order="0_1"/>
      <output-submenu title="Sources" display-order="1_2_3"/>
      <cableinput title="Bay In 1" param="Route1" x="10" y="10" w="12" h="12"/>
      <cableinput title="Bay In 2" param="Route2" x="40" y="10" w="12" h="12"/>
      <cableoutput title="Bay Out 2" out-target="Osc1" cable-color="ffcc3333" x="10" y="80" w="12" h="12"/>
      ...
    </cablemanager>
    @endcode
    The jacks are found below it by name once its children are built: "<name> In <i>" for
    every input and "<name> Out <j>" for every output. It draws one simulated cable
    ("Cable Input <i>") per connected input and a dragged one ("Current Cable"); dragging
    from an output or a free input to a jack connects, dragging a connected input's cable
    moves it (the disconnection and the new connection are one undo step), and a right click
    on a jack opens its menu. Hiding a panel that holds a jack disconnects the jack (not
    while a preset loads, nor when the whole bay is hidden).
    Slots, each (int index, int enabled): "SetInputMenuItemEnabled" (the index counts the
    entries of all input sub-menus in order), "SetInputSubMenuEnabled",
    "SetOutputMenuItemEnabled" and "SetOutputSubMenuEnabled"; an index out of range is
    ignored. Signal: "ComponentDraggedY"(int), the pointer's y while a cable is dragged.
    GUI thread only; the simulation runs on a 25 ms timer.
*/
class CableManager : public DeclarativeUI::SmartComponent,
                     public DeclarativeUI::ISmartComponentListener,
                     public DeclarativeUI::IViewControlled,
                     private juce::Timer
{
public:
    enum class DragState
    {
        None = 0,
        FromFreeInput = 1,
        FromConnectedInput = 2,
        FromOutput = 3
    };

    static constexpr int kTimerMs = 25;
    /** Menu item ids: an entry is its index plus kFirstEntryItem. */
    static constexpr int kBypassItem = 1;
    static constexpr int kRemoveItem = 2;
    static constexpr int kFirstEntryItem = 10;

    /** Throws on a missing count, a physics value that is no number and a malformed sub-menu. */
    static std::unique_ptr<CableManager> Create(const XmlNode& element, const std::string& title,
                                                DeclarativeUI::SShared& shared);

    /** Throws unless there is one discrete parameter per input. */
    CableManager(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                 const std::vector<std::int32_t>& paramIds, std::int32_t nbInputs, std::int32_t nbOutputs,
                 std::int32_t noneIndex, const CablePhysics& physics = {});
    /** Closes the undo step of a drag the editor's closing cut short. */
    ~CableManager() override;

    /** `displayOrder` lists input indexes separated by "_". */
    void AddInputSubMenu(const std::string& title, const std::string& displayOrder);
    /** `displayOrder` lists output indexes separated by "_". */
    void AddOutputSubMenu(const std::string& title, const std::string& displayOrder);

    void SetInputMenuItemEnabled(std::int32_t index, bool enabled);
    void SetInputSubMenuEnabled(std::int32_t index, bool enabled);
    void SetOutputMenuItemEnabled(std::int32_t index, bool enabled);
    void SetOutputSubMenuEnabled(std::int32_t index, bool enabled);

    // --- SmartComponent ---
    /** The counts (read only), "finger_active" and the decimal physics attributes. */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;
    /** Binds the jacks, creates the cables and starts the simulation; throws on a missing jack. */
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;

    /** Shows the cable of input `index` between its jacks when it is connected, else hides it. */
    void UpdateCable(std::int32_t index);

    // --- ISmartComponentListener (the jacks) ---
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseUp(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentShown(DeclarativeUI::SmartComponent* component, bool shown) override;

    /** One simulation tick: the finger follows the pointer, the shown cables step. */
    void timerCallback() override;

    /** Null restores the toolkit's pointer; the control must outlive its use. */
    void SetPointerControl(IPointerControl* pointer) noexcept { mPointer = pointer; }

    std::int32_t GetNbInputs() const noexcept { return mNbInputs; }
    std::int32_t GetNbOutputs() const noexcept { return mNbOutputs; }
    std::int32_t GetNoneIndex() const noexcept { return mNoneIndex; }
    const CablePhysics& GetPhysics() const noexcept { return mPhysics; }
    const std::vector<std::int32_t>& GetParamIds() const noexcept { return mParamIds; }
    const std::vector<CableSubMenu>& GetInputSubMenus() const noexcept { return mInputSubMenus; }
    const std::vector<CableSubMenu>& GetOutputSubMenus() const noexcept { return mOutputSubMenus; }
    /** The cable of input `index`; null before the jacks are bound or out of range. */
    const Cable* GetCable(std::int32_t index) const;
    const Cable& GetDraggedCable() const noexcept { return *mDraggedCable; }
    DragState GetDragState() const noexcept { return mDragState; }

private:
    /** `source` names the sub-menu reader in its errors. */
    std::vector<std::int32_t> ParseDisplayOrder(const std::string& displayOrder, std::size_t maxParts,
                                                const char* source) const;
    std::int32_t FirstParamValueCount() const;
    std::vector<std::string> OutputTargets() const;

    void BindInputs();
    void BindOutputs();
    std::int32_t InputIndexOf(const juce::Component* component) const;
    std::int32_t OutputIndexOf(const juce::Component* component) const;
    /** The output jack of a value index; null for none, out of range or without a jack. */
    CableOutput* OutputAt(std::int32_t index) const;
    juce::Point<int> CentreOf(const juce::Component& jack) const;
    /** The event's position in this component's coordinates, whichever jack it went to. */
    juce::Point<int> PointerOf(const juce::MouseEvent& event) const;
    std::int32_t ValueIndexOf(std::int32_t input) const;
    /** One user edit of input `input`'s parameter: value index `index`, notified. */
    void WriteInput(std::int32_t input, std::int32_t index);
    void SetJackBorders(bool inputs, bool outputs);

    void StartDrag(DeclarativeUI::SmartComponent& component, juce::Point<int> pointer);
    void MoveDraggedEnd(juce::Point<int> pointer);
    void OpenTransaction();
    void CloseTransaction();

    void ShowOutputMenu(std::int32_t output, juce::Component& jack);
    void ShowInputMenu(std::int32_t input, CableInput& jack);
    void OnOutputMenuChoice(std::int32_t output, int item);
    void OnInputMenuChoice(std::int32_t input, std::int32_t jackNone, std::int32_t jackBypass, int item);

    std::vector<std::int32_t> mParamIds;
    std::int32_t mNbInputs;
    std::int32_t mNbOutputs;
    std::int32_t mNoneIndex;
    std::int32_t mDragOutputIndex;
    CablePhysics mPhysics;
    std::vector<std::unique_ptr<Cable>> mCables;
    std::unique_ptr<Cable> mDraggedCable;
    std::vector<juce::Component::SafePointer<CableInput>> mInputs;
    std::vector<juce::Component::SafePointer<CableOutput>> mOutputs;
    DragState mDragState = DragState::None;
    /** The history the drag's undo step was opened in; null when none is open. */
    IUndoSystem* mTransactionUndo = nullptr;
    IPointerControl* mPointer = nullptr;
    std::vector<CableSubMenu> mInputSubMenus;
    std::vector<CableSubMenu> mOutputSubMenus;
};

} // namespace Corvell::JuceCorvellLib
