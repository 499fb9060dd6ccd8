#pragma once

#include "core/jobs/RunJob.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}
namespace vx::accounting::records {
class OPRegeln;
}

namespace vx::accounting::dunning {

// What the letter being printed hands to its print form.
struct MahnDruckWerte {
    int DruckMahnStufe = 0;
    QDate MahnStichtag, MahnZahlungsziel, NaechsteMahnungAb;
    int DruckVersandArt = 0;  // 0 print, 1 fax, 2 e-mail
    // Zeile1 to Zeile6 and LandText of the item's invoice when each item has a letter of its own.
    QStringList MahnBelegAnschrift;
};

// One letter to print: the form and print definition located, the values of the letter.
struct MahnBrief {
    QString formular, druck;
    int adresseId = 0;
    MahnDruckWerte werte;
};

// How the review dialog closed.
enum class MahnAntwort { Drucken, Faxen, Mailen, Aufschieben, Mahnstopp, Abbrechen };

// What the review dialog shows of one customer and what it gives back.
struct MahnPruefung {
    int adresseId = 0;
    QString kunde;  // number, account and address text
    QString maximaleMahnstufe, mahnungsText;
    bool mahnungsTextDruck = false;
    bool mahnbescheid = false;
    bool drucken = true, faxen = false, mailen = false;
    QString druckenHinweis;
    int stufe = 1;
    bool mahnstopp = false, mahnstoppSichtbar = true;
    bool liefersperre = false, liefersperreVorhanden = false;
    // Given back:
    MahnAntwort antwort = MahnAntwort::Drucken;
    int tage = 7;
    bool weiterFragen = true, druckdialog = false;
};

// The dialogs and services the run uses; the program fills them, a test gives its own.
struct MahnLaufPorts {
    // The options dialog in mode 1 or 10: the reference date and whether customers are
    // reviewed; nothing when cancelled.
    std::function<std::optional<std::pair<QDate, bool>>(int mode, const QDate& vorgabe,
                                                        bool fragen)>
        optionen;
    // The review of one customer; false: cancelled. Without it customers are not reviewed.
    std::function<bool(MahnPruefung&)> pruefen;
    // Prints the letter through the located form and definition (job 1); true when printed.
    std::function<bool(const MahnBrief&, bool druckdialog)> drucken;
    // A job of the runner (143, 68); nothing when it did not start.
    std::function<std::optional<batch::JobErgebnis>(int aktion)> job;
    // The address's dunning stop carried into its items.
    std::function<void(int adresseId)> adresseMahnstopp;
    // The address's information for dunning; false: stop.
    std::function<bool(int adresseId)> adressInfo;
    // A fax number or mail address for the driver.
    std::function<void(const QString&)> zwischenablage;
    std::function<QDate()> heute;
    // The employee may change print data: the print dialog starts shown.
    std::function<bool()> druckdatenBearbeiten;
    // Moves the open-items list to an item: after a cancelled review, the item under review.
    std::function<void(int offenePostenId)> postenZeigen;
    // Shows the customer being handled (empty: none) in the list's status bar.
    std::function<void(const QString& kunde)> kundeAnzeigen;
};

// The dunning run: letters for overdue receivables level by level, each customer's letter
// recorded on its items and address in one transaction.
class MahnLauf {
public:
    MahnLauf(TDatenModul& dm, records::OPRegeln& regeln, MahnLaufPorts ports);
    ~MahnLauf();
    MahnLauf(const MahnLauf&) = delete;
    MahnLauf& operator=(const MahnLauf&) = delete;

    // Dunns the customer `adresse` (0: every customer due), ordinary or as court order.
    void Mahnung(int adresse, bool mahnbescheid);

    // The letter being printed, for the print form's values.
    const MahnDruckWerte& druckWerte() const { return werte_; }
    bool laeuft() const { return laeuft_; }
    // The review dialog's "not now" mark on an item; cleared when the run ends.
    void KeineMahnungJetzt(int offenePostenId);
    // Takes such a mark back.
    void DochAnmahnen(int offenePostenId);

private:
    struct Lauf;
    struct Kunde;
    bool statusPruefen();
    bool naechsterKunde(Lauf& l, Kunde& k);
    bool einKunde(Lauf& l, Kunde& k);
    // False ends the run.
    bool kundeMahnen(Lauf& l, Kunde& k);
    bool briefDrucken(Lauf& l, Kunde& k, bool& gedruckt);
    // Ranges the data module's dunning cursors on the letter's items and the free payments.
    void briefPostenZeigen(const Lauf& l, const Kunde& k);
    bool erfassen(Lauf& l, Kunde& k);
    void markenLoeschen();
    QVariant mandant(const QString& feld);
    QDate heute() const;

    TDatenModul& dm_;
    records::OPRegeln& regeln_;
    MahnLaufPorts ports_;
    MahnDruckWerte werte_;
    bool laeuft_ = false;
    int statusGeprueftFuer_ = -1;  // the client whose dunning state is checked
    QSet<int> marken_;
    std::unique_ptr<db::Table> mandanten_, adressen_, posten_, mahnungen_, formulare_, belege_;
};

}  // namespace vx::accounting::dunning
