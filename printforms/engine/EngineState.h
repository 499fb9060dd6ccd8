#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace vx::printforms {

// Where the output of a run goes besides the printer (the caller sets it before a run).
enum class AusgabeModus { Drucker = 0, Fax = 1, Pdf = 2, Kuvertix = 3 };

// Labels printed piece by piece keep their place on the sheet between the pieces.
struct LabelState {
    int perSheet = 0;
    int width = 0;   // dots
    int height = 0;  // dots
    int nextPosition = 1;
    // The quantity the caller hands the label being printed; label forms read it.
    std::optional<double> recordValue;
    int savedLeftMargin = 0;
    std::array<int, 5> runningNumberWidths{};
};

// What the order-status dialog chose for the status reports.
struct StatusChoices {
    bool ohnePreis = false;    // orders without a price
    bool folgeBelege = false;  // invoices and credit notes made from the order
    bool positionen = false;
    bool material = false;
    bool zeiten = false;
    bool termine = false;
    QString keys;  // the chosen order types or object places as "-k-k-"; empty: all
    QString text;  // their texts joined by ", "
};

// The print engine's state that outlives a single run: the channel, the geometry and the
// presets callers leave for the next run. One object per engine; tests make their own.
struct EngineState {
    bool Running = false;
    bool PageDirty = false;
    bool OutputProduced = false;
    bool ImportMode = false;
    bool TextFileMode = false;
    bool OutputSuppressed = false;
    bool KeepJobOpen = false;
    int OpenJobSlot = 0;
    int LastSlot = 0;
    AusgabeModus Ausgabe = AusgabeModus::Drucker;
    int PendingPrinterSlot = 0;
    bool PendingOrientationFlip = false;

    int CursorX = 0;
    int CursorY = 0;
    int FooterStartY = 0;
    int TopMargin = 0;
    int LeftMargin = 0;
    int OriginX = 0;
    int OriginY = 0;
    int DpiX = 0;
    int DpiY = 0;

    int AreaCount = 0;
    int CurrentArea = 0;  // the area being printed, 0 before the first
    // The description of the form line being run ("Zeile n: ..."), added to every error report.
    QString LineDescription;

    int FormTableNumber = 0;
    bool TestPrint = false;
    bool FormularDebugger = false;
    bool TraceUsed = false;
    QString RunMessage;
    QString ErrorContext;
    // Kept across the pieces of a label run: a piece restarts the run, not the count.
    int RecordCounter = 0;
    LabelState Labels;
    int ExtraTableNumber1 = 0;
    int ExtraTableNumber2 = 0;
    bool StartAtCurrent = false;
    bool ReverseOrder = false;
    // An account statement prints: its items include those that reached their dunning letters.
    bool KontoauszugModus = false;

    QString PresetOutputFile;
    bool PresetOverwrite = false;

    // Handed to a run by its caller (fax and mail dialog, print dialog, cheque run).
    QString FaxNummer;
    // The caller looked the recipient's number up already: the fax slot asks for none.
    bool FaxNummerBekannt = false;
    // The recipient's address lines and country line (empty at home) its caller loaded; while
    // they are loaded and the number is known, a document's "ZEILE1" … "ZEILE6" and
    // "LANDTEXT" print them in place of the document's own.
    std::array<QString, 6> AdressZeilen;
    QString AdressLandText;
    bool AdressZeilenGeladen = false;
    // The mail program's job a mail-file run writes for.
    int KuvertixJobNr = 0;
    bool AGBMitschicken = false;
    bool BelegDateienMitschicken = false;
    bool ArtikelDateienMitschicken = false;
    bool DunningListMode = false;
    // The article window's labels stand for its lots: it started them from its lot list.
    bool LotLabels = false;
    std::array<bool, 3> ManualChoices{};
    double ChequeAmount = 0;
    StatusChoices Status;
    // The months of the article turnover (from .. to, by their first days); invalid: open.
    QDate TurnoverFrom;
    QDate TurnoverTo;
};

}  // namespace vx::printforms
