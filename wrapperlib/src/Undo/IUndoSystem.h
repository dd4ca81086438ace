#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The undo history as editors, the preset manager, hardware controllers and the console
    see it: a linear list of transactions and a current state (0 is the initial state, i the
    state after transaction i).

    Nothing here throws: a step that fails is logged and reported by the answer of Undo,
    Redo and GoToState.
    @code
    if (undo.CanUndo() && !undo.Undo())
        showWarning();
    @endcode
*/
class IUndoSystem
{
public:
    /** Told after every change of the history or of the current state. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void UndoStateChanged() = 0;
    };

    /** A step of a lambda change: true when done, false to be run again later. */
    using StepFunction = std::function<bool()>;

    virtual ~IUndoSystem();

    /** Records a change made of two functions; false when it was not recorded. */
    virtual bool AddLambdaChange(StepFunction redo, StepFunction undo, const std::string& label) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual int32_t GetCurrentState() const = 0;
    virtual int64_t GetTransactionCount() const = 0;
    /** "Initial State" for 0; the name, the joined labels or "<Empty Transaction>" else. */
    virtual std::string GetTransactionName(int32_t state) const = 0;
    /** Steps back once; false when nothing could be undone or a change failed. */
    virtual bool Undo() = 0;
    virtual bool CanUndo() const = 0;
    /** Steps forward once; false when nothing could be redone or a change failed. */
    virtual bool Redo() = 0;
    virtual bool CanRedo() const = 0;
    /** True while an undo, redo, jump or clear runs (resumptions included). */
    virtual bool IsApplying() const = 0;
    virtual void Clear() = 0;
    /** Moves to `state`; false when refused or a change failed. A step that is not complete
        is resumed later from the message thread, and the answer is then true. */
    virtual bool GoToState(int32_t state) = 0;
    virtual void BeginTransaction(const std::string& name, bool reverseUndoOrder) = 0;
    virtual void EndTransaction(bool allowMerge) = 0;
    virtual void SetNextTransactionName(const std::string& name) = 0;
    virtual void ExtendLastTransaction() = 0;
    virtual void TouchMergeWindow() = 0;
    virtual bool IsInTransaction() const = 0;
    virtual bool HasPendingTransactionName() const = 0;
    virtual bool WouldStartNewTransaction() const = 0;
    virtual void SetReverseUndoOrder(bool reverse) = 0;

    /** Names some callers use for IsApplying and IsInTransaction. */
    bool IsApplyingTransaction() const { return IsApplying(); }
    bool IsTransactionOpen() const { return IsInTransaction(); }

    /** A listener is kept once; it must be removed before it is destroyed. */
    void AddListener(Listener* listener);
    void RemoveListener(Listener* listener);

protected:
    /** Calls every listener, in address order; a listener's exception is logged and the
        others are still called. */
    void NotifyListeners();

private:
    std::set<Listener*> mListeners;
};

} // namespace Corvell::JuceCorvellLib
