// The view files' seeds of the preset browser panel.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <string>

namespace KeystrandSeeds
{

void WriteBrowserPanelSeeds()
{
}

} // namespace KeystrandSeeds
