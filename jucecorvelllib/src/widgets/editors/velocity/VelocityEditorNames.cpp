/*
 * Defines the strings that the velocity editors and the profile code share; other files' static
 * initialisers must not rely on them being built yet.
 */
#include "jucecorvelllib/src/widgets/editors/velocity/VelocityEditorNames.h"

namespace Corvell::JuceCorvellLib::VelocityEditorNames
{

const std::string kSeqXAxisConstraint = "seqxaxisconstraint";
const std::string kFirstXAxisFixed = "firstxaxisfixed";
const std::string kLastXAxisFixed = "lastxaxisfixed";
const std::string kGapSize = "gap-size";

const std::string kBrowserTextColor = "browser-text-color";
const std::string kBrowserHoverColor = "browser-hover-color";
const std::string kEditorSuffix = " Editor";
const std::string kListButtonSuffix = " List Button";

// Profiles already on disk use these three names, so changing one makes them unreadable.
const std::string kVelocityCurvePoint = "velocity-curve-point";
const std::string kPointX = "x";
const std::string kPointY = "y";
// GetFolders cuts off "resources/" by length, so that prefix must stay.
const std::string kVelProfilesFolder = "resources/vel_profiles/";
const std::string kFactoryFolder = "Factory";
const std::string kUserFolder = "User";
const std::string kProfileExtension = "vel";

} // namespace Corvell::JuceCorvellLib::VelocityEditorNames
