#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class TDlgAdresseLeistung;
class TDlgLeistungZeit;

namespace vx::db {
class Table;
}

namespace vx::addresses {

class AdressInfoPruefung;
class LeistungArtikel;
class LeistungRegeln;

// Entering a service: a new one starts with the time rows when the employee has standard
// service articles, takes the hours (or the address's distance) and the chosen article, and
// ends in the service dialog; a change opens the dialog on the current service.
class LeistungErfassung : public QObject {
    Q_OBJECT

public:
    LeistungErfassung(LeistungRegeln& regeln, AdressInfoPruefung* check, QObject* parent = nullptr);
    ~LeistungErfassung() override;

    // The employee's standard service articles 1.. (trailing empty ones left out).
    std::function<QStringList()> standardArtikel;
    // The name of the logged-in employee, nothing when he is not found.
    std::function<std::optional<QString>()> mitarbeiter;
    // The unit that marks a distance article ("km").
    QString entfernungEinheit = QStringLiteral("km");

    void erfassen(bool neu);
    // The address information notes are shown again for the next new service.
    void infoVergessen() { geprueft_ = -1; }
    LeistungArtikel& artikel() { return *artikel_; }
    TDlgAdresseLeistung& dialog();

private:
    void neueLeistung();
    void standardArtikelUebernehmen(const QString& nummer, const TDlgLeistungZeit& zeit);
    QStringList radioTexte(const QStringList& nummern);

    LeistungRegeln& regeln_;
    AdressInfoPruefung* check_;
    std::unique_ptr<LeistungArtikel> artikel_;
    std::unique_ptr<TDlgAdresseLeistung> dialog_;
    std::unique_ptr<TDlgLeistungZeit> zeit_;
    std::unique_ptr<db::Table> suche_;
    int geprueft_ = -1;
};

}  // namespace vx::addresses
