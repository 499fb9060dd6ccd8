#pragma once

class QWidget;

namespace vx::ui {
class Catalogue;
}

namespace vx::addresses {

// "Adressen-Verteiler" of the main window: the list module made for the window, the window
// shown modally near `near`, both freed afterwards. An error in opening the tables is reported
// and nothing stays open.
void AdressenVerteiler1Click(QWidget* near);
void registerVerteiler(ui::Catalogue& catalogue);

}  // namespace vx::addresses
