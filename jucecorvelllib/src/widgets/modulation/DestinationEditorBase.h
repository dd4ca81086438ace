#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/widgets/modulation/IModulationEditor.h"
#include "jucecorvelllib/src/widgets/modulation/ModulationRouting.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class ButtonControlled;
class SoftBar;
class SourceEditorBase;
class ZoomableComponent;

namespace DeclarativeUI
{
class IViewControlled;
}

/** What a destination editor element declares besides its counts. */
struct DestinationEditorAttributes
{
    /** "offset-x-from-source": unscaled pixels right of the owner's left edge. */
    std::int32_t mOffsetXFromSource = 0;
    /** "dest-names": one per destination. */
    std::vector<std::string> mDestNames;
    /** "source-editor-name": the source editor that shows modulation on the destinations. */
    std::string mSourceEditorName;

    static DestinationEditorAttributes Read(const XmlNode& element, const DeclarativeUI::SShared& shared);
};

/** The destination groups of an editor: group names, and for every destination the groups
    that hold it, in the order they were added. */
class DestGroup
{
public:
    DestGroup();

    void SetGroupName(std::uint8_t group, std::string name);
    /** Adds `group` to every destination of `dests`, once per destination. */
    void AddDestsToGroup(const std::vector<std::int32_t>& dests, std::uint8_t group);

    /** The groups of `dest`; empty when it is in none. */
    const std::vector<std::uint8_t>& GetGroupsOfDest(std::int32_t dest) const;
    /** Every group that has a name entry, in declaration order. */
    const std::vector<std::uint8_t>& GetGroupIds() const noexcept { return mGroupOrder; }
    const std::string* GetGroupName(std::uint8_t group) const;

private:
    std::unordered_map<std::int32_t, std::string, ModulationIndexHash> mNames;
    std::unordered_map<std::int32_t, std::vector<std::uint8_t>, ModulationIndexHash> mDestGroups;
    std::vector<std::uint8_t> mGroupOrder;
};

/** The pop-up below a modulation source listing the destinations it modulates. Its rows are
    declared in the XML as children named "<name> Dest <a> <role>" (a from 1), with the roles
    Container, Text, Amount (a softbar), and optionally OffOn, Sidechain Source, Sidechain
    Amount and Sidechain Amount Border; a button "<name> OffOn" switches the whole source:
    @code
    <destination-editor-with-matrix title="DE" nb-src="4" nb-dest="3" dest-names="Pitch,Cutoff,Pan">
      <multiple_params param="100" title="first-amount"/> ...
      <content> <dest-group name="Filter" dest-from="1" dest-to="2"/> </content>
      <panel title="DE Dest 1 Container"> <panel title="DE Dest 1 Text"/> <softbar title="DE Dest 1 Amount"/> </panel>
    </destination-editor-with-matrix>
    @endcode
    Refresh fills the first rows with the owner's destinations and hides the others; hovering
    a row's amount shows that modulation on the destination's widgets. GUI thread only.
*/
class DestinationEditorBase : public IModulationEditor,
                              public DeclarativeUI::ISmartComponentListener,
                              public DestinationEditorAttributes
{
public:
    /** One row of the XML, found after the children are loaded. */
    struct DestinationRow
    {
        DeclarativeUI::SmartComponent* mContainer = nullptr;
        DeclarativeUI::SmartComponent* mText = nullptr;
        SoftBar* mAmount = nullptr;
        ButtonControlled* mOffOn = nullptr;
        DeclarativeUI::SmartComponent* mSidechainSource = nullptr;
        DeclarativeUI::IViewControlled* mSidechainSourceView = nullptr;
        SoftBar* mSidechainAmount = nullptr;
        DeclarativeUI::SmartComponent* mSidechainAmountBorder = nullptr;
    };

    DestinationEditorBase(const XmlNode& element, const std::string& name, DeclarativeUI::SShared& shared);
    ~DestinationEditorBase() override;

    /** The destinations that `source` modulates, in the layout's order. */
    virtual std::vector<DestinationEntry> GetDestsOfSource(std::int32_t source) = 0;
    /** The parameter that switches the whole source; -1 when there is none. */
    virtual std::int32_t GetSourceActivatedParamId(std::int32_t source) const = 0;

    void setVisible(bool visible) override;
    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void Refresh() override;

    void onSmartComponentDoubleClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    /** Replaces the name of destination `dest`, shown at the next Refresh. */
    void SetDestName(const std::string& name, std::int32_t dest);

    const std::vector<DestinationRow>& GetRows() const noexcept { return mRows; }
    const std::vector<DestinationEntry>& GetDisplayedEntries() const noexcept { return mEntries; }
    const DestGroup& GetDestGroups() const noexcept { return mGroups; }
    const std::vector<std::string>& GetDestNames() const noexcept { return mDestNames; }
    ButtonControlled* GetGlobalOffOn() const noexcept { return mGlobalOffOn; }
    SourceEditorBase* GetSourceEditor() const noexcept { return mSourceEditor; }

protected:
    /** The source editor's display of source `source` on destination `dest`; overridable so
        another display can stand in. */
    virtual void ShowSourceOnDest(std::int32_t dest, std::int32_t source, std::int32_t amountParamId);
    virtual void HideSourceOnDest(std::int32_t dest);
    /** Whether a source editor shows modulation on the destinations. */
    virtual bool HasSourceDisplay() const noexcept { return mSourceEditor != nullptr; }
    /** The colour the source editor gives source `source`; none outside its colours. */
    virtual std::optional<juce::Colour> SourceColour(std::int32_t source) const;

    /** "GrouptIsEdited"(1, g) for every group of `dest`. */
    void NotifyGroupsOfDest(std::int32_t dest);
    void OnAmountHover(const SoftBar* bar, bool entered);
    void UpdateSidechainView(const DestinationRow& row);

private:
    void ParseDestGroup(const XmlNode& node, DeclarativeUI::SShared& shared, std::int32_t& nextId);
    /** A double-click or drag on a row's sidechain source. */
    void OnSidechainEdited(const DeclarativeUI::SmartComponent* component);
    void ForgetRowsOf(const DeclarativeUI::SmartComponent* component) noexcept;

    DestGroup mGroups;
    std::vector<DestinationRow> mRows;
    std::vector<DestinationEntry> mEntries;
    ButtonControlled* mGlobalOffOn = nullptr;
    std::vector<ZoomableComponent*> mZoomables;
    SourceEditorBase* mSourceEditor = nullptr;

    boost::signals2::signal<void(int, int)> mDestIsEdited;
    boost::signals2::signal<void(int, int)> mDestSwitchModId;
    boost::signals2::signal<void(int, int)> mGroupIsEdited;
    boost::signals2::signal<void(int, int)> mAmountIsHovered;
};

} // namespace Corvell::JuceCorvellLib
