/*
 * Binds feedback rings to parameter ids, so that a widget built in a StreamView can reach a ring
 * through the controller of its parameter. AddStream records the name, the data and the ring under
 * one id, and the controllers made by the model look the ring up by their own id. The model stores
 * plain pointers and owns no ring, so a ring has to live as long as a controller may hand it out.
 */
#pragma once

#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/widgets/displays/StreamFeedbackTracer.h"
#include "wrapperlib/src/CorvellProcessor/FeedbackStream.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** Parameters whose data names an engine ring, as the product's stream parameters do. */
class StreamParameterModel : public FeatureParameterModel
{
public:
    class Controller : public FeatureParameterController
    {
    public:
        Controller(StreamParameterModel& model, std::int32_t paramId, IViewControlled* view)
            : FeatureParameterController(model, paramId, view), mStreamModel(model)
        {
        }
        Corvell::WrapperLib::FeedbackStream* GetFeedbackStream() const override
        {
            // Looked up on each call, so a ring bound after the controller was made is still
            // found. An id without an entry and an id bound to null both give null, and find adds
            // no entry to the map.
            const auto found = mStreamModel.mRings.find(GetParamId());
            return found == mStreamModel.mRings.end() ? nullptr : found->second;
        }

    private:
        // A reference, so the model must outlive its controllers.
        StreamParameterModel& mStreamModel;
    };

    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent*,
                                                                     IViewControlled* view) override
    {
        return std::make_unique<Controller>(*this, paramId, view);
    }

    /** Parameter `paramId` becomes a stream parameter holding `ring` (null: not yet bound). */
    void AddStream(std::int32_t paramId, Corvell::WrapperLib::FeedbackStream* ring)
    {
        mParameters[paramId].mName = "Stream" + std::to_string(paramId);
        mExtras[paramId].mData = std::vector<std::uint8_t>(8, 0);
        mRings[paramId] = ring;
    }

    std::map<std::int32_t, Corvell::WrapperLib::FeedbackStream*> mRings;
};

using StreamView = BasicActionsView<StreamParameterModel, ActionsBuilder>;

} // namespace KeystrandTest
