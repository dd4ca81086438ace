#pragma once

#include <string>

namespace Corvell::JuceCorvellLib
{
class IUndoSystem;
}

namespace Corvell::WrapperLib
{

/** Opens an explicit transaction only when none is open, and ends it on every exit.
    A transaction begun by an outer user is never ended by an inner one.
    @code
    UndoTransactionGuard guard(undoSystem, "Convert to Multi", true, true);
    ... // changes made here form one step
    @endcode
*/
class UndoTransactionGuard
{
public:
    /** `undoSystem` may be null; `allowMergeAtEnd` is handed to EndTransaction. */
    UndoTransactionGuard(JuceCorvellLib::IUndoSystem* undoSystem, const std::string& name, bool reverseUndoOrder,
                         bool allowMergeAtEnd);
    UndoTransactionGuard(const UndoTransactionGuard&) = delete;
    UndoTransactionGuard& operator=(const UndoTransactionGuard&) = delete;
    ~UndoTransactionGuard();

    /** Whether this guard began the transaction. */
    bool IsActive() const noexcept { return mActive; }

private:
    JuceCorvellLib::IUndoSystem* mUndoSystem;
    bool mActive = false;
    bool mEndArgument;
};

} // namespace Corvell::WrapperLib
