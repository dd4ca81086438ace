/*
 * Keeps a set of listener pointers it does not own and calls them on request, logging what one
 * throws so that the rest are still told.
 */
#include "wrapperlib/src/Undo/IUndoSystem.h"

#include "basictools/log/CLog.h"

#include <exception>
#include <vector>

namespace Corvell::JuceCorvellLib
{

IUndoSystem::~IUndoSystem() = default;

void IUndoSystem::AddListener(Listener* listener)
{
    if (listener != nullptr)
        mListeners.insert(listener);
}

void IUndoSystem::RemoveListener(Listener* listener)
{
    // Erasing a pointer that is not in the set does nothing.
    mListeners.erase(listener);
}

void IUndoSystem::NotifyListeners()
{
    // A listener may remove itself (or another) while being told.
    const std::vector<Listener*> snapshot(mListeners.begin(), mListeners.end());
    for (Listener* listener : snapshot)
    {
        // Skips a listener removed earlier in this round, as it may already be destroyed.
        if (mListeners.count(listener) == 0)
            continue;
        try
        {
            listener->UndoStateChanged();
        }
        catch (const std::exception& e)
        {
            CORVELL_LOG_ERROR("internal", "Undo listener failed: ", e.what());
        }
        catch (...)
        {
            CORVELL_LOG_ERROR("internal", "Undo listener failed");
        }
    }
}

} // namespace Corvell::JuceCorvellLib
