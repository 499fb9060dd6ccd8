#pragma once

class QWidget;

namespace vx::ui {
class Catalogue;
}

namespace vx::production {

// The cost centres ("Datenbank" → "&Kostenstellen", the picker KostenstelleWaehlen) and the
// production stages (the picker ProduktionsStufeWaehlen, the document list's
// "Produktions-Stufen").
void registerWorkshop(ui::Catalogue& c);

// The cost-centre list, modal, next to `control`: choosing when `takeMode`, limited to group
// `gruppe` (1 … 9; 0 all). The chosen number is TFormKostenstellen::TakeResult (0 none).
void KostenstellenZeigen(QWidget* control, bool takeMode, int gruppe);
// The stage list, modal; the chosen number is TFormProduktionsStufen::TakeResult (0 none).
void ProduktionsStufenZeigen(QWidget* control, bool takeMode);

}  // namespace vx::production
