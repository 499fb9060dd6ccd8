#pragma once

#include "platform/ui/Catalogue.h"

#include <vector>

namespace vx::screens {

class ModalPictures;

// Every window of the catalogue as the subsystems registered it, after the tool's own demo
// window, in the order they are shown. The PNG is named after the class name; windows that
// open a modal one ask `pictures` for its picture.
std::vector<ui::WindowEntry> screenWindows(ModalPictures& pictures);

}  // namespace vx::screens
