/*
 * Gives action tests a parameter manager whose descriptors can be edited per id and whose
 * presentation setters are recorded instead of applied, and a fixture that joins it with a
 * controller and constants. A test prepares those members, builds a context from a snippet, runs
 * its action and then reads the recorded calls.
 */
#pragma once

#include "tests/wrapperlib/actions/ActionsTestSupport.h"
#include "wrapperlib/src/actions/ParamInfoModifier.h"

#include <map>
#include <string>
#include <vector>

namespace Actions2Test
{

using namespace ActionsTest;

/** The fake manager with editable descriptors and the presentation setters recorded. */
class PresentationParamManager : public FakeParamManager, public IParamInfoEditor
{
public:
    /** One presentation call: what was set ("name", "mapping", "unit", "default") and its text. */
    struct Call
    {
        std::string mWhat;
        uint32_t mId;
        std::string mText;
        // The default value, or the mapping's maximum for a "mapping" call; 0 for the two text
        // calls.
        float mNumber = 0.0f;
    };

    /** The descriptor of `id`, editable; starts as the base fake's one. */
    ParameterDescriptor& Descriptor(uint32_t id)
    {
        const auto found = mOverrides.find(id);
        if (found != mOverrides.end())
            return found->second;
        // The first request copies the base descriptor. Map nodes do not move, so the returned
        // reference stays valid when other ids are added.
        return mOverrides.emplace(id, FakeParamManager::GetParamDescriptor(id)).first->second;
    }

    const ParameterDescriptor& GetParamDescriptor(uint32_t id) const override
    {
        const auto found = mOverrides.find(id);
        return found != mOverrides.end() ? found->second : FakeParamManager::GetParamDescriptor(id);
    }

    // The setters only record: GetParamDescriptor does not show their values afterwards.
    void SetParamDisplayName(uint32_t id, const std::string& name) override { mCalls.push_back({ "name", id, name }); }
    void SetParamMapping(uint32_t id, const Corvell::MappingTools::PotardMappingHolder& mapping) override
    {
        mCalls.push_back({ "mapping", id, {}, mapping.GetMax() });
        // Pushed together with the call, so the nth mapping belongs to the nth "mapping" entry.
        mMappings.push_back(mapping);
    }
    void SetParamUnit(uint32_t id, const std::string& unit) override { mCalls.push_back({ "unit", id, unit }); }
    void SetParamDefaultValue(uint32_t id, float value) override { mCalls.push_back({ "default", id, {}, value }); }

    std::vector<Call> mCalls;
    std::vector<Corvell::MappingTools::PotardMappingHolder> mMappings;

private:
    std::map<uint32_t, ParameterDescriptor> mOverrides;
};

/** ActionFixture with the presentation-aware manager. */
class Actions2Fixture
{
public:
    PresentationParamManager mManager;
    FakeController mController;
    Corvell::JuceCorvellLib::BasicShared mConstants;

    ActionEnvironment Environment()
    {
        // Holds pointers to the fixture's members, so the fixture has to outlive it.
        return ActionEnvironment { mManager.Resolver(), &mManager, &mController, &mConstants };
    }

    ActionCreatorContext Context(XmlSnippet& snippet)
    {
        auto& root = snippet.Root();
        // Points into the snippet, which has to outlive the context.
        return ActionCreatorContext { &root, std::string(root.name(), root.name_size()), Environment() };
    }
};

} // namespace Actions2Test
