#pragma once

#include "shipping/mail/KuvertixDienste.h"
#include "shipping/mail/MailAnlass.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::shipping::mail {

// The key of a new rule as the new-rule dialog gives it.
struct NeueKuvertixRegel {
    int ereignis = 0, id2 = 0;
    QString ida = QStringLiteral("X");
};

// What the new-rule dialog's fields give: the event (1-6), for events with carriers the carrier
// chosen (1 DPD, 2 UPS, 0 none yet) and the client number or sender key typed. Either the new
// rule's key or the refusal's text.
struct KuvertixNeuErgebnis {
    std::optional<NeueKuvertixRegel> regel;
    QString fehler;
};
KuvertixNeuErgebnis KuvertixNeuPruefen(int ereignis, int modul, const QString& mandant);

// The mail rules (one per event) in the program folder and the run that hands a document or
// shipment mail to the companion mail program: a print job and the mail file written, the
// program started on request.
class TDatenModulKuvertix {
    // First: TKuvertix refers to it.
    std::unique_ptr<db::Table> table_;

public:
    TDatenModulKuvertix(TDatenModul& dm, KuvertixDienste dienste);
    ~TDatenModulKuvertix();
    TDatenModulKuvertix(const TDatenModulKuvertix&) = delete;
    TDatenModulKuvertix& operator=(const TDatenModulKuvertix&) = delete;

    db::Table& TKuvertix;
    KuvertixDienste& dienste() { return dienste_; }

    // Opens the rules, creating the table when missing; quietly only when it holds rules. True
    // when the table is open.
    bool OpenKuvertixRules(bool quiet);
    void CloseKuvertixRules();
    bool regelnGeprueft() const { return geprueft_; }
    bool regelnVorhanden() const { return vorhanden_; }
    // After the rules window: whether rules are left; an empty table is closed.
    void nachEinrichtung();

    // The program was started to send mails at once (command line).
    bool autoStart = false;

    // Runs the rule of event `ereignis` (1-6) for `id2` and `ida`, or for event 0 the direct
    // mail of kind `id2`, for the document or parcel `anlass` describes.
    void RunKuvertixEvent(int ereignis, int id2, const QString& ida, const MailAnlass& anlass);

    // The rules window's new-rule dialog; nullopt when it was cancelled. Absent: no insert.
    std::function<std::optional<NeueKuvertixRegel>()> neueRegelWaehlen;
    // Puts the focus on a control of the rules window when it shows ("FormularIDa",
    // "Bezeichnung", "AnEmpfaenger").
    std::function<void(const QString& feld)> fokus;
    // Whether a rule of the dialog's event and carrier or client may be inserted: none exists;
    // an existing inactive one is offered for activation instead.
    bool NeueRegelAnnehmen(const NeueKuvertixRegel& regel);

private:
    struct Lauf;
    void newRule(db::Table& t);
    void beforeInsert(db::Table& t);
    void beforePost(db::Table& t);
    void calcRule(db::Table& t) const;
    bool regelAktiv(int ereignis, int id2, const QString& ida, Lauf& lauf);
    bool aktionEntscheiden(Lauf& lauf);
    bool Uebergabe(Lauf& lauf);
    QVariant adressFeld(int adresseId, const QString& feld) const;

    TDatenModul& dm_;
    KuvertixDienste dienste_;
    bool geprueft_ = false, vorhanden_ = false, gesetzt_ = false;
    std::optional<NeueKuvertixRegel> neu_;
};

// The module from its first use while the mail folder is set; the program keeps one.
class KuvertixModul {
public:
    std::function<TDatenModul*()> dm;
    // Whether the mail folder exists.
    std::function<bool()> aktiv;
    std::function<KuvertixDienste()> dienste;
    // Shows the rules window modally.
    std::function<void(TDatenModulKuvertix&)> einrichtung;
    // Whether the program was started to send mails at once.
    std::function<bool()> autoStart;

    // The module, made on first use; nullptr without a data module.
    TDatenModulKuvertix* modul();
    // Whether the mail folder exists: only then do events run and the rules window open.
    bool featureAktiv() const;
    // Runs the event when the feature is active.
    void CheckDMKuvertix(int ereignis, int id2, const QString& ida, const MailAnlass& anlass);
    // The rules window when the feature is active.
    void KuvertixKonfiguration();
    // Before the data module goes.
    void freigeben();

private:
    std::unique_ptr<TDatenModulKuvertix> modul_;
};

}  // namespace vx::shipping::mail
