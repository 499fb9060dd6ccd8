#pragma once

#include <QChar>
#include <QString>
#include <array>

namespace vx::db {
class Table;
}

namespace vx::core {

// The rights of the logged-in employee, copied from his record at login. Document groups are
// numbered 1 .. 10 (index 0 unused).
struct TBenutzerRechte {
    bool DarfMandantWechseln = false;
    bool DruckdatenBearbeiten = false;
    bool DarfBenutzerBearbeiten = false;
    bool ModulAdressen = false;
    bool ModulArtikel = false;
    bool ModulBelege = false;
    bool ModulOffenePosten = false;
    bool ModulFormulare = false;
    bool ModulDruck = false;
    bool Buchhaltung = false;
    std::array<bool, 11> BelegLesen{};
    std::array<bool, 11> BelegSchreiben{};
    bool DarfBelegeLesen = false;
    bool DarfBelegeSchreiben = false;
    qint16 AnzahlBelegLesen = 0;
    qint16 AnzahlBelegSchreiben = 0;
    QString BelegLesenKennungen;
};

// The code letters of the document groups 1 .. 10.
inline const QString kBelegGruppenKennungen = QStringLiteral("ATLRGPBSEI");

// List-key operation sets (see the shared list-key handler).
constexpr char kTastenNurNavigation = 64;
constexpr char kTastenNormal = 91;

TBenutzerRechte& BenutzerRechte();
// The operation set list forms hand to the list-key handler.
QChar TastenRechte();
// The read-only status (kept in the settings module's NurLesen when it exists).
bool NurLesen();

// Copies the rights of the record `benutzer` stands on into BenutzerRechte, NurLesen and
// TastenRechte.
void LoadBelegRechte(const vx::db::Table& benutzer);
// Clears the rights (nobody logged in).
void ClearBelegRechte();

// Guard of deletions in other tables: positions `benutzer` on the logged-in employee (it stays
// there) and refuses with a message when he is unknown or read-only.
bool CheckBenutzerRecht(vx::db::Table& benutzer);

// Whether the logged-in employee may change employees' rights and logins: the administrator
// right, or employee 1.
bool MayEditEmployees();

// Whether the logged-in employee uses the link menu of memo words, read through `benutzer`
// (the employees' lookup cursor); false without it.
bool MemoLinksErlaubt(vx::db::Table* benutzer);

}  // namespace vx::core
