#pragma once

#include "core/settings/IniValues.h"
#include "core/settings/Switches.h"

#include <QDateTime>
#include <QObject>
#include <array>
#include <optional>

// The promotional-price fields of an article, as the web-shop export hands them over.
struct AktionsPreisFelder {
    std::optional<double> AktionsPreis;  // nullopt: the field is empty
    QDateTime AktionVon;                 // invalid: empty
    QDateTime AktionBis;                 // invalid: empty
};

// The settings module: the first object of the program, alive for the whole run. It reads
// Velmarix.ini into its fields (named after the keys: DatenModulIni()->Belege.ExportPrinter) and
// into the process-wide switches (vx::core::switches()), and holds the run-time flags that other
// parts set. There is one instance at a time, reached through DatenModulIni().
class TDatenModulIni : public QObject, public vx::core::IniValues {
    Q_OBJECT
public:
    // Sets the start values and reads the settings file; a file that exists but cannot be read
    // leaves the start values and is told by ReadError().
    explicit TDatenModulIni(QObject* parent = nullptr);
    ~TDatenModulIni() override;
    TDatenModulIni(const TDatenModulIni&) = delete;
    TDatenModulIni& operator=(const TDatenModulIni&) = delete;

    // Reads the file again and derives the switches anew; every read gives the same result for
    // the same file. False when the file exists but cannot be read: then nothing changes.
    bool ReadIniSettings();
    QString ReadError() const { return readError_; }
    // The program folder's Velmarix.ini.
    static QString IniFileName();

    // Identifier + "-" + number padded with zeros to System.InventarNummer digits; empty when
    // either is empty.
    QString BuildInventarNummer(const QString& kennung, const QString& nummer) const;
    // Whether the article's promotional price goes into the web-shop export of ShopExportDate.
    bool IsAktionsPreisValid(const AktionsPreisFelder& artikel) const;

    // Command-line letter U: the second carrier's module is on for this run, over every read.
    void SetVersandUPSFromCommandLine();
    // Client switch: the order calculation is on when the client's number occurs in
    // System.AufKalk (as text, anywhere in it).
    void SetAufKalkAktiv(int mandantId);

    // Run-time flags of other parts; a read of the file leaves them alone.
    bool NurLesen = false;
    bool KonfigGeaendert = false;
    bool DatenbankFehlt = false;
    bool KuvertixAuftrag = false;
    // Extern menu (1 to 20).
    std::array<QString, 21> ExternBefehle;
    int ExternAnzahl = 0;
    int ExternFest = 0;
    // Set by the web-shop export before it asks IsAktionsPreisValid.
    QDateTime ShopExportDate;
    // Set by the per-user settings when the employee's activity log is on.
    bool ActivityLogOn = false;
    bool IsWow64Result = false;

private:
    QString readError_;
    bool versandUpsFromCommandLine_ = false;
};

// The single instance; nullptr while none exists.
TDatenModulIni* DatenModulIni();

// The application title followed by a blank and the edition name.
void AppendEditionToTitle();

namespace vx::core {

// Whether the program runs as a 32-bit process on a 64-bit system: never here.
bool IsWow64();
// Clean-up of the old database engine's per-user registry copies: there are none on this system,
// so it does nothing; kept so that the start runs the same steps.
void VirtualStoreCleanup();

}  // namespace vx::core
