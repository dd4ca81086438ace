#pragma once

/** One plug-in instance driven the way a plain VST3 host drives it: created from a loaded
    module's factory, initialized with a host context, set up for processing, fed MIDI and
    rendered block by block, then taken down again in reverse order. */

#include "tools/keystrand_host/NoteSchedule.h"
#include "tools/modulehost/ComponentHandler.h"
#include "tools/modulehost/ModuleLoader.h"
#include "tools/modulehost/PlainHostApplication.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace Corvell::Tools
{

struct RenderSettings
{
    double sampleRate = 44100.0;
    int blockSize = 512;
    double tailSeconds = 2.0;   ///< rendered after the last message, for the release to ring out
    double holdSeconds = 0.0;   ///< processed in real time after that, not recorded
};

/** Rendered audio, one vector per channel. */
struct RenderedAudio
{
    double sampleRate = 0.0;
    std::vector<std::vector<float>> channels;
    float peak = 0.0f;
};

/** The size of a picture written by WriteEditorPng. */
struct PictureSize
{
    int width = 0;
    int height = 0;
};

class HostSession
{
public:
    /** Creates and initializes the first "Audio Module Class" of the module. Throws
        std::runtime_error saying which call failed. */
    explicit HostSession(const ModuleLoader& module);
    ~HostSession();

    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    /** The factory's vendor and classes, one line each. */
    static void PrintClasses(const ModuleLoader& module, std::ostream& out);

    /** The automatable, visible parameters (id, title, units, default), at most `limit` lines,
        and a count of all of them. */
    void PrintParameters(std::ostream& out, int limit) const;

    /** Hands a preset file to the instrument as its state (the module's states are preset
        records) and waits, at most 3 s, until a parameter value moved. Throws
        std::runtime_error when the file cannot be read or the instrument refuses it. */
    void LoadPreset(const std::filesystem::path& file, std::ostream& out);

    /** Sets up processing, plays the schedule and returns the audio; `progress` is called with
        the fraction done after every block. Then, for settings.holdSeconds, the instance goes
        on processing empty blocks paced by the clock, as under a live host, so that the
        console can reach it. */
    RenderedAudio Render(const NoteSchedule& schedule, const RenderSettings& settings,
                         const std::function<void(double)>& progress);

    /** Opens the editor as a host does (createView), without a window, has the view draw
        itself in software at `scalePercent` of its size (our own IEditorSnapshot face of the
        view) and writes the PNG file. Needs no display. Throws std::runtime_error naming the
        cause when the plug-in has no editor, its view cannot draw itself or draws nothing,
        or the file cannot be written. */
    PictureSize WriteEditorPng(const std::filesystem::path& file, int scalePercent);

private:
    void Shutdown() noexcept;

    PlainHostApplication mHostApplication;
    ComponentHandler mComponentHandler;
    Steinberg::Vst::IComponent* mComponent = nullptr;
    Steinberg::Vst::IAudioProcessor* mProcessor = nullptr;
    Steinberg::Vst::IEditController* mController = nullptr;
    bool mSeparateController = false;
    bool mComponentInitialized = false;
    bool mControllerInitialized = false;
};

} // namespace Corvell::Tools
