#pragma once

#include <QString>
#include <utility>

class QWidget;

// The selection routines of the master lists: each opens its list either to maintain it
// (global mode, from the main window's menus) or to choose a record (take mode, from picker
// buttons). The choice is the list's TakeResult, read after the routine returned; a caller
// copies it only while its own record is being edited.
namespace vx::shell {
// The captions of a list's window for choosing and for maintenance ("-": its own).
std::pair<QString, QString> listCaptions(const QString& className);
}  // namespace vx::shell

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

// Routines whose lists belong to other subsystems: each subsystem registers its picker in the
// catalogue under the routine's name ("MitarbeiterWaehlen"); until then the routine does
// nothing. The routine's own arguments travel in PickRequest::args under these names:
// MitarbeiterWaehlen "mitZeiten", KostenstelleWaehlen "modus", ArtikelWaehlen "index",
// FormularWaehlen "ungefiltert", ArtikelNummerKennungWaehlen "ida" and "berechnen",
// SprachenZuTextBearbeiten "art", "text", "ida" and "caption" (with TSprachen showing only the
// text block's translations while it runs), ArtikelSpracheBearbeiten "neu" (with the translation
// of TArtikelSprachen appended or in edit).
// After the lots list and the clients list closed, the commands "ArtikelLoseGeschlossen" and
// "MandantAuswahlGeaendert" run when registered (the articles list and the main window follow).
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
void ArtikelSpracheBearbeiten(QWidget* control, bool neu);
