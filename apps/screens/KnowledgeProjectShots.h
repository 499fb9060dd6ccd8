#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

// The knowledge base with two entries (TFormKnowledgeBase) and the general projects with one
// project (TFormProjekte). Registered with the screens tool's windows.
void addKnowledgeProjectShots(ui::Catalogue& windows);

}  // namespace vx::screens
