#pragma once

#include "accounting/records/KasseBuchen.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TDatenModul;

namespace vx::batch {
class BatchRunner;
}

namespace vx::printforms {
struct EngineState;
}

namespace vx::accounting::records {

// The cash book as its window works it, over the data module's cash table (what the grid
// shows): the month shown, the balance, the manual recording, the preset texts of the employee
// and booking a month after its print.
class Kassenbuch {
public:
    // The print dialog's choice: the form and the printer slot.
    struct DruckWahl {
        QString formular;
        int slot = 0;
    };
    // What the printing reaches outside the data code; empty members: not there.
    struct Ports {
        // The list print of "LiKasse" over what the cash table shows.
        std::function<void()> drucken;
        // The list print dialog for "LiKasse" over the cash book; nullopt when it was not shown,
        // was cancelled or does not print.
        std::function<std::optional<DruckWahl>()> druckDialog;
        // Lets the dialog go; called whenever druckDialog was.
        std::function<void()> druckDialogFreigeben;
        // The engine the print job runs on.
        std::function<printforms::EngineState*()> engine;
    };
    // What a recording attempt came to, and where the window puts the focus.
    enum class Ergebnis { Gebucht, Abgebrochen, BetragFalsch, TextFalsch };

    Kassenbuch(TDatenModul& dm, batch::BatchRunner& runner, KasseZiffer ziffer, Ports ports);

    // The window shows: balance, current month from the entry recorded last, shown month.
    void Anzeigen();
    // The window closes: no restriction, recording order.
    void Schliessen();
    // -2 first, -1 previous, 0 keep, 1 next, 2 last month; restricts the table to it.
    void SetMonth(int mode);
    // Balance and date of the entry recorded last.
    void ShowBalance();
    // Records cash in (+1) or out (-1) of the amount text and the entry text.
    Ergebnis Book(int richtung, const QString& betragText, const QString& text);
    // Books the open entries of the oldest month that has any, after they printed.
    void ButtonBookClick();
    void ButtonPrintClick();

    // The employee's preset texts, sorted.
    const QStringList& vorgaben() const { return vorgaben_; }
    void LoadTextPresets();
    void AddTextPreset(const QString& text);
    void RemoveTextPreset(const QString& text);

    // "August 2012".
    QString monatJahrText() const;
    // The balance with the client's decimals and currency.
    QString kassenstandText() const;
    QString letzteBuchungText() const { return letzteBuchung_.toString(u"dd.MM.yyyy"); }

    int Monat = 0, Jahr = 0;
    int AktMonat = 0, AktJahr = 0;
    double Kassenstand = 0;

private:
    void datumsOrdnung();
    void gebuchtFilter(bool an);
    bool monatBuchen(const DruckWahl& wahl);

    TDatenModul& dm_;
    batch::BatchRunner& runner_;
    KasseZiffer ziffer_;
    Ports ports_;
    QStringList vorgaben_;
    QDate letzteBuchung_;
};

}  // namespace vx::accounting::records
