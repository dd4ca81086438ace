#pragma once

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <vector>

namespace Steinberg::Vst
{

/** The changes of one parameter in one block, as a host hands them to process.

    Points stay sorted by sample offset; a point at an offset already present replaces its value.
    The capacity is fixed at construction: a full queue refuses further points, so filling it on
    the audio thread never allocates. Owned by its ParameterChanges (or the caller); reference
    counting does not delete it.
*/
class ParamValueQueue : public IParamValueQueue
{
public:
    static constexpr int32 kDefaultMaxPoints = 64;

    explicit ParamValueQueue(int32 maxPoints = kDefaultMaxPoints);
    virtual ~ParamValueQueue() = default;

    /** Starts the queue over for another parameter. */
    void setParamID(ParamID id) noexcept;
    /** Drops every point. */
    void clear() noexcept;
    /** How many points the queue can hold. */
    int32 getMaxPoints() const noexcept { return static_cast<int32>(points.size()); }

    //---IParamValueQueue
    ParamID PLUGIN_API getParameterId() override { return paramId; }
    int32 PLUGIN_API getPointCount() override { return pointCount; }
    tresult PLUGIN_API getPoint(int32 index, int32& sampleOffset, ParamValue& value) override;
    tresult PLUGIN_API addPoint(int32 sampleOffset, ParamValue value, int32& index) override;

    //---FUnknown
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

private:
    struct Point
    {
        int32 sampleOffset = 0;
        ParamValue value = 0.0;
    };

    ParamID paramId = kNoParamId;
    std::vector<Point> points;
    int32 pointCount = 0;
};

/** The parameter changes of one block: up to a fixed number of parameters, one queue each,
    in the order they were first added.

    @code
    ParameterChanges changes (64);
    int32 queueIndex = 0;
    if (auto* queue = changes.addParameterData (gainId, queueIndex))
        queue->addPoint (0, 0.5, pointIndex);
    processor->process (data);          // data.inputParameterChanges = &changes
    changes.clearQueue ();
    @endcode
*/
class ParameterChanges : public IParameterChanges
{
public:
    explicit ParameterChanges(int32 maxParameters = 0,
                              int32 maxPointsPerQueue = ParamValueQueue::kDefaultMaxPoints);
    virtual ~ParameterChanges() = default;

    ParameterChanges(const ParameterChanges&) = delete;
    ParameterChanges& operator=(const ParameterChanges&) = delete;

    /** Changes the capacity (allocates; not on the audio thread) and empties the changes. */
    void setMaxParameters(int32 maxParameters);
    /** How many parameters fit. */
    int32 getMaxParameters() const noexcept { return static_cast<int32>(queues.size()); }
    /** Drops every queue's points and forgets their parameters; never allocates. */
    void clearQueue() noexcept;

    //---IParameterChanges
    int32 PLUGIN_API getParameterCount() override { return usedCount; }
    IParamValueQueue* PLUGIN_API getParameterData(int32 index) override;
    /** The queue of id (the existing one, or the next free one); null when all are taken. */
    IParamValueQueue* PLUGIN_API addParameterData(const ParamID& id, int32& index) override;

    //---FUnknown
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

private:
    std::vector<ParamValueQueue> queues;
    int32 maxPointsPerQueue;
    int32 usedCount = 0;
};

} // namespace Steinberg::Vst
