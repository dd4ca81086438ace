/*
 * Associates each view's shared build state, by address, with the samples manager its widgets use;
 * the table owns neither.
 */
#include "jucecorvelllib/src/SampleBrowser/SampleWidgetsManager.h"

#include <map>

namespace Corvell::JuceCorvellLib
{

namespace
{
std::map<const DeclarativeUI::SShared*, ISamplesManager*>& SampleManagers()
{
    static std::map<const DeclarativeUI::SShared*, ISamplesManager*> managers;
    return managers;
}
} // namespace

void SetSampleWidgetsManager(const DeclarativeUI::SShared& shared, ISamplesManager* manager)
{
    // Erasing on null drops the stale key, so another SShared later built at that address finds no
    // old manager.
    if (manager == nullptr)
        SampleManagers().erase(&shared);
    else
        SampleManagers()[&shared] = manager;
}

ISamplesManager* GetSampleWidgetsManager(const DeclarativeUI::SShared& shared)
{
    const auto found = SampleManagers().find(&shared);
    return found == SampleManagers().end() ? nullptr : found->second;
}

} // namespace Corvell::JuceCorvellLib
