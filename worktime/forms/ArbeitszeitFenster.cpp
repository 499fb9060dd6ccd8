/*
 * Opens the working-time windows and maps menu items to them. The list windows share runAZList,
 * which creates the form, runs it modally, releases it and returns the key taken. Each form type
 * has one static holder, which is checked before a new form is made and is emptied when the run
 * ends. ZeitenOeffnen is the entry by item number and opens the lists without take mode, so their
 * result is not used there.
 */
#include "worktime/forms/ArbeitszeitFenster.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "worktime/TDatenModulArbeitszeit.h"
#include "worktime/forms/TFormAZGrenzen.h"
#include "worktime/forms/TFormAZMeldeCode.h"
#include "worktime/forms/TFormAZRundung.h"
#include "worktime/forms/TFormAZZeiten.h"
#include "worktime/forms/TFormAZZuschlag.h"
#include "worktime/forms/TFormArbeitszeiten.h"
#include "worktime/forms/TFormBenutzerUrlaub.h"

#include <QPointer>
#include <functional>

namespace vx::worktime {

namespace {

// Made, run modally and released again, also when an error ends the run.
template <class F>
QString runAZList(QPointer<F>& holder, TDatenModulArbeitszeit& az, QWidget* control, bool auswahl,
                  const QString& auswahlTitel, const QString& listenTitel) {
    // A refused opening returns the same empty text as a cancelled choice, so callers cannot tell
    // the two apart.
    if (!ui::mayOpenForm(holder.data(), true))
        return {};
    holder = new F(az);
    // Holds a reference to the holder itself, so the release also empties it and the next call
    // finds no form. As a destructor it runs on return and when runModal throws.
    struct Release {
        QPointer<F>& form;
        ~Release() { ui::releaseFormAndNil(form); }
    } release{holder};
    F& form = *holder;
    form.setTakeMode(auswahl);
    // An empty list title leaves the form its own title, as for the rounding window.
    if (!listenTitel.isEmpty())
        form.setWindowTitle(auswahl ? auswahlTitel : listenTitel);
    ui::placeFormNear(&form, control);
    // TakeResult is static and outlives the form. Without this, Ok with nothing taken could return
    // the key of an earlier run.
    F::TakeResult.clear();
    const ui::DialogResult r = ui::runModal(form);
    // A key is handed back only in take mode and after Ok; a list opened just for editing returns
    // an empty text.
    return auswahl && r == ui::DialogResult::Ok ? F::TakeResult : QString();
}

// The static lives inside the function and is returned by reference, so runAZList fills and
// empties the same holder on each call. A QPointer also becomes null by itself if the form is
// destroyed elsewhere.
QPointer<TFormAZZeiten>& formZeiten() {
    static QPointer<TFormAZZeiten> f;
    return f;
}
QPointer<TFormAZZuschlag>& formZuschlag() {
    static QPointer<TFormAZZuschlag> f;
    return f;
}
QPointer<TFormAZGrenzen>& formGrenzen() {
    static QPointer<TFormAZGrenzen> f;
    return f;
}
QPointer<TFormAZMeldeCode>& formMeldeCode() {
    static QPointer<TFormAZMeldeCode> f;
    return f;
}
QPointer<TFormAZRundung>& formRundung() {
    static QPointer<TFormAZRundung> f;
    return f;
}

}  // namespace

QString ShowFormAZZeiten(TDatenModulArbeitszeit& az, QWidget* control, bool auswahl) {
    return runAZList(formZeiten(), az, control, auswahl,
                     QStringLiteral("Arbeitszeitmodell auswählen"),
                     QStringLiteral("Arbeitszeitmodelle"));
}

QString ShowFormAZZuschlag(TDatenModulArbeitszeit& az, QWidget* control, bool auswahl) {
    return runAZList(formZuschlag(), az, control, auswahl,
                     QStringLiteral("Zuschlagsmodell auswählen"),
                     QStringLiteral("Zuschlagsmodelle"));
}

QString ShowFormAZGrenzen(TDatenModulArbeitszeit& az, QWidget* control, bool auswahl) {
    return runAZList(formGrenzen(), az, control, auswahl, QStringLiteral("Grenzen auswählen"),
                     QStringLiteral("Grenzen"));
}

QString ShowFormAZMeldeCode(TDatenModulArbeitszeit& az, QWidget* control, bool auswahl,
                            int filter) {
    db::Table& codes = az.TAZMeldeCode;
    // 1 shows the general codes and 2 the others; other values, such as the 0 from ZeitenOeffnen,
    // leave the table unfiltered.
    const bool filtered = filter == 1 || filter == 2;
    if (filtered && codes.isOpen()) {
        codes.setFilter(filter == 1 ? QStringLiteral("Allgemein=1")
                                    : QStringLiteral("Allgemein=0"));
        codes.setFiltered(true);
    }
    // The filter sits on the module's shared table, so it must come off once the window is closed.
    // The guard does this after runAZList returns, also when the window was refused or an error
    // passes through.
    struct Unfilter {
        db::Table& codes;
        bool on;
        ~Unfilter() {
            // Asked again because the table may have been closed while the window was open.
            if (on && codes.isOpen()) {
                codes.setFiltered(false);
                codes.setFilter(QString());
            }
        }
    } unfilter{codes, filtered};
    return runAZList(formMeldeCode(), az, control, auswahl, QStringLiteral("Melde-Code auswählen"),
                     QStringLiteral("Melde-Codes"));
}

void ShowFormAZRundung(TDatenModulArbeitszeit& az, QWidget* control) {
    // Never in take mode, so the result is always empty and is dropped.
    runAZList(formRundung(), az, control, false, QString(), QString());
}

void ShowFormBenutzerUrlaub(TDatenModulArbeitszeit& az, int benutzerId) {
    static QPointer<TFormBenutzerUrlaub> holder;
    if (!ui::mayOpenForm(holder.data(), true))
        return;
    // Does not use runAZList because this form also needs the employee and returns nothing. The
    // order of check, creation, release guard and modal run is the same.
    holder = new TFormBenutzerUrlaub(az, benutzerId);
    struct Release {
        QPointer<TFormBenutzerUrlaub>& form;
        ~Release() { ui::releaseFormAndNil(form); }
    } release{holder};
    ui::runModal(*holder);
}

// The employee matters only for items 1 and 2; the other windows are not tied to one.
void ZeitenOeffnen(TDatenModulArbeitszeit& az, int item, int benutzerId) {
    switch (item) {
        case 1: {
            db::Table* benutzer = az.datenModul().TBenutzer;
            // The name is only passed along to the window. If the table is missing or closed, or
            // the employee is not found, the window opens with an empty name.
            const QVariantList name =
                benutzer && benutzer->isOpen()
                    ? benutzer->lookup(QStringLiteral("ID"), {benutzerId}, QStringLiteral("Name"))
                    : QVariantList();
            ShowFormArbeitszeiten(az, 2, benutzerId,
                                  name.isEmpty() ? QString() : name.first().toString());
            break;
        }
        case 2:
            ShowFormBenutzerUrlaub(az, benutzerId);
            break;
        case 3:
            // Passes employee 0 and no name, as this item is not about a single employee.
            ShowFormArbeitszeiten(az, 1, 0, QString());
            break;
        case 4:
            ShowFormAZZeiten(az, nullptr, false);
            break;
        case 5:
            ShowFormAZZuschlag(az, nullptr, false);
            break;
        case 6:
            ShowFormAZGrenzen(az, nullptr, false);
            break;
        case 7:
            ShowFormAZMeldeCode(az, nullptr, false, 0);
            break;
        case 8:
            ShowFormAZRundung(az, nullptr);
            break;
        default:
            // The production times have no window yet.
            break;
    }
}

}  // namespace vx::worktime
