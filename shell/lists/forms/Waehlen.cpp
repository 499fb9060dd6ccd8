#include "shell/lists/forms/Waehlen.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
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

}  // namespace

AuswahlRoutinen& auswahlRoutinen() {
    static AuswahlRoutinen routines;
    return routines;
}

void MandantWaehlen(QWidget* control, bool takeMode) {
    // The clients list switches its mode through its take button.
    vx::shell::runListSelection(FormMandanten, control, takeMode, kOwn, kOwn);
    TDatenModul* dm = DatenModul();
    vx::db::Table& m = *dm->TMandanten;
    if (dm->Mandant.ID >= 0 && m.isOpen() &&
        (m.isEmpty() || m.fieldByName(QStringLiteral("ID")).asInteger() != dm->Mandant.ID) &&
        !m.locate(QStringLiteral("ID"), {dm->Mandant.ID}))
        vx::ui::showError(QStringLiteral("Aktiver Mandant nicht mehr gültig!"));
    if (auswahlRoutinen().MandantAuswahlGeaendert)
        auswahlRoutinen().MandantAuswahlGeaendert();
}

void AnredeWaehlen(QWidget* control, bool takeMode) {
    vx::shell::runListSelection(FormAnreden, control, takeMode,
                                QStringLiteral("Anredeform auswählen"),
                                QStringLiteral("Anredeformen"));
}

void WaehrungWaehlen(QWidget* control, bool takeMode) {
    vx::shell::runListSelection(FormWaehrungen, control, takeMode,
                                QStringLiteral("Währung auswählen"), QStringLiteral("Währungen"));
}

void ZahlungsbedingungWaehlen(QWidget* control, bool takeMode) {
    vx::shell::runListSelection(FormZahlungsbedingungen, control, takeMode,
                                QStringLiteral("Zahlungsbedingung auswählen"),
                                QStringLiteral("Zahlungsbedingungen"));
}

void LieferbedingungWaehlen(QWidget* control, bool takeMode) {
    vx::shell::runListSelection(FormLieferbedingungen, control, takeMode,
                                QStringLiteral("Lieferbedingung auswählen"),
                                QStringLiteral("Lieferbedingungen"));
}

void MwStSatzWaehlen(QWidget* control, bool takeMode) {
    vx::shell::runListSelection(FormMwStSaetze, control, takeMode,
                                QStringLiteral("Umsatzsteuersatz auswählen"),
                                QStringLiteral("Umsatzsteuersätze"));
}

void TextbausteinWaehlen(QWidget* control, bool takeMode) {
    vx::shell::runListSelection(FormTextbausteine, control, takeMode,
                                QStringLiteral("Textbaustein auswählen"),
                                QStringLiteral("Textbausteine"));
}

void LandWaehlen(QWidget* control, bool takeMode) {
    vx::shell::runListSelection(FormLaender, control, takeMode, QStringLiteral("Land auswählen"),
                                QStringLiteral("Länder"));
}

void WarengruppeWaehlen(QWidget* control, bool takeMode) {
    vx::shell::runListSelection(FormWarengruppen, control, takeMode,
                                QStringLiteral("Warengruppe auswählen"),
                                QStringLiteral("Warengruppen"));
}

void ArtikelLosWaehlen(QWidget* control, bool takeMode) {
    vx::shell::runListSelection(FormArtikelLose, control, takeMode, kOwn, kOwn);
    if (auswahlRoutinen().ArtikelLoseGeschlossen)
        auswahlRoutinen().ArtikelLoseGeschlossen();
}

void PreiseinheitWaehlen(QWidget* control, bool takeMode) {
    vx::shell::runListSelection(FormPreiseinheiten, control, takeMode,
                                QStringLiteral("Preiseinheit auswählen"),
                                QStringLiteral("Preiseinheiten"));
}

void SuchCodeWaehlen(QWidget* control, const QString& code, bool takeMode, bool ohneKontrolle) {
    TFormSuchCode::TakeResult.clear();
    const vx::shell::SuchCodeTeile teile = vx::shell::splitSuchCode(code);
    vx::db::Table& t = *DatenModul()->TSuchCode;
    if (!code.isEmpty() || (!ohneKontrolle && t.isEmpty())) {
        const QVariantList found = t.lookup(QStringLiteral("HauptCodeIDa;CodeIDa"),
                                            {teile.pfad, teile.stufe}, QStringLiteral("CodeIDa"));
        if (found.isEmpty()) {
            vx::ui::showError(QStringLiteral("Unbekannter Such-Code: ") + code + QLatin1Char('!'));
            return;
        }
    }
    vx::shell::runListSelection<TFormSuchCode>(
        FormSuchCode, control, takeMode, kOwn, kOwn, [&](TFormSuchCode&) {
            vx::shell::SuchCodePfad() =
                teile.stufe.isEmpty() ? QString() : teile.pfad + teile.stufe + QLatin1Char('-');
        });
}

namespace {

template <class F, class... Args>
void later(const F& routine, Args&&... args) {
    if (routine)
        routine(std::forward<Args>(args)...);
}

}  // namespace

void MandantBankWaehlen(QWidget* c, bool t) {
    later(auswahlRoutinen().MandantBankWaehlen, c, t);
}
void MitarbeiterWaehlen(QWidget* c, bool t, bool z) {
    later(auswahlRoutinen().MitarbeiterWaehlen, c, t, z);
}
void ProduktionsStufeWaehlen(QWidget* c, bool t) {
    later(auswahlRoutinen().ProduktionsStufeWaehlen, c, t);
}
void KostenstelleWaehlen(QWidget* c, bool t, qint16 m) {
    later(auswahlRoutinen().KostenstelleWaehlen, c, t, m);
}
void PreisfindungWaehlen(QWidget* c, bool t) {
    later(auswahlRoutinen().PreisfindungWaehlen, c, t);
}
void BankverbindungWaehlen(QWidget* c, bool t) {
    later(auswahlRoutinen().BankverbindungWaehlen, c, t);
}
void BelegBemerkungBearbeiten(QWidget* c) {
    later(auswahlRoutinen().BelegBemerkungBearbeiten, c);
}
void DruckWaehlen(QWidget* c, bool t) {
    later(auswahlRoutinen().DruckWaehlen, c, t);
}
void AdresseWaehlen(QWidget* c, bool t) {
    later(auswahlRoutinen().AdresseWaehlen, c, t);
}
void AnsprechpartnerWaehlen(QWidget* c, bool t) {
    later(auswahlRoutinen().AnsprechpartnerWaehlen, c, t);
}
void ZusatzadresseWaehlen(QWidget* c, bool t) {
    later(auswahlRoutinen().ZusatzadresseWaehlen, c, t);
}
void ArtikelWaehlen(QWidget* c, bool t, int i) {
    later(auswahlRoutinen().ArtikelWaehlen, c, t, i);
}
void BelegWaehlen(QWidget* c, bool t) {
    later(auswahlRoutinen().BelegWaehlen, c, t);
}
void FormularWaehlen(QWidget* c, bool t, bool u) {
    later(auswahlRoutinen().FormularWaehlen, c, t, u);
}
void ArtikelNummerKennungWaehlen(const QString& ida, QWidget* c, bool t, bool b) {
    later(auswahlRoutinen().ArtikelNummerKennungWaehlen, ida, c, t, b);
}
void SprachenZuTextBearbeiten(QWidget* c, int art, const QString& text, const QString& ida) {
    later(auswahlRoutinen().SprachenZuTextBearbeiten, c, art, text, ida);
}
