#include "basictools/loader/MultiThreadLoader.h"

#include "basictools/log/CLog.h"

#include <exception>
#include <map>
#include <mutex>

namespace Corvell
{
namespace
{
struct LoadEntry
{
    std::mutex mutex;
    int32_t status = MultiThreadLoader::kNotRead;
};

// Every file name ever requested, for the life of the module. Entries are never removed, so
// a reference to one stays valid after the registry lock is released.
struct LoadRegistry
{
    std::mutex mutex;
    std::map<std::string, LoadEntry, std::less<>> entries;
};

LoadRegistry& Registry()
{
    static LoadRegistry registry;
    return registry;
}
} // namespace

MultiThreadLoader::~MultiThreadLoader() = default;

int32_t MultiThreadLoader::LoadOnce(const std::string& fileName, void* context)
{
    LoadRegistry& registry = Registry();
    std::unique_lock registryLock(registry.mutex);
    LoadEntry& entry = registry.entries.try_emplace(fileName).first->second;
    std::lock_guard entryLock(entry.mutex);
    registryLock.unlock();

    if (entry.status == kNotRead)
    {
        mFileName = fileName;
        try
        {
            entry.status = ReadContent(context);
        }
        catch (const std::exception& e)
        {
            CLog::Log("description", kLogError, "[XML] Error on parse file " + fileName + " : " + e.what());
            entry.status = kReadFailed;
        }
        catch (...)
        {
            CLog::Log("description", kLogError, "[XML] Error on parse file " + fileName);
            entry.status = kReadFailed;
        }
    }
    return entry.status;
}

} // namespace Corvell
