#pragma once

#include "document_editor/AusgabeKontext.h"

#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::beleg {

class AusgabeEmpfaenger;

// The print engine as a document's output reaches it; the print-forms subsystem installs it.
class DruckMotor {
public:
    virtual ~DruckMotor() = default;
    // Prints the document TBelege stands on with the form `formular` through the print
    // definition `druck` on the context's channel; true when it came out.
    virtual bool RunDruckDefinition(const QString& formular, const QString& druck,
                                    OutputContext& ctx) = 0;
    // The print dialog under its headline, proposing the form `formular` (empty: none to choose)
    // and the print definition `druck`, which it leaves on the user's choice; the entries ticked
    // there print in the next run that comes with the dialog. False: cancelled.
    virtual bool druckDialog(const QString& ueberschrift, QString& formular, QString& druck) {
        Q_UNUSED(ueberschrift);
        Q_UNUSED(formular);
        Q_UNUSED(druck);
        return true;
    }
    // The address lines of a fax, PDF or mail output to address `adresseId` (salutation,
    // names, street or post-office box, postcode and town) with `landText` the country when it
    // is not the client's; empty lines where the engine has none.
    virtual std::array<QString, 6> empfaengerZeilen(int adresseId, QString& landText) {
        Q_UNUSED(adresseId);
        landText.clear();
        return {};
    }
    // Whether the batch runner is showing: a running batch job prints.
    virtual bool laufSichtbar() const { return false; }
    // The batch runner shown modally with its headline and action, running `lauf`.
    virtual bool laufZeigen(const QString& titel, int aktion, const std::function<bool()>& lauf) {
        Q_UNUSED(titel);
        Q_UNUSED(aktion);
        return lauf();
    }
    // The job bags of the document TBelege stands on (action 7 the total bag, 8 the single
    // bags, 9 both) through the print definition `druck`, under the runner's headline `titel`;
    // true when the run went through.
    virtual bool taschenDrucken(const QString& titel, int aktion, const QString& formular,
                                const QString& druck, OutputContext& ctx) {
        return laufZeigen(titel, aktion, [&] { return RunDruckDefinition(formular, druck, ctx); });
    }
};

// Where a print type takes its form and print definition from.
struct DruckTypQuelle {
    QString titel, formular, druck;
    bool tasche = false;
};

// The print type `drucktyp` of a document of kind `artId`: the client's fields for 1 to 3
// (`alternativDruck` in place of the kind's definition), the order type's for 4 to 8;
// nullopt for any other type. `mandant` and `auftragsTyp` give a field by its name.
std::optional<DruckTypQuelle> DruckTypQuelleVon(
    int drucktyp, int artId, const QString& alternativDruck,
    const std::function<QVariant(const QString&)>& mandant,
    const std::function<QVariant(const QString&)>& auftragsTyp);

// A field of the order type the document TBelege stands on names, from the order types' table;
// invalid when the document names none, the type is missing or the table is not there.
QVariant AuftragsTypFeld(TDatenModul& dm, const QString& name);

// The contact form a channel serves (0 printer: 1 "Post", 1 fax: 2 "Fax", 2 and 3: 3 "eMail").
int KontaktFormFuerKanal(int kanal);

// Prints the document TBelege stands on with one print type: checks form and definition,
// resolves the recipient of fax, PDF and mail, writes a print job per output and runs the
// definition, once per distribution entry of the channel's contact form when the list is used.
class AusgabeDruck {
public:
    AusgabeDruck(TDatenModul& dm, OutputContext& ctx, AusgabeEmpfaenger& empfaenger)
        : dm_(dm), ctx_(ctx), empfaenger_(empfaenger) {}

    DruckMotor* motor = nullptr;
    // A field of the order type the document names; absent: none.
    std::function<QVariant(const QString& feld)> auftragsTyp;
    // The distribution entries of the document while its list is used (the caller opens them).
    db::Table* verteilerEintraege = nullptr;
    // Whether the document has archived files that may go with a PDF; absent: none.
    std::function<bool()> dateiAblage;
    // Told after the message when the print definition of a print is not set up (its name,
    // empty when none is assigned); absent: the message alone.
    std::function<void(const QString& druck)> druckFehlt;

    // True when the last output ran through.
    bool PrintBeleg(int drucktyp);
    // A print job of the document on the context's channel; its ID, invalid when it could not
    // be saved (reported).
    QVariant jobAnlegen(int formularId, const QString& formular, int adresse);
    // Marks the job as failed.
    void jobGescheitert(const QVariant& job);

private:
    // The check form of the definition for the context's channel and its alternative form.
    QString pruefFormular(const QString& druck, QString& formular);
    // One output with its job; false when nothing was run.
    bool ausgeben(const DruckTypQuelle& q, int drucktyp, const QString& formular, int adresse);

    TDatenModul& dm_;
    OutputContext& ctx_;
    AusgabeEmpfaenger& empfaenger_;
};

}  // namespace vx::beleg
