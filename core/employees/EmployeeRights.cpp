/*
 * Keeps the rights of the logged-in employee for the whole program. LoadBelegRechte() copies them
 * from the employee record into one static state, ClearBelegRechte() resets it, and the accessors
 * read from it. The read-only flag is also mirrored into the settings object when there is one.
 * CheckBenutzerRecht() and MemoLinksErlaubt() ask the employee table directly instead, so they see
 * changes made since the rights were loaded.
 */
#include "core/employees/EmployeeRights.h"

#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::core {
namespace {

struct LoginRights {
    TBenutzerRechte rechte;
    bool nurLesen = false;
    QChar tasten = QChar(kTastenNormal);
};

LoginRights& state() {
    static LoginRights s;
    return s;
}

// A missing column gives false: the right is not granted, and for DarfNurLesen the employee is not
// read-only.
bool flag(const vx::db::Table& t, const QString& name) {
    const vx::db::Field* f = t.findField(name);
    return f && f->asBoolean();
}

}  // namespace

TBenutzerRechte& BenutzerRechte() {
    return state().rechte;
}

QChar TastenRechte() {
    return state().tasten;
}

bool NurLesen() {
    // The settings object wins while it exists; the local copy answers when there is none.
    if (const TDatenModulIni* ini = DatenModulIni())
        return ini->NurLesen;
    return state().nurLesen;
}

void LoadBelegRechte(const vx::db::Table& t) {
    // Filled from scratch and assigned at the end, so counters and identifiers do not add up over
    // repeated loads.
    TBenutzerRechte r;
    r.DruckdatenBearbeiten = flag(t, QStringLiteral("DruckdatenBearbeiten"));
    r.DarfBenutzerBearbeiten = flag(t, QStringLiteral("DarfBenutzerBearbeiten"));
    r.DarfMandantWechseln = flag(t, QStringLiteral("DarfMandantWechseln"));
    r.ModulAdressen = flag(t, QStringLiteral("ModulAdressen"));
    r.ModulArtikel = flag(t, QStringLiteral("ModulArtikel"));
    r.ModulBelege = flag(t, QStringLiteral("ModulBelege"));
    r.ModulOffenePosten = flag(t, QStringLiteral("ModulOffenePosten"));
    r.ModulFormulare = flag(t, QStringLiteral("ModulFormulare"));
    r.ModulDruck = flag(t, QStringLiteral("ModulDruck"));
    r.Buchhaltung = flag(t, QStringLiteral("Buchhaltung"));

    const bool nurLesen = flag(t, QStringLiteral("DarfNurLesen"));
    state().nurLesen = nurLesen;
    if (TDatenModulIni* ini = DatenModulIni())
        ini->NurLesen = nurLesen;
    state().tasten = QChar(nurLesen ? kTastenNurNavigation : kTastenNormal);

    // Groups count from 1, as in the column names, and index 0 of the right arrays is not written
    // here. The identifiers count from 0, hence n - 1. With only BelegLesen1 and BelegLesen4 set,
    // AnzahlBelegLesen is 2 and the identifiers of index 0 and 3 are appended.
    for (int n = 1; n <= 10; ++n) {
        r.BelegLesen[size_t(n)] = flag(t, QStringLiteral("BelegLesen") + QString::number(n));
        if (r.BelegLesen[size_t(n)]) {
            r.DarfBelegeLesen = true;
            ++r.AnzahlBelegLesen;
            r.BelegLesenKennungen += kBelegGruppenKennungen[n - 1];
        }
        r.BelegSchreiben[size_t(n)] =
            flag(t, QStringLiteral("BelegSchreiben") + QString::number(n));
        if (r.BelegSchreiben[size_t(n)]) {
            r.DarfBelegeSchreiben = true;
            ++r.AnzahlBelegSchreiben;
        }
    }
    state().rechte = r;
}

void ClearBelegRechte() {
    state() = LoginRights{};
    if (TDatenModulIni* ini = DatenModulIni())
        ini->NurLesen = false;
}

bool CheckBenutzerRecht(vx::db::Table& benutzer) {
    const int id = toolsGlobals().CurrentUserID;
    // Moves the cursor of the table passed in to the current user's record and leaves it there.
    if (!benutzer.locate(QStringLiteral("ID"), {id})) {
        vx::ui::showError(QStringLiteral("Fehler beim Laden der Rechte von Mitarbeiter ") +
                          QString::number(id) + QLatin1Char('!'));
        return false;
    }
    if (benutzer.fieldByName(QStringLiteral("DarfNurLesen")).asBoolean()) {
        vx::ui::showError(QStringLiteral("Sie haben Nur-Lese-Status!"));
        return false;
    }
    return true;
}

bool MayEditEmployees() {
    // The employee with ID 1 may edit even without the right.
    return BenutzerRechte().DarfBenutzerBearbeiten || toolsGlobals().CurrentUserID == 1;
}

bool MemoLinksErlaubt(vx::db::Table* benutzer) {
    if (!benutzer || !benutzer->isOpen())
        return false;
    // Uses lookup, not locate as above; only a value that converts to exactly 1 allows the links.
    return benutzer
               ->lookup(QStringLiteral("ID"), {toolsGlobals().CurrentUserID},
                        QStringLiteral("MemoQuickLink"))
               .value(0)
               .toInt() == 1;
}

}  // namespace vx::core
