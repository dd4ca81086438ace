#pragma once

#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"

#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "wrapperlib/src/CorvellProcessor/FeedbackStream.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace KeystrandTest
{

class StreamParameterModel;

/** A test controller whose parameter may be a stream data parameter holding a stream. */
class StreamParameterController : public TestParameterController,
                                  public Corvell::JuceCorvellLib::DeclarativeUI::IDataParameterController
{
public:
    StreamParameterController(StreamParameterModel& model, std::int32_t paramId, IViewControlled* view);

    bool IsDataParameter() const override;
    std::string GetValueData() const override { return {}; }
    Corvell::WrapperLib::FeedbackStream* GetFeedbackStream() const override;

private:
    StreamParameterModel& mStreamModel;
};

/** The test model with stream data parameters: `mDataIds` are data parameters, `mStreams`
    the streams they hold (none until published). */
class StreamParameterModel : public TestParameterModel
{
public:
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent*,
                                                                     IViewControlled* view) override
    {
        return std::make_unique<StreamParameterController>(*this, paramId, view);
    }

    /** The engine publishes a stream in the parameter: its views rebind. */
    void Publish(std::int32_t paramId, Corvell::WrapperLib::FeedbackStream* stream)
    {
        mStreams[paramId] = stream;
        HostChange(paramId, 0.0f);
    }

    std::set<std::int32_t> mDataIds;
    std::map<std::int32_t, Corvell::WrapperLib::FeedbackStream*> mStreams;
};

inline StreamParameterController::StreamParameterController(StreamParameterModel& model, std::int32_t paramId,
                                                            IViewControlled* view)
    : TestParameterController(model, paramId, view), mStreamModel(model)
{
}

inline bool StreamParameterController::IsDataParameter() const
{
    return mStreamModel.mDataIds.count(GetParamId()) != 0;
}

inline Corvell::WrapperLib::FeedbackStream* StreamParameterController::GetFeedbackStream() const
{
    const auto found = mStreamModel.mStreams.find(GetParamId());
    return found != mStreamModel.mStreams.end() ? found->second : nullptr;
}

} // namespace KeystrandTest
