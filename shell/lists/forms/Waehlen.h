#pragma once

#include <QString>
#include <functional>

class QWidget;

// The selection routines of the master lists: each opens its list either to maintain it
// (global mode, from the main window's menus) or to choose a record (take mode, from picker
// buttons). The choice is the list's TakeResult, read after the routine returned; a caller
// copies it only while its own record is being edited.
void MandantWaehlen(QWidget* control, bool takeMode);
void AnredeWaehlen(QWidget* control, bool takeMode);
void WaehrungWaehlen(QWidget* control, bool takeMode);
void ZahlungsbedingungWaehlen(QWidget* control, bool takeMode);
void LieferbedingungWaehlen(QWidget* control, bool takeMode);
void MwStSatzWaehlen(QWidget* control, bool takeMode);
void TextbausteinWaehlen(QWidget* control, bool takeMode);
void LandWaehlen(QWidget* control, bool takeMode);
void WarengruppeWaehlen(QWidget* control, bool takeMode);
void ArtikelLosWaehlen(QWidget* control, bool takeMode);
void PreiseinheitWaehlen(QWidget* control, bool takeMode);
// Opens the level below `code`; an unknown code is reported and no list is shown. The code
// taken (or, after Esc, the level left) is TFormSuchCode::TakeResult.
void SuchCodeWaehlen(QWidget* control, const QString& code, bool takeMode, bool ohneKontrolle);

// Routines whose lists belong to other subsystems. Each subsystem installs its opener when it
// is present; until then the routine does nothing.
struct AuswahlRoutinen {
    std::function<void(QWidget*, bool)> MandantBankWaehlen;
    std::function<void(QWidget*, bool, bool mitZeiten)> MitarbeiterWaehlen;
    std::function<void(QWidget*, bool)> ProduktionsStufeWaehlen;
    std::function<void(QWidget*, bool, qint16 modus)> KostenstelleWaehlen;
    std::function<void(QWidget*, bool)> PreisfindungWaehlen;
    std::function<void(QWidget*, bool)> BankverbindungWaehlen;
    std::function<void(QWidget*)> BelegBemerkungBearbeiten;
    std::function<void(QWidget*, bool)> DruckWaehlen;
    std::function<void(QWidget*, bool)> AdresseWaehlen;
    std::function<void(QWidget*, bool)> AnsprechpartnerWaehlen;
    std::function<void(QWidget*, bool)> ZusatzadresseWaehlen;
    std::function<void(QWidget*, bool, int index)> ArtikelWaehlen;
    std::function<void(QWidget*, bool)> BelegWaehlen;
    std::function<void(QWidget*, bool, bool ungefiltert)> FormularWaehlen;
    std::function<void(const QString& ida, QWidget*, bool, bool berechnen)>
        ArtikelNummerKennungWaehlen;
    // The language editor of a text's translations.
    std::function<void(QWidget*, int art, const QString& text, const QString& ida)>
        SprachenZuTextBearbeiten;
    // After the lots list closed: the articles list's lot display follows the lots form.
    std::function<void()> ArtikelLoseGeschlossen;
    // After the clients list closed: the main window's client selector follows.
    std::function<void()> MandantAuswahlGeaendert;
};
AuswahlRoutinen& auswahlRoutinen();

void MandantBankWaehlen(QWidget* control, bool takeMode);
void MitarbeiterWaehlen(QWidget* control, bool takeMode, bool mitZeiten);
void ProduktionsStufeWaehlen(QWidget* control, bool takeMode);
void KostenstelleWaehlen(QWidget* control, bool takeMode, qint16 modus);
void PreisfindungWaehlen(QWidget* control, bool takeMode);
void BankverbindungWaehlen(QWidget* control, bool takeMode);
void BelegBemerkungBearbeiten(QWidget* control);
void DruckWaehlen(QWidget* control, bool takeMode);
void AdresseWaehlen(QWidget* control, bool takeMode);
void AnsprechpartnerWaehlen(QWidget* control, bool takeMode);
void ZusatzadresseWaehlen(QWidget* control, bool takeMode);
void ArtikelWaehlen(QWidget* control, bool takeMode, int index);
void BelegWaehlen(QWidget* control, bool takeMode);
void FormularWaehlen(QWidget* control, bool takeMode, bool ungefiltert);
void ArtikelNummerKennungWaehlen(const QString& ida, QWidget* control, bool takeMode,
                                 bool berechnen);
void SprachenZuTextBearbeiten(QWidget* control, int art, const QString& text, const QString& ida);
