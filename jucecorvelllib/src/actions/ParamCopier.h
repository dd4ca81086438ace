#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"

#include <boost/signals2/signal.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A clipboard for N identical blocks of B consecutive parameters (one per slot, part or
    step). Each block has a selector parameter (1 = selected), and an index parameter names the
    current block. "Copy" takes the selected blocks (or "CopyAtIndex" one block), optionally as
    their default values; "Paste" writes them into the current block and the following ones, or
    into every selected block. Data parameters are copied as bytes, up to kMaxDataBytes each.
    @code
    <param_copier title="step-copy" selectors_count="4" jump="2" transaction_name="Paste step @">
      <multiple_params param="SEL_1"/> ... <multiple_params param="SEL_4"/>
      <multiple_params param="STEP_1_FIRST"/><multiple_params param="STEP_1_LAST"/>
      <multiple_params param="STEP_INDEX"/>
    </param_copier>
    @endcode
    "PasteFirst" and "PasteLast" bracket a paste in one undo transaction; a transaction that
    is already open is joined. The clipboard lives in memory only. GUI thread only. */
class ParamCopier : public DeclarativeUI::IViewControlled,
                    public DeclarativeUI::ISmartComponentListener,
                    public DeclarativeUI::Signals,
                    public DeclarativeUI::Slots
{
public:
    /** The largest data value the clipboard takes. */
    static constexpr std::size_t kMaxDataBytes = 1280;
    /** The most clipboard entries (N × B): both numbers come from the view file. */
    static constexpr std::int64_t kMaxEntries = 4096;

    struct Settings
    {
        std::int32_t mBlockCount = 0;
        std::int32_t mParamsPerBlock = 0;
        bool mDataMode = false;
        bool mCopyAsReset = false;
        bool mPasteInSelected = false;
        /** The index parameter's first value names block 0 (no empty first entry). */
        bool mNotEmpty = false;
        /** May hold "@", replaced by the block number. */
        std::string mTransactionName;
    };

    static std::unique_ptr<DeclarativeUI::ISmartComponentListener> Create(const DeclarativeUI::ActionCreation& creation);

    /** `paramIds`: the N selectors, the N × B block parameters block after block, then the
        index parameter. Throws when N × B exceeds kMaxEntries or the list is of another size. */
    ParamCopier(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                const std::vector<std::int32_t>& paramIds, Settings settings);
    ~ParamCopier() override;

    /** Appends block `block` to the clipboard; false, and nothing emitted, when a parameter
        does not match the mode or a data value is too large. */
    bool CopyAtIndex(std::int32_t block, bool asReset, bool announce);
    /** Starts a new clipboard with every selected block, one after the other. */
    void CopySelected(bool asReset);
    /** Writes the clipboard from block `first` on (or into every selected block). */
    void PasteAt(std::int32_t first, bool announce);
    void PasteCurrent();

    void BeginPasteTransaction();
    void EndPasteTransaction();
    /** The transaction name with its first "@" replaced by the current block's number. */
    std::string TransactionName() const;

    void UpdateViewFromModel(std::int32_t) override {}

    std::int32_t GetStoredCount() const noexcept { return mStoredCount; }

private:
    DeclarativeUI::IParameterController* ControllerAt(std::int64_t position) const;
    DeclarativeUI::IParameterController* BlockParam(std::int32_t block, std::int32_t k) const;
    bool IsBlockSelected(std::int32_t block, bool exactlyOne) const;
    std::int32_t IndexState() const;
    void ClearClipboard() noexcept { mStoredCount = 0; }

    Settings mSettings;
    std::vector<float> mValues;
    /** Each entry holds at most kMaxDataBytes; filled by the copies only. */
    std::vector<std::vector<std::uint8_t>> mData;
    std::int32_t mStoredCount = 0;
    bool mOwnsTransaction = false;
    boost::signals2::signal<void(int)> mCopySignal;
    boost::signals2::signal<void(int)> mPasteSignal;
    boost::signals2::signal<void()> mCopySignalVoid;
    boost::signals2::signal<void()> mPasteSignalVoid;
};

} // namespace Corvell::JuceCorvellLib
