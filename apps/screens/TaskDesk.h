#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

class ModalPictures;

// The main window after the login of an employee whose birthday is today: the greeting over
// the window is TVelmarixMainForm_Aufgaben-Geburtstag, the desk with tasks of several kinds
// and days TVelmarixMainForm_Aufgaben; the information box of "Info ..." TFormStart_Info.
// Registered with the screens tool's windows.
void addTaskDesk(ui::Catalogue& windows, ModalPictures& pictures);

}  // namespace vx::screens
