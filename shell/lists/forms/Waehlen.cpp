/*
 * Opens lists either to choose a record or to maintain them, along two paths. For lists whose
 * forms are held here, select looks up the captions by the form's class name and passes a per-list
 * holder to runListSelection; the search code list calls runListSelection itself because it needs
 * a setup step. The other routines go through later, which packs the control, the mode and named
 * arguments into a catalogue pick under the routine's own name. The two translation routines first
 * prepare their table through a helper and make that pick from a callback.
 */
#include "shell/lists/forms/Waehlen.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "shell/lists/LanguageTexts.h"
#include "shell/lists/SearchCodes.h"
#include "shell/lists/forms/ListSelection.h"
#include "shell/lists/forms/TFormAnreden.h"
#include "shell/lists/forms/TFormArtikelLose.h"
#include "shell/lists/forms/TFormLaender.h"
#include "shell/lists/forms/TFormLieferbedingungen.h"
#include "shell/lists/forms/TFormMandanten.h"
#include "shell/lists/forms/TFormMwStSaetze.h"
#include "shell/lists/forms/TFormPreiseinheiten.h"
#include "shell/lists/forms/TFormSuchCode.h"
#include "shell/lists/forms/TFormTextbausteine.h"
#include "shell/lists/forms/TFormWaehrungen.h"
#include "shell/lists/forms/TFormWarengruppen.h"
#include "shell/lists/forms/TFormZahlungsbedingungen.h"

#include <QPointer>

namespace {

// One holder per list, shared by every call of its routine. A QPointer turns null when its form is
// deleted, so a later call finds null instead of a dangling pointer.
QPointer<TFormMandanten> FormMandanten;
QPointer<TFormAnreden> FormAnreden;
QPointer<TFormWaehrungen> FormWaehrungen;
QPointer<TFormZahlungsbedingungen> FormZahlungsbedingungen;
QPointer<TFormLieferbedingungen> FormLieferbedingungen;
QPointer<TFormMwStSaetze> FormMwStSaetze;
QPointer<TFormTextbausteine> FormTextbausteine;
QPointer<TFormLaender> FormLaender;
QPointer<TFormWarengruppen> FormWarengruppen;
QPointer<TFormArtikelLose> FormArtikelLose;
QPointer<TFormPreiseinheiten> FormPreiseinheiten;
QPointer<TFormSuchCode> FormSuchCode;

const QString kOwn = QStringLiteral("-");

// The captions of the lists opened for choosing and for maintenance; the others keep their own.
struct Captions {
    // Must equal the form's meta-object class name exactly. A name that matches no row is not
    // reported; the lookup just falls back to "-".
    const char* form;
    const char* take;
    const char* global;
};
const Captions kCaptions[] = {
    {"TFormAnreden", "Anredeform auswählen", "Anredeformen"},
    {"TFormWaehrungen", "Währung auswählen", "Währungen"},
    {"TFormZahlungsbedingungen", "Zahlungsbedingung auswählen", "Zahlungsbedingungen"},
    {"TFormLieferbedingungen", "Lieferbedingung auswählen", "Lieferbedingungen"},
    {"TFormMwStSaetze", "Umsatzsteuersatz auswählen", "Umsatzsteuersätze"},
    {"TFormTextbausteine", "Textbaustein auswählen", "Textbausteine"},
    {"TFormLaender", "Land auswählen", "Länder"},
    {"TFormWarengruppen", "Warengruppe auswählen", "Warengruppen"},
    {"TFormPreiseinheiten", "Preiseinheit auswählen", "Preiseinheiten"},
};

// F is deduced from the holder, so passing FormLaender alone settles both the form's type and its
// captions.
template <class F>
void select(QPointer<F>& holder, QWidget* control, bool takeMode) {
    // The name comes from F's own meta-object, so F needs Q_OBJECT; without it the name of a base
    // class would be looked up.
    const auto [take, global] =
        vx::shell::listCaptions(QLatin1String(F::staticMetaObject.className()));
    vx::shell::runListSelection(holder, control, takeMode, take, global);
}

}  // namespace

// "TFormLaender" yields "Land auswählen" and "Länder", while "TFormMandanten" has no row and
// yields "-" twice.
std::pair<QString, QString> vx::shell::listCaptions(const QString& className) {
    for (const Captions& c : kCaptions) {
        // Class names are plain ASCII, but the captions contain umlauts and have to be decoded as
        // UTF-8.
        if (className == QLatin1String(c.form))
            return {QString::fromUtf8(c.take), QString::fromUtf8(c.global)};
    }
    return {kOwn, kOwn};
}

void MandantWaehlen(QWidget* control, bool takeMode) {
    // The clients list switches its mode through its take button.
    select(FormMandanten, control, takeMode);
    TDatenModul* dm = DatenModul();
    vx::db::Table& m = *dm->TMandanten;
    // The order of the tests matters. A negative ID or a closed table ends the check, and isEmpty
    // comes before fieldByName so that no field is read without a record. If the cursor stands on
    // another client, locate tries to bring it back: with active ID 3 and the cursor on 5 it moves
    // to 3 and nothing is reported. The error appears only when the ID is no longer found.
    if (dm->Mandant.ID >= 0 && m.isOpen() &&
        (m.isEmpty() || m.fieldByName(QStringLiteral("ID")).asInteger() != dm->Mandant.ID) &&
        !m.locate(QStringLiteral("ID"), {dm->Mandant.ID}))
        vx::ui::showError(QStringLiteral("Aktiver Mandant nicht mehr gültig!"));
    // Runs after the error message as well, so a registered follower is told in either case.
    vx::ui::catalogue().run(QStringLiteral("MandantAuswahlGeaendert"), control);
}

void AnredeWaehlen(QWidget* control, bool takeMode) {
    select(FormAnreden, control, takeMode);
}

void WaehrungWaehlen(QWidget* control, bool takeMode) {
    select(FormWaehrungen, control, takeMode);
}

void ZahlungsbedingungWaehlen(QWidget* control, bool takeMode) {
    select(FormZahlungsbedingungen, control, takeMode);
}

void LieferbedingungWaehlen(QWidget* control, bool takeMode) {
    select(FormLieferbedingungen, control, takeMode);
}

void MwStSatzWaehlen(QWidget* control, bool takeMode) {
    select(FormMwStSaetze, control, takeMode);
}

void TextbausteinWaehlen(QWidget* control, bool takeMode) {
    select(FormTextbausteine, control, takeMode);
}

void LandWaehlen(QWidget* control, bool takeMode) {
    select(FormLaender, control, takeMode);
}

void WarengruppeWaehlen(QWidget* control, bool takeMode) {
    select(FormWarengruppen, control, takeMode);
}

void ArtikelLosWaehlen(QWidget* control, bool takeMode) {
    select(FormArtikelLose, control, takeMode);
    // Runs whether or not a lot was taken, since a maintained list may have changed too.
    vx::ui::catalogue().run(QStringLiteral("ArtikelLoseGeschlossen"), control);
}

void PreiseinheitWaehlen(QWidget* control, bool takeMode) {
    select(FormPreiseinheiten, control, takeMode);
}

void SuchCodeWaehlen(QWidget* control, const QString& code, bool takeMode, bool ohneKontrolle) {
    // Emptied before the check, because the error path returns without opening the list and the
    // caller would otherwise read an earlier choice as the new one.
    TFormSuchCode::TakeResult.clear();
    const vx::shell::SuchCodeTeile teile = vx::shell::splitSuchCode(code);
    vx::db::Table& t = *DatenModul()->TSuchCode;
    // A non-empty code is looked up in every case. An empty one is looked up only if ohneKontrolle
    // is false and the table has no records; that search finds nothing, so the error ends the
    // call. With records present an empty code opens the list directly.
    if (!code.isEmpty() || (!ohneKontrolle && t.isEmpty())) {
        const QVariantList found = t.lookup(QStringLiteral("HauptCodeIDa;CodeIDa"),
                                            {teile.pfad, teile.stufe}, QStringLiteral("CodeIDa"));
        if (found.isEmpty()) {
            vx::ui::showError(QStringLiteral("Unbekannter Such-Code: ") + code + QLatin1Char('!'));
            return;
        }
    }
    // The form keeps its own captions. The lambda holds teile by reference, so it has to run
    // before this routine returns.
    vx::shell::runListSelection<TFormSuchCode>(
        FormSuchCode, control, takeMode, kOwn, kOwn, [&](TFormSuchCode&) {
            // Sets the shared path for the list: pfad "A-" and stufe "B" give "A-B-". An empty
            // stufe clears it, so no path from an earlier call remains.
            vx::shell::SuchCodePfad() =
                teile.stufe.isEmpty() ? QString() : teile.pfad + teile.stufe + QLatin1Char('-');
        });
}

namespace {

// Runs the routine another subsystem registered; nothing happens while it is not present.
bool present(const char* routine) {
    return vx::ui::catalogue().hasPicker(QString::fromLatin1(routine));
}

// The name is the lookup key and must match the registered one letter for letter.
void later(const char* routine, QWidget* control, bool takeMode, QVariantHash args = {}) {
    vx::ui::catalogue().pick(QString::fromLatin1(routine), {control, takeMode, std::move(args)});
}

}  // namespace

void MandantBankWaehlen(QWidget* c, bool t) {
    later("MandantBankWaehlen", c, t);
}
// The argument names are a contract with the registered picker; changing a key on one side only
// means that the picker no longer finds the value.
void MitarbeiterWaehlen(QWidget* c, bool t, bool z) {
    later("MitarbeiterWaehlen", c, t, {{QStringLiteral("mitZeiten"), z}});
}
void ProduktionsStufeWaehlen(QWidget* c, bool t) {
    later("ProduktionsStufeWaehlen", c, t);
}
void KostenstelleWaehlen(QWidget* c, bool t, qint16 m) {
    later("KostenstelleWaehlen", c, t, {{QStringLiteral("modus"), m}});
}
void PreisfindungWaehlen(QWidget* c, bool t) {
    later("PreisfindungWaehlen", c, t);
}
void BankverbindungWaehlen(QWidget* c, bool t) {
    later("BankverbindungWaehlen", c, t);
}
// Nothing is chosen here, so take mode is fixed to false.
void BelegBemerkungBearbeiten(QWidget* c) {
    later("BelegBemerkungBearbeiten", c, false);
}
void DruckWaehlen(QWidget* c, bool t) {
    later("DruckWaehlen", c, t);
}
void AdresseWaehlen(QWidget* c, bool t) {
    later("AdresseWaehlen", c, t);
}
void AnsprechpartnerWaehlen(QWidget* c, bool t) {
    later("AnsprechpartnerWaehlen", c, t);
}
void ZusatzadresseWaehlen(QWidget* c, bool t) {
    later("ZusatzadresseWaehlen", c, t);
}
void ArtikelWaehlen(QWidget* c, bool t, int i) {
    later("ArtikelWaehlen", c, t, {{QStringLiteral("index"), i}});
}
void BelegWaehlen(QWidget* c, bool t) {
    later("BelegWaehlen", c, t);
}
void FormularWaehlen(QWidget* c, bool t, bool u) {
    later("FormularWaehlen", c, t, {{QStringLiteral("ungefiltert"), u}});
}
void ArtikelNummerKennungWaehlen(const QString& ida, QWidget* c, bool t, bool b) {
    later("ArtikelNummerKennungWaehlen", c, t,
          {{QStringLiteral("ida"), ida}, {QStringLiteral("berechnen"), b}});
}
void SprachenZuTextBearbeiten(QWidget* c, int art, const QString& text, const QString& ida) {
    TDatenModul* dm = DatenModul();
    // Asked before the helper runs, so TSprachen is not restricted when there is no window to show
    // it.
    if (!dm || !dm->TSprachen || !present("SprachenZuTextBearbeiten"))
        return;
    // The restriction of TSprachen lasts only as long as this callback, so the pick has to stay
    // inside it.
    vx::shell::SprachenZuTextBearbeiten(*dm->TSprachen, art, ida, [&] {
        later("SprachenZuTextBearbeiten", c, false,
              {{QStringLiteral("art"), art},
               {QStringLiteral("text"), text},
               {QStringLiteral("ida"), ida},
               {QStringLiteral("caption"), vx::shell::sprachenCaption(art, ida)}});
    });
}
void ArtikelSpracheBearbeiten(QWidget* c, bool neu) {
    TDatenModul* dm = DatenModul();
    // Leaves before the helper can ask its question or append a translation that no window would
    // then finish.
    if (!dm || !dm->TArtikel || !dm->TArtikelSprachen || !present("ArtikelSpracheBearbeiten"))
        return;
    vx::shell::ArtikelSpracheBearbeiten(*dm->TArtikel, *dm->TArtikelSprachen, neu, [&] {
        later("ArtikelSpracheBearbeiten", c, false, {{QStringLiteral("neu"), neu}});
    });
}
