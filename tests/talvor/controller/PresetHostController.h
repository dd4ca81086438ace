#pragma once

// The product's controller with a preset manager the test provides.

#include "talvor/src/controller/TalvorController.h"

#include "jucecorvelllib/src/Preset/IPresetManager.h"

namespace KeystrandTest
{

class PresetHostController : public Corvell::Talvor::TalvorController
{
public:
    Corvell::JuceCorvellLib::IPresetManager* GetPresetManager() const override { return mPresetManager; }
    Corvell::JuceCorvellLib::IPresetManager* mPresetManager = nullptr;
};

} // namespace KeystrandTest
