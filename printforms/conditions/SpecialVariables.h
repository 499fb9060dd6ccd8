#pragma once

#include "printforms/conditions/Instalments.h"
#include "printforms/language/Ports.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace vx::printforms {

class FormCalculator;
struct FormState;

// What the payment-term texts of a document read: the document, its term and its bank account.
struct PaymentTermData {
    int documentGroup = 0;
    QDate belegdatum;
    int valutaTage = 0;
    double endbetrag = 0;
    double betragBrutto = 0;
    QString waehrung;
    QString termKey;  // ZahlungsbedingungIDa; empty: the document has no term
    bool termFound = false;
    QString bezeichnung;
    QString drucktext;
    QString drucktextGutschrift;
    int skontoTage = 0;
    int nettoTage = 0;
    double skontoProzent = 0;
    InstalmentTerms instalments;
    // Bank, account number and sort code; nullopt with the reason it stops the run.
    std::function<std::optional<std::array<QString, 3>>(FormState&)> bankAccount;
};

// Values owned by parts of the program a form may run without. A hook that is not set, or
// gives nullopt, leaves the value empty.
struct SpecialVariableHooks {
    // Any special variable the table hands on: (number, form type) → text.
    std::function<std::optional<QString>(FormState&, int, int)> external;
    std::function<std::optional<PaymentTermData>(FormState&)> paymentTerm;
    // The client's decimals of numbers.
    std::function<int()> clientDecimals;
    // The current document's kind (`kind`; `printed`: the name a print shows, such as
    // "Auftragsbestätigung") or, without `kind`, its group ("Rechnung").
    std::function<QString(bool kind, bool printed)> documentName;
};

// The special variables "S.n" (and "S.DATUM", "S.ZEIT", "S.SEITE", "S.SEITE+",
// "S.INVENTURDATUM"): one table of number and form type to the reader of the value.
class SpecialVariables {
public:
    SpecialVariables(FormCalculator& calculations, SpecialVariableHooks hooks = {})
        : calc_(calculations), hooks_(std::move(hooks)) {}

    // `rest` is the text behind the reference's comma; `probe` reads without side effects.
    ResolvedValue read(FormState& state, const QString& name, const QString& rest, bool probe);
    // The number of a name, 0 when it is neither a number nor a known name.
    static int number(const QString& name);

    SpecialVariableHooks& hooks() { return hooks_; }
    FormCalculator& calculations() { return calc_; }
    // Computed once per job, when a payment-term text first needs them.
    InstalmentAmounts& instalments() { return instalments_; }

    struct Context;

private:
    FormCalculator& calc_;
    SpecialVariableHooks hooks_;
    InstalmentAmounts instalments_;
};

}  // namespace vx::printforms
