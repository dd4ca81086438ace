#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"

#include <juce_events/juce_events.h>

#include <boost/signals2/signal.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class CopyIcon;
class IUndoSystem;

/** Copies one block of settings onto another with two clicks on a row of copy icons (action
    "copyselector"): the first click picks the source and fires "TrigCopy", the second picks
    the target and fires "TrigPaste"; whatever copies answers with the slot "PasteDone". The
    paste is one undo transaction. A target whose group flag is set brings its whole group.
    @code
    <copyselector title="envCopy" nb-components="2" transaction_name="Paste Envelope @"
                  copy-text="Copy" copied-text="Copied" paste-text="Paste">
      <multiple_params param="CopyIndex"/><multiple_params param="Copy1"/><multiple_params param="Copy2"/>
      <multiple_params param="Group1"/><multiple_params param="Group2"/>
      <component name="EnvCopy1"/><component name="EnvCopy2"/>
    </copyselector>
    @endcode
    Bound to the selection parameter, one on/off parameter per icon, then the C group flags.
    A paste nobody answers has its transaction closed on the next click or after a timeout
    (kDefaultPasteTimeoutMs), so it cannot swallow later changes. GUI thread only. */
class CopySelector : public DeclarativeUI::ISmartComponentListener,
                     public DeclarativeUI::IViewControlled,
                     public DeclarativeUI::Signals,
                     public DeclarativeUI::Slots,
                     private juce::Timer
{
public:
    enum State : std::int32_t
    {
        Idle = 0,
        CopyPending = 1
    };

    static constexpr std::int32_t kDefaultComponentCount = 6;
    /** More icons than this is no row of icons: the group flags are sized from it. */
    static constexpr std::int32_t kMaxComponentCount = 1024;
    static constexpr int kDefaultPasteTimeoutMs = 2000;

    /** Reads the parameters, the attributes and the "component" children (CopyIcons). */
    static std::unique_ptr<DeclarativeUI::ISmartComponentListener> Create(const DeclarativeUI::ActionCreation& creation);

    CopySelector(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                 const std::vector<std::int32_t>& paramIds, std::int32_t componentCount);
    ~CopySelector() override;

    /** Listens to the icon and gives it the copy text. */
    void AddIcon(CopyIcon& icon);
    /** The texts of the icons: copy (idle), copied (the source) and paste (the others). */
    void SetTexts(std::string copyText, std::string copiedText, std::string pasteText);
    /** An "@" in the name stands for the target's index; empty: the title. */
    void SetTransactionName(std::string name) { mTransactionName = std::move(name); }
    void SetShowOnCopy(bool show) noexcept { mShowOnCopy = show; }
    void SetResetToFirstIndex(bool reset) noexcept { mResetToFirstIndex = reset; }
    /** How long a paste may stay unanswered before its transaction is closed. */
    void SetPasteTimeoutMs(int milliseconds) noexcept { mPasteTimeoutMs = std::max(1, milliseconds); }

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;
    void UpdateViewFromModel(std::int32_t paramId) override;

    /** The click protocol on the icon of index `index`, as a click on it runs it. */
    void Click(std::int32_t index);
    /** The slot "PasteDone". */
    void PasteDone();

    State GetState() const noexcept { return mState; }
    std::uint32_t GetSelectedIndex() const noexcept { return mSelectedIndex; }
    bool IsTransactionOpen() const noexcept { return mTransactionOpen; }
    bool GetGroupFlag(std::int32_t component) const noexcept;
    /** The transaction name of a paste onto `target`. */
    std::string TransactionNameFor(std::int32_t target) const;

private:
    void SelectIndex(std::int32_t index);
    void RefreshIcons();
    void FinishPaste();
    void CloseTransaction();
    IUndoSystem* GetUndoSystem() const;
    void timerCallback() override;

    std::uint32_t mSelectedIndex = 0;
    State mState = Idle;
    std::vector<CopyIcon*> mIcons;
    std::string mCopyText;
    std::string mCopiedText;
    std::string mPasteText;
    std::int32_t mComponentCount = kDefaultComponentCount;
    std::vector<bool> mGroupFlags;
    bool mTransactionOpen = false;
    IUndoSystem* mTransactionUndo = nullptr;
    std::string mTransactionName;
    bool mShowOnCopy = false;
    bool mResetToFirstIndex = true;
    int mPasteTimeoutMs = kDefaultPasteTimeoutMs;
    std::vector<std::int32_t> mParamIds;
    boost::signals2::signal<void()> mTrigCopy;
    boost::signals2::signal<void()> mTrigPaste;
};

} // namespace Corvell::JuceCorvellLib
