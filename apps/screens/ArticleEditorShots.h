#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

// The article editor on a new article numbered from a number scheme (plain text with marker
// lines), and on a production article of the screen-printing edition with its block text.
// Registered with the screens tool's windows.
void addArticleEditorShots(ui::Catalogue& windows);

}  // namespace vx::screens
