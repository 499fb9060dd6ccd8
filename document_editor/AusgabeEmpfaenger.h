#pragma once

#include "document_editor/AusgabeKontext.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

class TDatenModul;

namespace vx::core {
class FieldProtocol;
}
namespace vx::db {
class Table;
}

namespace vx::beleg {

// A fax number (channel 1) or e-mail address as data: line breaks and other control characters
// go, and it is cut to the size of its field (25 or 50), so that it can neither add lines nor
// overflow where it is stored or handed on.
QString EmpfaengerBereinigen(const QString& text, int kanal);

// What the fax and PDF output dialog shows.
struct FaxPdfAnfrage {
    int kanal = 0;
    QString adresseText, ansprechpartner, empfaenger;
    // The form is chosen in the dialog (from `formularTyp`), else `formular` is shown fixed.
    bool formularWahl = false;
    QString formular;
    int formularTyp = 0;
    bool kontaktGefunden = false, ausBuchhaltung = false, dateiAblage = false,
         adresseGegeben = false, kontaktMitWert = false;
};

// What it answers on OK.
struct FaxPdfAntwort {
    QString empfaenger, formular;
    bool beleg = false, artikel = false, agb = false;
    // The three configurable options, each ticked only when it was shown.
    std::array<bool, 3> auswahl{};
};

// The explanation the output dialog gives for channel `kanal` (1 fax, 2 PDF, 3 mail hand-off):
// where the shown number or address came from and where a changed one may be saved.
QString FaxPdfHilfeText(const FaxPdfAnfrage& anfrage, bool feldLeer);

// One option box of the output dialog: shown, ticked at the start, its caption.
struct FaxPdfOption {
    bool sichtbar = false, angehakt = false;
    QString text;
};
// The output dialog's option boxes for a channel, from the settings of the documents (-1 hidden,
// 0 shown, 1 shown and ticked); the mail hand-off shows none of them.
struct FaxPdfOptionen {
    FaxPdfOption agb, dateiBeleg;
    std::array<FaxPdfOption, 3> auswahl;
};
struct FaxPdfEinstellungen {
    int agb = 0, dateiBeleg = 0;
    QString agbText;
    std::array<int, 3> auswahl{-1, -1, -1};
    std::array<QString, 3> auswahlText;
};
FaxPdfOptionen FaxPdfOptionenFuer(int kanal, const FaxPdfEinstellungen& e);

// The output dialog of fax and PDF; nullopt: cancelled or it may not open.
class FaxPdfDialog {
public:
    virtual ~FaxPdfDialog() = default;
    virtual std::optional<FaxPdfAntwort> zeigen(const FaxPdfAnfrage& anfrage) = 0;
};

// The platform's clipboard, which the fax and PDF printer drivers read.
class Zwischenablage {
public:
    virtual ~Zwischenablage() = default;
    virtual bool textSetzen(const QString& text) = 0;
};

// The neighbours of the lookup; each absent one is skipped as noted.
struct EmpfaengerDienste {
    FaxPdfDialog* dialog = nullptr;            // absent: the dialog cannot open
    Zwischenablage* zwischenablage = nullptr;  // absent: writing fails
    std::function<QString(int adresseId)> adresseText;
    // The recipient's six address lines, and its country line when it lives abroad; absent:
    // empty lines.
    std::function<std::array<QString, 6>(int adresseId, QString& landText)> adressZeilen;
    // Exports the document's archived files; absent: nothing to export.
    std::function<void()> ablageExportieren;
};

// Whether the logged-in employee may change addresses, so that a changed number or address is
// offered for saving.
bool DarfAdressenSchreiben();

// Finds the fax number or e-mail address one output of the document TBelege stands on goes to,
// lets the user confirm it with the form, and offers to save a changed one.
class AusgabeEmpfaenger {
public:
    AusgabeEmpfaenger(TDatenModul& dm, OutputContext& ctx, EmpfaengerDienste dienste = {})
        : dm_(dm), ctx_(ctx), dienste_(std::move(dienste)) {}

    EmpfaengerDienste& dienste() { return dienste_; }
    // The change log of contact saves; absent: the data module's.
    const core::FieldProtocol* protokoll = nullptr;
    // The lookup is not for the document TBelege stands on: its association is not asked.
    bool ohneBeleg = false;

    // `modus` 1: messages and dialog; 2: the dialog only when nothing was found; else neither.
    // Reports through ctx.Weiter; `formular` becomes the form chosen.
    void LoadFaxEMailAdresse(int adresseId, int ansprechpartnerId, QString& formular, int modus,
                             int formularTyp, bool dateiAblage, bool buchhaltung);

private:
    // The lines of a distribution entry's address, with the contact line placed in them.
    void adressZeilenFuellen(int adresseId, db::Table* kontakt);
    void speichernAnbieten(int adresseId, int ansprechpartnerId, bool kontaktGefunden,
                           bool buchhaltung);
    // Into Fax or EMail of the address with `prefix` ("" or "Buchhaltung").
    void FaxEMailBeiAdresseSpeichern(int adresseId, const QString& prefix);
    void beiAnsprechpartnerSpeichern(int ansprechpartnerId);

    TDatenModul& dm_;
    OutputContext& ctx_;
    EmpfaengerDienste dienste_;
};

}  // namespace vx::beleg
