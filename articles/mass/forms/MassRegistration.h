#pragma once

#include <functional>

class QString;
class QWidget;
class TDatenModul;
class TFormArtikel;

namespace vx::batch {
class BatchRunner;
}
namespace vx::ui {
class Catalogue;
}

namespace vx::articles {

class ArtikelMassenfunktionen;

// The article list `origin` belongs to, else the program's list.
TFormArtikel* ArtikelListeVon(QWidget* origin);

// Whether the article list's mass functions may run for the logged-in employee from `origin`:
// not while he may only read, and not from the list opened the global way.
bool MassenfunktionErlaubt(QWidget* origin);

// The sales-price calculation from the list: the options dialog (kept with the list's window),
// then the job over the list. `modus` 1 each article's own scheme, 2 one chosen scheme, 3 a
// factor or an amount.
void VKPreiseBerechnen(ArtikelMassenfunktionen& mass, batch::BatchRunner& runner, int modus,
                       QWidget* origin);

// The sales prices of the article `origin`'s editor stands on: the options dialog on first use
// and whenever the article's having a scheme differs from the one it was confirmed for, then
// the dialog's scheme or the article's own.
void ArtikelPreiseNeuBerechnen(ArtikelMassenfunktionen& mass, QWidget* origin);

// Mass field change: the assignments from their dialog, then the job over the list, then the count.
void FeldinhaltErsetzen(ArtikelMassenfunktionen& mass, batch::BatchRunner& runner, QWidget* origin);
// Purchase prices and weights of the sets and production articles of the list from their elements.
void BaugruppenSummieren(ArtikelMassenfunktionen& mass, batch::BatchRunner& runner,
                         QWidget* origin);

// The pending new prices of the listed articles become their standard prices, after two
// questions.
void NeuePreiseAlsStandard(ArtikelMassenfunktionen& mass, QWidget* origin);
// The EAN completion of the listed articles of the configured number range.
void EANCodesErgaenzen(ArtikelMassenfunktionen& mass, const QString& iniPath, QWidget* origin);

// "1234 - Name1, Ort", or the number and " (Adressen nicht gefunden)".
QString LieferantText(TDatenModul& dm, int lieferant);
// All prices of the supplier of the current supplier row deactivated (`loeschen` false) or
// deleted, after two questions; the supplier rows follow the article again afterwards.
void AllePreiseDesLieferanten(ArtikelMassenfunktionen& mass, batch::BatchRunner& runner,
                              bool loeschen, QWidget* origin);

// The items of the article list's Funktion menu.
void registerArticleMassCommands(ui::Catalogue& c, std::function<ArtikelMassenfunktionen*()> mass);

}  // namespace vx::articles
