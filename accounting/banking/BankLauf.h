#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

namespace vx::accounting::banking {

// The state and result of one bank-file run (debits, transfers, credit transfers, a renewal or
// the card list): whether it goes on, why it stopped, the file and what it holds.
struct BankLauf {
    // One item written: the open item or payment it came from and its cents.
    struct Posten {
        int id = 0;
        qint64 cents = 0;
    };
    bool JobAktiv = true;
    int Fehlercode = 0;
    QString ExportDatei;  // full path of the file
    QString FibuDatei;    // its base name, which the run's accounting file is named from
    qint64 SatzAnzahl = 0;
    qint64 SummeCent = 0;
    int PostenAnzahl = 0;
    std::vector<Posten> posten;

    // Stores `code` and stops the run.
    void stop(int code) {
        Fehlercode = code;
        JobAktiv = false;
    }
};

}  // namespace vx::accounting::banking
