// The view files' seeds of the save popup, the preset info viewer and the browser combo box.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <string>

namespace KeystrandSeeds
{

void WriteBrowserPopupSeeds()
{
}

} // namespace KeystrandSeeds
