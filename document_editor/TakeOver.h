#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vx::beleg {

class EditorView;
class Kontext;
class Nummerierung;

// Whether a document copied into another kind takes the head field `name` from its source:
// not its number and position counters, its down-payment and distribution counts, its audit
// stamps, and (outside a contracts run) its contract terms.
bool BelegKopfFeldKopieren(const QString& name, bool vertragslauf);

// What the take-over reaches in the rest of the editor and in the subsystems above it. A
// missing provider skips its step; a missing check lets it pass.
struct TakeOverHooks {
    // The kind-choice dialog; nullopt: cancelled.
    std::function<std::optional<int>()> belegArtWahl;
    std::function<bool()> hauptmandant;
    std::function<bool(int adresseId, int zielGruppe)> adressInfoPruefen;
    std::function<void(int adresseId, int gruppe, const QDate& datum, int zielGruppe)>
        zahlungsmoral;
    // Closes the follow-up task of an offer that was set done.
    std::function<void()> angebotNachfassen;
    // Takes the contact person out of the address block and may clear the head text.
    std::function<void(bool ohneFrage)> kopftextLoeschen;
    // The remark dialog for a taken-over document; false: cancelled, the remark goes.
    std::function<bool()> bemerkung;
    std::function<void(const QString& art, bool copy, bool automatisch)> textbausteine;
    // The three-choice dialog; absent: the choice box of the dialog service.
    std::function<std::optional<int>(const QString& titel, const QStringList& knoepfe,
                                     const QStringList& texte)>
        auswahl;
    // Switches the document list to all documents, so that a source the status change took out
    // of a filtered view is found again; absent: no list shows the documents.
    std::function<void()> listeAlleAnzeigen;
    // In contract mode: the current address into the new contract.
    std::function<void()> vertragsAdresse;
    // The archive's links of a document; absent: no file archive.
    struct Datei {
        int ID = 0, Position = 0;
        QString Anzeige;
    };
    std::function<QList<Datei>(int gruppe, int id, bool positionen)> dateiLinks;
    std::function<void(int gruppe, int id, const Datei& datei)> dateiVerknuepfen;
    std::function<void(int quelleGruppe, int quelleId, int zielGruppe, int zielId)>
        dateiLinksVerschieben;
};

// Every document is born here: a new empty one of a chosen kind, or a copy of the current
// document turned into another kind, which settles what happens to the source and leaves the
// take-over context for the second stage.
class TakeOver {
public:
    TakeOver(Kontext& kontext, EditorView& view, Nummerierung& nummerierung);

    TakeOverHooks hooks;
    // The target kind a caller presets for an automatic run.
    int GewaehlteArt = 0;

    void TakeOverBeleg(bool Copy, bool Auto);
    // Offers the source's archived file links to the new document.
    void DateiLinksUebernehmen(bool Positionen);

private:
    bool laufen(bool copy, bool automatisch, int& schritt, int& statusAlt);
    // The source set done without a new document to show for it goes back.
    void quelleZurueck(int statusAlt);
    void quelleErledigen(int art, bool automatisch, int& statusAlt, int& schritt);
    // The source TBelege stands on at `status`, journaled first with its status `vorher`.
    void quelleSetzen(int status, int vorher, bool positionenAbgleichen);
    void auftragDesLieferscheins(int& schritt);
    void kopfKopieren(int art, bool automatisch);
    std::optional<int> waehlen(const QString& titel, const QStringList& knoepfe,
                               const QStringList& texte);

    Kontext& k_;
    EditorView& view_;
    Nummerierung& nummerierung_;
};

}  // namespace vx::beleg
