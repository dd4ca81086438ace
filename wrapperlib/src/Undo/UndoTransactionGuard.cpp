/*
 * Ties an explicit undo transaction to a scope: the constructor begins one unless one is already
 * open, and the destructor ends only what this guard began.
 */
#include "wrapperlib/src/Undo/UndoTransactionGuard.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/Undo/IUndoSystem.h"

#include <exception>

namespace Corvell::WrapperLib
{

UndoTransactionGuard::UndoTransactionGuard(JuceCorvellLib::IUndoSystem* undoSystem, const std::string& name,
                                           bool reverseUndoOrder, bool allowMergeAtEnd)
    : mUndoSystem(undoSystem), mEndArgument(allowMergeAtEnd)
{
    // Leaving mActive false makes a nested guard do nothing at its end, so the outer transaction
    // stays open.
    if (mUndoSystem == nullptr || mUndoSystem->IsInTransaction())
        return;
    mUndoSystem->BeginTransaction(name, reverseUndoOrder);
    mActive = true;
}

UndoTransactionGuard::~UndoTransactionGuard()
{
    if (!mActive)
        return;
    mActive = false;
    // Destructors are noexcept by default, so an exception leaving here would end the process.
    try
    {
        mUndoSystem->EndTransaction(mEndArgument);
    }
    catch (const std::exception& e)
    {
        CORVELL_LOG_ERROR("internal", "EndTransaction failed: ", e.what());
    }
    catch (...)
    {
        CORVELL_LOG_ERROR("internal", "EndTransaction failed");
    }
}

} // namespace Corvell::WrapperLib
