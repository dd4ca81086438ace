#pragma once

#include <string>

/** The names the velocity editors and their profile files exchange with the GUI XML, the
    signal/slot layer and the disk. */
namespace Corvell::JuceCorvellLib::VelocityEditorNames
{

// The curve editors' own attributes, read from the node alone.
extern const std::string kSeqXAxisConstraint;
extern const std::string kFirstXAxisFixed;
extern const std::string kLastXAxisFixed;
extern const std::string kGapSize;

// The browsable editor.
extern const std::string kBrowserTextColor;
extern const std::string kBrowserHoverColor;
/** The children: the editor's name followed by these. */
extern const std::string kEditorSuffix;
extern const std::string kListButtonSuffix;

// Profile files and folders.
/** One point of a profile file. */
extern const std::string kVelocityCurvePoint;
extern const std::string kPointX;
extern const std::string kPointY;
/** The profiles' folder below the resources; "resources/" stands for the resources folder itself. */
extern const std::string kVelProfilesFolder;
extern const std::string kFactoryFolder;
extern const std::string kUserFolder;
extern const std::string kProfileExtension;

} // namespace Corvell::JuceCorvellLib::VelocityEditorNames
