/*
 * Shows the destinations that one modulation source drives, a row for each, and tells the rest of
 * the interface which of them are being edited. The constructor reads the groups,
 * UpdateAfterChildrenLoading finds the rows by name, and InitAfterAllGUILoaded links the source
 * editor; Refresh relies on all three. Refresh then binds the current entries to the rows, places
 * the editor under its owner and opens it, while setVisible and the hover handlers send the
 * signals. Entry i belongs to row i, and there are never more entries than rows.
 */
#include "jucecorvelllib/src/widgets/modulation/DestinationEditorBase.h"

#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonControlled.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"
#include "jucecorvelllib/src/widgets/modulation/SourceEditorBase.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftBar.h"

#include "basictools/log/CLog.h"
#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::SmartComponent;

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// The result is checked as a double before the cast, because converting a value that does not fit
// an int is undefined. The cast drops the fraction, so 2.9 becomes 2.
std::int32_t EvaluateDest(const std::string& text, const DeclarativeUI::SShared& shared)
{
    const double value = ArithmeticExpression::EvaluateOrThrow(text, shared.mNumericConstants);
    if (!std::isfinite(value) || value < std::numeric_limits<std::int32_t>::min() || value > kIntMax)
        CORVELL_THROW("[DestinationEditorBase] dests: value out of range: " + text);
    return static_cast<std::int32_t>(value);
}

/** The first parameter of `view` follows `paramId`, and the view shows it. */
void Rebind(DeclarativeUI::IViewControlled& view, std::int32_t paramId)
{
    // The parameter has to be set first, as the update reads the model through it.
    view.SetParamIdForIndex(0, paramId);
    view.UpdateViewFromModelAll();
}

void CollectZoomables(const SmartComponent& parent, std::vector<ZoomableComponent*>& found)
{
    for (int k = 0; k < static_cast<int>(parent.GetOwnedChildCount()); ++k)
        if (SmartComponent* child = parent.GetOwnedChild(k))
        {
            if (auto* zoomable = dynamic_cast<ZoomableComponent*>(child))
                found.push_back(zoomable);
            // Descends even below a match, so a zoomable nested in another one is found as well.
            CollectZoomables(*child, found);
        }
}

/** The bound controller of the view's first parameter; null while unbound. */
DeclarativeUI::IParameterController* FirstController(const DeclarativeUI::IViewControlled& view)
{
    const auto& parameters = view.GetBoundParameters();
    return parameters.empty() ? nullptr : parameters.front().mController.get();
}
} // namespace

//==============================================================================

DestinationEditorAttributes DestinationEditorAttributes::Read(const XmlNode& element,
                                                              const DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    DestinationEditorAttributes attributes;
    attributes.mOffsetXFromSource =
        GetAttribute<int>("offset-x-from-source", &element, style, 0, shared.mNumericConstants, kIntMax);
    attributes.mDestNames = shared.GetExpandedAttribute("dest-names", &element, style, ",");
    attributes.mSourceEditorName = shared.GetOptionalStringAttribute("source-editor-name", &element, style, "");
    return attributes;
}

//==============================================================================

DestGroup::DestGroup()
{
    mNames.max_load_factor(1.0f);
    mDestGroups.max_load_factor(1.0f);
}

// An id that comes again gets the new name but keeps its place: setting 2, 5 and 2 leaves the
// order 2, 5.
void DestGroup::SetGroupName(std::uint8_t group, std::string name)
{
    if (mNames.insert_or_assign(group, std::move(name)).second)
        mGroupOrder.push_back(group);
}

// A destination may belong to several groups but is listed once in each. A duplicate would make
// NotifyGroupsOfDest send the same signal twice.
void DestGroup::AddDestsToGroup(const std::vector<std::int32_t>& dests, std::uint8_t group)
{
    for (const std::int32_t dest : dests)
    {
        std::vector<std::uint8_t>& groups = mDestGroups[dest];
        if (std::find(groups.begin(), groups.end(), group) == groups.end())
            groups.push_back(group);
    }
}

// An unknown destination gives a shared empty list, so callers can loop over the result without a
// test and no entry is created by asking.
const std::vector<std::uint8_t>& DestGroup::GetGroupsOfDest(std::int32_t dest) const
{
    static const std::vector<std::uint8_t> kNone;
    const auto found = mDestGroups.find(dest);
    return found == mDestGroups.end() ? kNone : found->second;
}

// Null means that the id was never named; a group declared without a name gives a pointer to an
// empty string instead.
const std::string* DestGroup::GetGroupName(std::uint8_t group) const
{
    const auto found = mNames.find(group);
    return found == mNames.end() ? nullptr : &found->second;
}

//==============================================================================

DestinationEditorBase::DestinationEditorBase(const XmlNode& element, const std::string& name,
                                             DeclarativeUI::SShared& shared)
    : IModulationEditor(element, name, shared),
      ISmartComponentListener(name + "_Listener"),
      DestinationEditorAttributes(DestinationEditorAttributes::Read(element, shared))
{
    if (const XmlNode* content = element.first_node("content"))
    {
        // Shared by all groups through the lambda, so automatic ids run on from one element to the
        // next.
        std::int32_t nextId = 0;
        DeclarativeUI::ExpandNodeChildren(
            content, shared, "dest-group", [&](XmlNode& node) { ParseDestGroup(node, shared, nextId); },
            DeclarativeUI::kExpandNumericConstants);
    }

    // In the signals about editing and hovering the first argument is 1 for on and 0 for off, and
    // the second is the destination or group. DestSwitchModId differs: it carries the amount's
    // parameter id and the destination.
    RegisterSignal<void(int, int)>("DestIsEdited", &mDestIsEdited);
    RegisterSignal<void(int, int)>("DestSwitchModId", &mDestSwitchModId);
    RegisterSignal<void(int, int)>("GrouptIsEdited", &mGroupIsEdited);
    RegisterSignal<void(int, int)>("AmountIsHovered", &mAmountIsHovered);
    // A missing list passes here, which leaves time to fill it before UpdateAfterChildrenLoading
    // demands the exact count. With nb-dest 8, seven names fail here and nine fail there.
    if (!mDestNames.empty() && mDestNames.size() < mNbDest)
        CORVELL_THROW("[SegmentsDestinationQuickEditPopup] dest-names: Must declare " + std::to_string(mNbDest)
                      + " destination names. Only " + std::to_string(mDestNames.size())
                      + " destination names are declared");
    RegisterSlot<void(const std::string&, int)>(
        "SetDestName", std::function<void(const std::string&, int)>(
                           [this](const std::string& text, int dest) { SetDestName(text, dest); }));
}

DestinationEditorBase::~DestinationEditorBase()
{
    // The SetDestName slot captures this, so its lifetime is ended before the members go.
    EndSlotLifetime();
    if (mSourceEditor != nullptr)
        mSourceEditor->RemoveListener(this);
}

// Gathers destinations from a list and from numbered ranges, then adds them to the group and, when
// one is named, to its parent. The parent gets no name here; that takes a group element with the
// parent's own id.
void DestinationEditorBase::ParseDestGroup(const XmlNode& node, DeclarativeUI::SShared& shared, std::int32_t& nextId)
{
    const auto& constants = shared.mNumericConstants;
    // Without an id attribute the group takes the number after the previous group's. The mask
    // wraps that default, so the one after 255 is 0.
    const auto id = static_cast<std::uint8_t>(
        JuceCorvellLib::GetAttribute<unsigned>("id", &node, nullptr, static_cast<unsigned>(nextId & 0xff), constants, 255u));
    mGroups.SetGroupName(id, shared.GetOptionalStringAttribute("name", &node, nullptr, ""));

    std::vector<std::int32_t> dests;
    if (FindAttributeNode("dests", &node, nullptr) != nullptr)
        for (const std::string& text : SplitNameList(shared.GetOptionalStringAttribute("dests", &node, nullptr, "")))
            dests.push_back(EvaluateDest(text, shared));

    // Destinations at or past nb-dest are never shown, so a range is walked no further: a
    // wide range must not stall the build.
    const std::int64_t lastShown = static_cast<std::int64_t>(mNbDest) - 1;
    // Reads dest-from and dest-to, then dest-from2 and dest-to2, and so on. An absent attribute
    // reads as -1 and ends the loop, so a third pair without a second is not reached. The upper
    // end must be greater than the lower; a single destination goes into dests.
    for (int pair = 1;; ++pair)
    {
        const std::string suffix = pair == 1 ? "" : std::to_string(pair);
        const int from = JuceCorvellLib::GetAttribute<int>("dest-from" + suffix, &node, nullptr, -1, constants, kIntMax);
        const int to = JuceCorvellLib::GetAttribute<int>("dest-to" + suffix, &node, nullptr, -1, constants, kIntMax);
        if (from < 0 || to <= from)
            break;
        // Both ends are included: 4 to 6 adds 4, 5 and 6, and with nb-dest 10 a range of 8 to 4000
        // adds 8 and 9. The 64-bit counter can step past the largest int, where an int would
        // overflow.
        for (std::int64_t d = from; d <= std::min<std::int64_t>(to, lastShown); ++d)
            dests.push_back(static_cast<std::int32_t>(d));
    }

    mGroups.AddDestsToGroup(dests, id);
    const int parent = JuceCorvellLib::GetAttribute<int>("parent", &node, nullptr, -1, constants, 255);
    if (parent >= 0)
        mGroups.AddDestsToGroup(dests, static_cast<std::uint8_t>(parent));
    // Counts on from the id in use, also when it was given explicitly: after id 10 comes 11.
    nextId = id + 1;
}

void DestinationEditorBase::UpdateAfterChildrenLoading()
{
    IModulationEditor::UpdateAfterChildrenLoading();
    // Children may be loaded again, so the listeners of the old rows are taken off before the rows
    // are forgotten.
    for (const DestinationRow& row : mRows)
    {
        if (row.mAmount != nullptr)
            row.mAmount->RemoveListener(this);
        if (row.mSidechainSource != nullptr)
            row.mSidechainSource->RemoveListener(this);
    }
    mRows.clear();

    // For an editor named Env the first row is "Env Dest 1 Container", with parts such as "Env
    // Dest 1 Text". Numbering starts at 1 and must have no gap, as the first missing container
    // ends the search.
    const std::string prefix = getName().toStdString() + " Dest ";
    for (int a = 1;; ++a)
    {
        const std::string rowName = prefix + std::to_string(a) + " ";
        SmartComponent* container = FindChildComponent(rowName + "Container", true);
        if (container == nullptr)
            break;
        DestinationRow row;
        row.mContainer = container;
        row.mText = container->FindChildComponent(rowName + "Text", false);
        row.mAmount = dynamic_cast<SoftBar*>(container->FindChildComponent(rowName + "Amount", false));
        // These two parts are required, and Refresh uses them without a test. The other parts may
        // be absent; their pointers then stay null and are tested before use.
        if (row.mText == nullptr || row.mAmount == nullptr)
            CORVELL_THROW("[DestinationEditorBase] must define a Text component and an Amount Slider");
        row.mOffOn = dynamic_cast<ButtonControlled*>(container->FindChildComponent(rowName + "OffOn", false));
        // The component and its view are set together or not at all: one is compared with the
        // sender of mouse events, the other is bound to a parameter.
        if (SmartComponent* source = container->FindChildComponent(rowName + "Sidechain Source", false))
            if (auto* view = dynamic_cast<DeclarativeUI::IViewControlled*>(source))
            {
                row.mSidechainSource = source;
                row.mSidechainSourceView = view;
            }
        row.mSidechainAmount =
            dynamic_cast<SoftBar*>(container->FindChildComponent(rowName + "Sidechain Amount", false));
        row.mSidechainAmountBorder = container->FindChildComponent(rowName + "Sidechain Amount Border", false);
        // The amount bar reports hovering and the sidechain source reports drags and double
        // clicks.
        row.mAmount->AddListener(this);
        if (row.mSidechainSource != nullptr)
            row.mSidechainSource->AddListener(this);
        mRows.push_back(row);
    }

    mGlobalOffOn = dynamic_cast<ButtonControlled*>(FindChildComponent(getName().toStdString() + " OffOn", true));
    mZoomables.clear();
    CollectZoomables(*this, mZoomables);

    if (mDestNames.size() != mNbDest)
        CORVELL_THROW("[DestinationEditorBase] wrong number of destination names defined");
}

void DestinationEditorBase::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    IModulationEditor::InitAfterAllGUILoaded(shared);
    if (mSourceEditor != nullptr)
        mSourceEditor->RemoveListener(this);
    // The source editor is found by name among all components, which is why this waits until the
    // whole interface is loaded. When none is found the pointer is null, and showing, hiding and
    // colouring do nothing.
    mSourceEditor = dynamic_cast<SourceEditorBase*>(shared.FindComponent(mSourceEditorName));
    // Told when it goes, so no show or hide reaches a destroyed editor.
    if (mSourceEditor != nullptr)
        mSourceEditor->AddListener(this);
}

void DestinationEditorBase::Refresh()
{
    if (mRows.empty())
        return;
    std::vector<DestinationEntry> entries = GetDestsOfSource(mOwnerIndex);
    // With five destinations and three rows the first three are shown. The loop below indexes
    // mRows by entry and depends on this cut.
    if (entries.size() > mRows.size())
        entries.resize(mRows.size());
    // The destinations shown until now stop showing this source's modulation: closing hides
    // what the old list showed, and a new list hides what it no longer holds.
    if (entries.empty())
    {
        // The entries are cleared only after closing, since hiding walks them to take the source
        // off each destination.
        CloseComponent();
        mEntries.clear();
        return;
    }
    // Example: going from destinations 2 and 5 to 5 and 7 hides the source on 2 alone; showing it
    // on 7 is left to setVisible.
    if (HasSourceDisplay() && isVisible())
        for (const DestinationEntry& old : mEntries)
            if (std::none_of(entries.begin(), entries.end(),
                             [&old](const DestinationEntry& e) { return e.mDestination == old.mDestination; }))
                HideSourceOnDest(old.mDestination);
    mEntries = std::move(entries);

    for (std::size_t i = 0; i < mEntries.size(); ++i)
    {
        const DestinationEntry& entry = mEntries[i];
        const DestinationRow& row = mRows[i];
        row.mContainer->OpenComponent();
        row.mText->SetText(entry.mName);
        row.mText->repaint();
        Rebind(*row.mAmount, entry.mAmountParamId);
        // The value -1 stands for no parameter and is not bound.
        if (row.mOffOn != nullptr && entry.mSecondParamId != -1)
            Rebind(*row.mOffOn, entry.mSecondParamId);
        if (row.mSidechainSourceView != nullptr && row.mSidechainAmount != nullptr)
        {
            Rebind(*row.mSidechainSourceView, entry.mSidechainSourceParamId);
            Rebind(*row.mSidechainAmount, entry.mSidechainAmountParamId);
            // Comes after both bindings, because it reads the value of the newly bound source.
            UpdateSidechainView(row);
        }
    }
    if (mGlobalOffOn != nullptr)
    {
        const std::int32_t activated = GetSourceActivatedParamId(mOwnerIndex);
        if (activated != -1)
            Rebind(*mGlobalOffOn, activated);
    }
    for (std::size_t i = mEntries.size(); i < mRows.size(); ++i)
        mRows[i].mContainer->CloseComponent();

    const float scale = GetScaleFactor();
    // An offset near the attribute's int limit, times the scale, fits no int.
    int x = mOwnerArea.getX() + Utils::LayoutPixels(static_cast<double>(scale) * mOffsetXFromSource);
    // Keeps the editor within its parent's width. With the owner at 100, an offset of -20 and a
    // scale of 1.5, x is 70; in a parent 400 wide an editor 350 wide is then moved back to 50.
    if (x < 0)
        x = 0;
    else
        x = std::min(x, getParentWidth() - getWidth());
    setTopLeftPosition(x, mOwnerArea.getBottom());

    for (ZoomableComponent* zoomable : mZoomables)
        zoomable->UpdateContentBounds();
    // Opened last, when entries, bindings and position are in place, because setVisible sends its
    // signals from mEntries.
    OpenComponent();
}

// Shows the amount and its border while a sidechain source is chosen, and tints both in that
// source's colour. It runs after each Refresh and whenever the user edits the source.
void DestinationEditorBase::UpdateSidechainView(const DestinationRow& row)
{
    if (row.mSidechainSourceView == nullptr || row.mSidechainAmount == nullptr)
        return;
    // Both layouts leave the sidechain unbound: then there is nothing to show.
    const DeclarativeUI::IParameterController* source = FirstController(*row.mSidechainSourceView);
    const bool shown = source != nullptr && source->GetValue() > 0.0f;
    if (shown)
        row.mSidechainAmount->OpenComponent();
    else
        row.mSidechainAmount->CloseComponent();
    if (row.mSidechainAmountBorder != nullptr)
    {
        if (shown)
            row.mSidechainAmountBorder->OpenComponent();
        else
            row.mSidechainAmountBorder->CloseComponent();
    }
    if (source == nullptr || !HasSourceDisplay())
        return;
    // The selector's index 0 means no source, so colours are looked up one lower: index 3 uses
    // colour 2, while index 0 gives -1, for which there is no colour, and the old tint stays.
    const std::optional<juce::Colour> colour = SourceColour(source->GetDiscreteIndex() - 1);
    if (!colour)
        return;
    if (row.mSidechainAmount->mBarValueColour != *colour)
    {
        row.mSidechainAmount->mBarValueColour = *colour;
        row.mSidechainAmount->repaint();
    }
    if (row.mSidechainAmountBorder != nullptr)
    {
        row.mSidechainAmountBorder->SetBorderColour(*colour);
        row.mSidechainAmountBorder->repaint();
    }
    row.mSidechainAmount->repaint();
}

void DestinationEditorBase::NotifyGroupsOfDest(std::int32_t dest)
{
    for (const std::uint8_t group : mGroups.GetGroupsOfDest(dest))
        mGroupIsEdited(1, group);
}

// The signals go out before the base class changes the visibility, so isVisible still gives the
// previous state to anyone who asks while handling them.
void DestinationEditorBase::setVisible(bool visible)
{
    if (visible)
        for (const DestinationEntry& entry : mEntries)
        {
            mDestIsEdited(1, entry.mDestination);
            mDestSwitchModId(entry.mAmountParamId, entry.mDestination);
            NotifyGroupsOfDest(entry.mDestination);
        }
    else
    {
        // Switches off every destination and not just the current entries, since Refresh may have
        // replaced the list while the editor was open. The second condition keeps the index within
        // the signal's int.
        for (std::uint32_t d = 0; d < mNbDest && d <= static_cast<std::uint32_t>(kIntMax); ++d)
            mDestIsEdited(0, static_cast<int>(d));
        for (const std::uint8_t group : mGroups.GetGroupIds())
            mGroupIsEdited(0, group);
    }
    // Hover marks are cleared on opening as well as on closing, so none is left from an earlier
    // showing.
    for (const DestinationEntry& entry : mEntries)
        mAmountIsHovered(0, entry.mDestination);
    if (HasSourceDisplay())
        for (const DestinationEntry& entry : mEntries)
        {
            if (visible)
                ShowSourceOnDest(entry.mDestination, mOwnerIndex, entry.mAmountParamId);
            else
                HideSourceOnDest(entry.mDestination);
        }
    IModulationEditor::setVisible(visible);
}

// Narrows the display to the row under the mouse. With rows for destinations 2, 5 and 7, entering
// the bar of 5 hides the source on 2 and 7 and shows it on 5; leaving the bar hides it on all
// three.
void DestinationEditorBase::OnAmountHover(const SoftBar* bar, bool entered)
{
    // All groups are switched off first, then those of the bar's destination are switched on
    // again, both on entering and on leaving.
    for (const std::uint8_t group : mGroups.GetGroupIds())
        mGroupIsEdited(0, group);
    for (std::size_t i = 0; i < mEntries.size() && i < mRows.size(); ++i)
    {
        const DestinationEntry& entry = mEntries[i];
        if (mRows[i].mAmount == bar)
        {
            mAmountIsHovered(entered ? 1 : 0, entry.mDestination);
            NotifyGroupsOfDest(entry.mDestination);
            if (HasSourceDisplay())
            {
                if (entered)
                    ShowSourceOnDest(entry.mDestination, mOwnerIndex, entry.mAmountParamId);
                else
                    HideSourceOnDest(entry.mDestination);
            }
        }
        else if (HasSourceDisplay())
            HideSourceOnDest(entry.mDestination);
    }
}

void DestinationEditorBase::onSmartComponentMouseEnter(SmartComponent* component, const juce::MouseEvent& /*event*/)
{
    if (const auto* bar = dynamic_cast<const SoftBar*>(component))
        OnAmountHover(bar, true);
}

void DestinationEditorBase::onSmartComponentMouseExit(SmartComponent* component, const juce::MouseEvent& /*event*/)
{
    if (const auto* bar = dynamic_cast<const SoftBar*>(component))
        OnAmountHover(bar, false);
}

void DestinationEditorBase::onSmartComponentDoubleClicked(SmartComponent* component, const juce::MouseEvent& /*event*/)
{
    OnSidechainEdited(component);
}

void DestinationEditorBase::onSmartComponentMouseDrag(SmartComponent* component, const juce::MouseEvent& /*event*/)
{
    OnSidechainEdited(component);
}

// Drags and double clicks both end here, as either can change the chosen source. Amount bars are
// listened to as well and send the same events, but their value has no bearing on the sidechain
// view, so they are turned away first.
void DestinationEditorBase::OnSidechainEdited(const SmartComponent* component)
{
    if (component == nullptr || dynamic_cast<const SoftBar*>(component) != nullptr)
        return;
    for (std::size_t i = 0; i < mEntries.size() && i < mRows.size(); ++i)
        if (mRows[i].mSidechainSource == component && mRows[i].mSidechainAmount != nullptr)
            UpdateSidechainView(mRows[i]);
}

// Clears each pointer held to the component, so that later calls find null or a shorter list
// instead of a destroyed object. Components are matched by address alone.
void DestinationEditorBase::onSmartComponentDeleted(SmartComponent* component)
{
    if (component == mSourceEditor)
        mSourceEditor = nullptr;
    if (component == mGlobalOffOn)
        mGlobalOffOn = nullptr;
    mZoomables.erase(std::remove_if(mZoomables.begin(), mZoomables.end(),
                                    [component](const ZoomableComponent* z) {
                                        return static_cast<const SmartComponent*>(z) == component;
                                    }),
                     mZoomables.end());
    ForgetRowsOf(component);
}

void DestinationEditorBase::ForgetRowsOf(const SmartComponent* component) noexcept
{
    for (DestinationRow& row : mRows)
    {
        if (row.mOffOn == component)
            row.mOffOn = nullptr;
        if (row.mSidechainSource == component)
        {
            row.mSidechainSource = nullptr;
            // Cleared along with the component, since both pointers refer to the same object.
            row.mSidechainSourceView = nullptr;
        }
        if (row.mSidechainAmount == component)
            row.mSidechainAmount = nullptr;
        if (row.mSidechainAmountBorder == component)
            row.mSidechainAmountBorder = nullptr;
    }
    // A row without its container, text or amount cannot be filled: it ends the list there.
    const auto broken = std::find_if(mRows.begin(), mRows.end(), [component](const DestinationRow& row) {
        return row.mContainer == component || row.mText == component || row.mAmount == component;
    });
    if (broken != mRows.end())
    {
        // Example: if the text of the second of four rows goes, one row is left and the entries
        // are cut to one, which keeps the two lists paired.
        const auto rows = static_cast<std::size_t>(broken - mRows.begin());
        mRows.resize(rows);
        if (mEntries.size() > rows)
            mEntries.resize(rows);
    }
}

// Replaces the name in the list and does not refresh rows already shown. A negative index, or one
// past the end, is logged and changes nothing.
void DestinationEditorBase::SetDestName(const std::string& name, std::int32_t dest)
{
    if (dest >= 0 && static_cast<std::size_t>(dest) < mDestNames.size())
    {
        mDestNames[static_cast<std::size_t>(dest)] = name;
        return;
    }
    CLog::Log("gui", kLogError,
              "[SegmentsDestinationQuickEditPopup] Slot SetDestNameused with an invalid index " + std::to_string(dest));
}

void DestinationEditorBase::ShowSourceOnDest(std::int32_t dest, std::int32_t source, std::int32_t amountParamId)
{
    if (mSourceEditor != nullptr)
        mSourceEditor->ShowSourceOnDest(dest, source, amountParamId);
}

void DestinationEditorBase::HideSourceOnDest(std::int32_t dest)
{
    if (mSourceEditor != nullptr)
        mSourceEditor->HideSourceOnDest(dest);
}

// Gives no colour without a source editor or for an index outside its colour list, so callers can
// pass the -1 that stands for no source.
std::optional<juce::Colour> DestinationEditorBase::SourceColour(std::int32_t source) const
{
    if (mSourceEditor == nullptr || source < 0 || static_cast<std::size_t>(source) >= mSourceEditor->mSrcColors.size())
        return std::nullopt;
    return mSourceEditor->mSrcColors[static_cast<std::size_t>(source)];
}

} // namespace Corvell::JuceCorvellLib
