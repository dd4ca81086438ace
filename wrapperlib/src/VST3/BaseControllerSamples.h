#pragma once

#include "basictools/log/CLog.h"
#include "wrapperlib/src/Samples/ISamplesManager.h"
#include "wrapperlib/src/Samples/SamplesManager.h"

#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

/** Has `manager` check each of its samples (so that what it finds missing can be relocated)
    and tells its listeners, the missing-sample popup among them, the status of each; with
    `logMissing`, each missing file is also logged. Message thread. */
inline void ReportSampleStatuses(JuceCorvellLib::ISamplesManager& manager, bool logMissing)
{
    const std::vector<int32_t> ids = manager.GetSampleParamIds();
    for (const int32_t id : ids)
    {
        std::string path;
        const int32_t status = manager.CheckSample(id, path);
        if (logMissing && status != kSampleOk && status != kSampleEmptyPath && !path.empty())
            CLog::LogError("preset", "Missing sample: ", path);
        manager.NotifySampleChanged(id, status, path);
    }
}

} // namespace Corvell::WrapperLib
