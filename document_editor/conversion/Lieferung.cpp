/*
 * Picks the follow-up step for the document TBelege stands on, asks the user about it and carries
 * it out. The choice is a pure function of group and status, so it can be made without touching
 * the tables. An order goes on to DeliverAuftrag, which reads the status again because it can also
 * be called without the question. Scope guards there hold the article table, the save handler and
 * the booking lock, so each early return undoes just what was set up before it.
 */
#include "document_editor/conversion/Lieferung.h"

#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "document_editor/Kontext.h"
#include "document_editor/conversion/Auftrag.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <cstdlib>

namespace vx::beleg {

namespace {

int feldWert(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asInteger();
}

// The document table's after-save rules would go after the order the copy came from; they
// are off while the conversion saves, and back on every way out.
class OhneNachSpeichern {
public:
    // The handler is copied in the initialiser list, before the body clears it; the table must
    // outlive this guard.
    explicit OhneNachSpeichern(db::Table& t) : t_(t), alt_(t.afterPost) { t_.afterPost = nullptr; }
    ~OhneNachSpeichern() { t_.afterPost = alt_; }
    OhneNachSpeichern(const OhneNachSpeichern&) = delete;
    OhneNachSpeichern& operator=(const OhneNachSpeichern&) = delete;

private:
    db::Table& t_;
    db::TableAfterEvent alt_;
};

class ArtikelOffen {
public:
    explicit ArtikelOffen(Auftrag& a) : a_(a), offen_(a.OpenArtikelAuftrag()) {}
    // Runs after a failed open too, so the early return in DeliverAuftrag needs no close of its
    // own.
    ~ArtikelOffen() { a_.CloseArtikelAuftrag(); }
    ArtikelOffen(const ArtikelOffen&) = delete;
    ArtikelOffen& operator=(const ArtikelOffen&) = delete;
    explicit operator bool() const { return offen_; }

private:
    Auftrag& a_;
    bool offen_;
};

}  // namespace

FolgeBelegFrage FolgeBelegFrageFuer(int gruppe, int status) {
    using A = FolgeBelegFrage::Aktion;
    // The sign of the group does not matter: -2 with status 4 gets the same question as 2 with
    // status 4.
    gruppe = std::abs(gruppe);
    if (gruppe == 2 && status == 3)
        return {A::Liefern, QStringLiteral("Möchten Sie für den aktiven Auftrag manuell eine "
                                           "(Teil-)Lieferung zusammenstellen?")};
    if (gruppe == 2 && status == 4)
        return {A::Liefern, QStringLiteral("Möchten Sie für den aktiven Auftrag eine Lieferung "
                                           "aller lieferbaren Artikel ausführen?")};
    // A delivery note in status 6 still gets the question; from 7 on it falls through to Keine
    // with an empty text.
    if (gruppe == 3 && status < 7)
        return {A::Berechnen, QStringLiteral("Möchten Sie den Lieferschein berechnen?")};
    return {};
}

Lieferung::Lieferung(Kontext& kontext, Auftrag& auftrag) : k_(kontext), auftrag_(auftrag) {}

bool Lieferung::CreateFolgeBeleg() {
    db::Table& b = k_.TBelege;
    if (!b.isOpen() || b.eof())
        return false;
    const FolgeBelegFrage frage =
        FolgeBelegFrageFuer(feldWert(b, "GruppeID"), feldWert(b, "Status"));
    // Without the manual compilation or the invoicing of a delivery note the key stays the
    // take-over's, as before they exist.
    const bool vorhanden =
        frage.aktion == FolgeBelegFrage::Aktion::Berechnen ? bool(hooks.rechnungAusLieferschein)
        : feldWert(b, "Status") == 3                        ? bool(hooks.manuelleLieferung)
                                                             : true;
    if (frage.aktion == FolgeBelegFrage::Aktion::Keine || !vorhanden)
        return false;
    const ui::DialogResult antwort = ui::askYesNoCancel(frage.text);
    // No hands the key back to the caller; Cancel skips the action below but still counts as using
    // the key up.
    if (antwort == ui::DialogResult::No)
        return false;
    if (antwort == ui::DialogResult::Yes) {
        if (frage.aktion == FolgeBelegFrage::Aktion::Liefern)
            DeliverAuftrag();
        else if (hooks.rechnungAusLieferschein)
            hooks.rechnungAusLieferschein();
    }
    return true;
}

bool Lieferung::DeliverAuftrag() {
    db::Table& b = k_.TBelege;
    const int status = feldWert(b, "Status");
    if (status == 3) {
        if (hooks.manuelleLieferung)
            hooks.manuelleLieferung();
        return false;
    }
    if (status != 4)
        return false;
    const ArtikelOffen artikel(auftrag_);
    if (!artikel)
        return false;
    // Locals end in reverse order: the lock guard goes first, then the handler returns, and the
    // article table closes last.
    const OhneNachSpeichern ohne(b);
    // Held from before the new document until its result was told; a refusal names the holder.
    core::BookingLockGuard sperre(k_.dm().bookingLock(), 8);
    if (!sperre)
        return false;
    // Every result code is told, success (0) included.
    const int code = auftrag_.Umwandeln(5, true);
    ui::showInformation(UmwandelnErgebnisText(code));
    sperre.release(0);
    return false;
}

}  // namespace vx::beleg
