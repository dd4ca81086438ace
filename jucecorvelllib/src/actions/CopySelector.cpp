/*
 * Turns clicks on a set of icons into a copy followed by a paste. In Idle a click picks the source
 * and fires mTrigCopy; in CopyPending a click picks the target, opens an undo transaction if it
 * can, and fires mTrigPaste. PasteDone then closes the transaction and brings the icons back to
 * Idle, while a timer closes it if no answer comes. The bound parameters have a fixed order: the
 * selection at 0, then one "chosen" parameter per component, then one group flag per component.
 */
#include "jucecorvelllib/src/actions/CopySelector.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ComputeStepRatio.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/actions/PanelActionSupport.h"
#include "jucecorvelllib/src/actions/ValueActionTags.h"
#include "jucecorvelllib/src/graphics/CopyIcon.h"
#include "wrapperlib/src/Undo/IUndoSystem.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace Corvell::JuceCorvellLib
{

namespace
{
// A value the icon never takes by itself: an icon put there from outside stays shown.
constexpr std::int32_t kKeptVisibleState = 3;
} // namespace

std::unique_ptr<DeclarativeUI::ISmartComponentListener> CopySelector::Create(const DeclarativeUI::ActionCreation& creation)
{
    const XmlNode& element = creation.mElement;
    DeclarativeUI::SShared& shared = creation.mShared;
    const DeclarativeUI::ParametersAttributes attributes =
        DeclarativeUI::ReadParametersAttributes(element, creation.mTitle, shared, "param");
    // The count fixes where the group flags begin in the parameter list, so it has to match the
    // number of "chosen" parameters bound there.
    std::int32_t count =
        GetAttributeNoConstants<int>("nb-components", &element, nullptr, kDefaultComponentCount, kMaxComponentCount);
    if (count < 0)
    {
        CORVELL_LOG_ERROR("gui", "[Copy Selector] ", creation.mTitle, " : nb-components ", count,
                          " is negative, the default is used");
        count = kDefaultComponentCount;
    }
    // Only a text that reads as the number 1 turns this on; a missing attribute or a word such as
    // "true" leaves it off.
    const bool showOnCopy = std::atoi(OwnAttributeText(&element, "show-on-copy").c_str()) == 1;

    auto selector = std::make_unique<CopySelector>(creation.mTitle, &creation.mBuilder, BoundParamIds(attributes), count);
    selector->SetShowOnCopy(showOnCopy);
    selector->SetTransactionName(OwnAttributeText(&element, "transaction_name"));
    const XmlAttribute* copy = XMLUtilsInternal::OwnAttribute(&element, "copy-text");
    const XmlAttribute* copied = XMLUtilsInternal::OwnAttribute(&element, "copied-text");
    const XmlAttribute* paste = XMLUtilsInternal::OwnAttribute(&element, "paste-text");
    // The texts are taken together or not at all, and before the icons are added, because AddIcon
    // gives each icon the copy text of that moment.
    if (copy != nullptr && copied != nullptr && paste != nullptr)
        selector->SetTexts(std::string(XMLUtilsInternal::ValueOf(copy)), std::string(XMLUtilsInternal::ValueOf(copied)),
                           std::string(XMLUtilsInternal::ValueOf(paste)));

    for (const XmlNode* child = XMLUtilsInternal::FirstChildElement(&element, ""); child != nullptr;
         child = XMLUtilsInternal::NextSiblingElement(child))
    {
        if (XMLUtilsInternal::NameOf(child) != "component")
            continue;
        const std::string name = OwnAttributeText(child, "name");
        DeclarativeUI::SmartComponent* component = shared.FindComponent(name);
        if (component == nullptr)
            CORVELL_THROW("[Copy Selector] Component " + name + " does not exist.");
        auto* icon = dynamic_cast<CopyIcon*>(component);
        if (icon == nullptr)
            CORVELL_THROW("[Copy Selector] Component " + name + " is not an CopyIcon.");
        // The order of the children matters: the first icon belongs to component 1, and
        // SelectIndex and FinishPaste rely on that position.
        selector->AddIcon(*icon);
    }
    selector->SetResetToFirstIndex(
        GetBoolAttributeOrDefault("reset-to-first-index", &element, nullptr, true, shared.mNumericConstants));
    return selector;
}

CopySelector::CopySelector(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                           const std::vector<std::int32_t>& paramIds, std::int32_t componentCount)
    : ISmartComponentListener(title), IViewControlled(generator, paramIds, nullptr),
      mComponentCount(std::clamp(componentCount, 0, kMaxComponentCount)), mParamIds(paramIds)
{
    RegisterSlot<void()>("PasteDone", std::function<void()>([this] { PasteDone(); }));
    RegisterSignal<void()>("TrigCopy", &mTrigCopy);
    RegisterSignal<void()>("TrigPaste", &mTrigPaste);
    // One flag per component, all off until UpdateViewFromModel brings a value. The size follows
    // the clamped count, which GetGroupFlag uses as its bound.
    mGroupFlags.assign(static_cast<std::size_t>(mComponentCount), false);
}

CopySelector::~CopySelector()
{
    EndSlotLifetime();
    stopTimer();
    // A paste still unanswered when the view goes must not leave the history recording into it.
    CloseTransaction();
}

void CopySelector::AddIcon(CopyIcon& icon)
{
    mIcons.push_back(&icon);
    icon.AddListener(this);
    icon.SetText(mCopyText);
}

void CopySelector::SetTexts(std::string copyText, std::string copiedText, std::string pasteText)
{
    mCopyText = std::move(copyText);
    mCopiedText = std::move(copiedText);
    mPasteText = std::move(pasteText);
}

bool CopySelector::GetGroupFlag(std::int32_t component) const noexcept
{
    // Components count from 1. Index 0, meaning no selection, and indexes past the count give
    // false instead of reaching outside the vector.
    return component >= 1 && component <= mComponentCount && mGroupFlags[static_cast<std::size_t>(component - 1)];
}

std::string CopySelector::TransactionNameFor(std::int32_t target) const
{
    if (mTransactionName.empty())
        return GetListenerName();
    std::string name = mTransactionName;
    // Replaces the first '@' by the target's number: "Paste to @" with target 3 becomes "Paste to
    // 3". A name without '@' is used as it is.
    if (const std::size_t at = name.find('@'); at != std::string::npos)
        name.replace(at, 1, std::to_string(target));
    return name;
}

IUndoSystem* CopySelector::GetUndoSystem() const
{
    // Each link may be missing; the caller then gets null and the paste runs without a
    // transaction.
    IPresetManager* presets = GetGenerator() != nullptr ? GetGenerator()->GetPresetManager() : nullptr;
    return presets != nullptr ? presets->GetUndoSystem() : nullptr;
}

// Writes the selection parameter and then the "chosen" parameter of each icon, 1 for a selected
// component and 0 for the rest. Index 0 matches no component, so it clears them all.
void CopySelector::SelectIndex(std::int32_t index)
{
    if (DeclarativeUI::IParameterController* selection = BoundControllerAt(*this, 0))
        WriteInGesture(*selection, std::clamp(DeclarativeUI::ComputeStepRatio(index, selection->GetNbDiscreteValues()),
                                              0.0f, 1.0f));
    mSelectedIndex = static_cast<std::uint32_t>(std::max(index, 0));

    // A group counts only for the paste target. With flags on 2 and 3, a paste click on 3 sets
    // both, while one on 1 sets 1 alone. The first click comes while mState is still Idle, so the
    // source is a single component.
    const bool group = mState == CopyPending && GetGroupFlag(index);
    for (std::size_t i = 1; i <= mIcons.size(); ++i)
    {
        DeclarativeUI::IParameterController* chosen = BoundControllerAt(*this, i);
        if (chosen == nullptr)
            continue;
        const auto component = static_cast<std::int32_t>(i);
        const bool on = group ? GetGroupFlag(component) : component == index;
        WriteInGesture(*chosen, on ? 1.0f : 0.0f);
    }
}

void CopySelector::RefreshIcons()
{
    for (CopyIcon* icon : mIcons)
    {
        if (mState == Idle)
        {
            icon->SetState(CopyIcon::Idle, 0);
            icon->SetText(mCopyText);
        }
        else
        {
            icon->SetState(CopyIcon::PastePossible, static_cast<std::int32_t>(mSelectedIndex));
            // The source icon shows the copied text, the others offer the paste.
            icon->SetText(static_cast<std::uint32_t>(icon->mIndex) == mSelectedIndex ? mCopiedText : mPasteText);
        }
        icon->repaint();
    }
}

void CopySelector::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    const auto found = std::find(mIcons.begin(), mIcons.end(), component);
    // The icon's own mIndex is passed on, not its position in the list; clicks from other
    // components are ignored.
    if (found != mIcons.end())
        Click((*found)->mIndex);
}

void CopySelector::Click(std::int32_t index)
{
    // The parameters are written before either signal fires, so that a receiver finds the source
    // or target already selected.
    SelectIndex(index);
    if (mState == Idle)
    {
        mTrigCopy();
        mState = CopyPending;
        for (CopyIcon* icon : mIcons)
        {
            if (mShowOnCopy)
                icon->OpenComponent();
            if (icon->mIndex == index)
                icon->StartFlash();
        }
        RefreshIcons();
        return;
    }

    // The click picks the target. A former paste nobody answered ends here.
    CloseTransaction();
    IUndoSystem* undo = GetUndoSystem();
    // Inside a transaction that someone else has open none is begun here, so CloseTransaction will
    // not end theirs. The paste itself goes on either way.
    if (undo != nullptr && !undo->IsInTransaction())
    {
        mTransactionOpen = true;
        // Kept so that CloseTransaction ends the transaction on the very object that began it.
        mTransactionUndo = undo;
        undo->BeginTransaction(TransactionNameFor(index), true);
    }
    mTrigPaste();
    // Tested after the signal: if PasteDone was called while it ran, the transaction is closed
    // already and a timer would have nothing to wait for.
    if (mTransactionOpen)
        startTimer(mPasteTimeoutMs);
}

// Can be called at any time and more than once: it stops the timer and does nothing further when
// no transaction of this selector is open.
void CopySelector::CloseTransaction()
{
    stopTimer();
    if (!mTransactionOpen)
        return;
    // Cleared before EndTransaction, so a call that comes back here during it finds nothing left
    // to close.
    mTransactionOpen = false;
    // Ended where it was begun: the builder may no longer reach the history while the view closes.
    if (IUndoSystem* undo = std::exchange(mTransactionUndo, nullptr))
        undo->EndTransaction(false);
}

void CopySelector::timerCallback()
{
    CORVELL_LOG_WARNING("gui", "[Copy Selector] ", GetListenerName(), " : no PasteDone after ", mPasteTimeoutMs,
                        " ms, the paste transaction is closed");
    // Just the transaction ends. mState stays CopyPending, so a late PasteDone still finishes the
    // paste and another click starts a new one.
    CloseTransaction();
}

void CopySelector::PasteDone()
{
    // Closed first, so that the parameter writes of the reset in FinishPaste stay outside the
    // paste's transaction.
    CloseTransaction();
    FinishPaste();
}

void CopySelector::FinishPaste()
{
    const auto target = static_cast<std::int32_t>(mSelectedIndex);
    const bool group = GetGroupFlag(target);
    for (std::size_t position = 0; position < mIcons.size(); ++position)
    {
        CopyIcon* icon = mIcons[position];
        // For a flagged target all icons of the group flash; otherwise the one at the target's
        // position does, so target 2 means position 1. With target 0 none flashes.
        const bool flashes = group ? GetGroupFlag(icon->mIndex) : static_cast<std::int32_t>(position) == target - 1;
        if (flashes)
            icon->StartFlash();
        else if (mShowOnCopy && icon->GetState() != kKeptVisibleState)
            icon->CloseComponent();
    }
    // Set before RefreshIcons, which chooses the icons' state and text from it.
    mState = Idle;
    if (mResetToFirstIndex)
        SelectIndex(0);
    RefreshIcons();
}

void CopySelector::onSmartComponentDeleted(DeclarativeUI::SmartComponent*)
{
    // The icons go with their view, together: touch none of them again. The listener base
    // still unregisters from the ones that remain.
    mIcons.clear();
}

// Keeps the cached group flags in step with their parameters and ignores the others. With 4
// components, entries 5 to 8 are the flags: entry 6 gives component 2, stored at position 1.
void CopySelector::UpdateViewFromModel(std::int32_t paramId)
{
    const auto found = std::find(mParamIds.begin(), mParamIds.end(), paramId);
    if (found == mParamIds.end())
        return;
    const auto entry = static_cast<std::int32_t>(found - mParamIds.begin());
    const std::int32_t component = entry - mComponentCount;
    if (entry <= mComponentCount || component > mComponentCount)
        return;
    // Any value above 0 counts as on. Without a controller the flag keeps its former value.
    if (const DeclarativeUI::IParameterController* flag = BoundControllerAt(*this, static_cast<std::size_t>(entry)))
        mGroupFlags[static_cast<std::size_t>(component - 1)] = flag->GetValue() > 0.0f;
}

} // namespace Corvell::JuceCorvellLib
