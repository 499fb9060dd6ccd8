#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::calendar {

class TDatenModulTermin;

// A month of the info archive.
struct InfoMonat {
    int jahr = 0, monat = 0;
    bool operator==(const InfoMonat&) const = default;
    // The month before (not before January 1980) and after (not after `heute`'s month).
    InfoMonat vorher() const;
    InfoMonat danach(const QDate& heute) const;
    // "Info" + yyyy + mm.
    QString tabelle() const;
    static InfoMonat von(const QDate& d) { return {d.year(), d.month()}; }
};

// The infos the current employee received or wrote, and the archive of those dealt with: the
// window's own cursor on the appointments, the read states, the writer's changes and the
// recipient's conversion into a contact or deletion. Every state change is a compare-and-set on
// the state read, so that a row another workstation changed meanwhile is left alone.
class KontaktInfos {
public:
    enum class Ansicht { Erhalten, Geschrieben, Archiv };

    explicit KontaktInfos(TDatenModulTermin& modul);
    ~KontaktInfos();
    KontaktInfos(const KontaktInfos&) = delete;
    KontaktInfos& operator=(const KontaktInfos&) = delete;

    // Opens the window's cursor on the file of the shared view.
    void open();
    Ansicht ansicht() const { return ansicht_; }
    // The received or written infos of the current employee, newest first. Opening the received
    // view lists new and notified infos as "C"; closing it turns them "O". The number of infos
    // whose state this changed.
    int ShowInfoView(Ansicht ansicht, bool closing = false);
    // Each info of the view in `alt` (with "U" also "X") becomes `neu`; the number changed.
    int SetInfoStatus(const QString& alt, const QString& neu);

    // The status column of the received or the written view.
    static QString statusText(const QString& status, bool erhalten);
    // Why `aktion` is refused for an info in `status` for recipient `name`.
    static QString notPossibleText(const QString& status, const QString& name,
                                   const QString& aktion);

    // The writer's "Info erledigt": asks, then marks an info still "U", "X" or "Y" done with the
    // note prefixed. False when nothing was saved.
    bool InfoErledigt();
    // The writer changes an info only while it is "X": it is held as "E" while `bearbeiten`
    // runs on the module's cursor in edit state (true: saved), then set back to "X".
    bool InfoAendern(const std::function<bool()>& bearbeiten);
    // The writer deletes an info only while it is "X", after two questions.
    bool InfoLoeschenGeschrieben();
    // The recipient deletes an info after the question: a done one at once, any other with its
    // archive row in one transaction.
    bool InfoLoeschenErhalten();
    // The recipient turns an info with an address into a contact record; its archive row is
    // written in the completion's transaction and names the contact.
    bool InfoInKontakt();

    // The archive of a month, ranged on the current employee as writer; false when the month
    // has no table yet.
    bool OpenArchiveMonth(const InfoMonat& monat);
    // Writes the archive row of the current info of TTerm into the month table of its
    // ErfasstDatum (created when missing); `kontakt` names the contact record it became.
    void ArchiveInfo(int kontakt = 0);

    db::Table& TTerm() const { return *term_; }
    db::DataSource* DSTerm() const { return dsTerm_.get(); }
    db::Table& TArchive() const { return *archive_; }
    InfoMonat archivMonat() const { return archivMonat_; }

private:
    bool istAktuell(const QString& erlaubt);
    QString empfaengerName();
    void zeigeNichtMoeglich(const QString& aktion);
    void monatsTabelle(const InfoMonat& monat);
    void archivZeile(int kontakt);
    void archivFehler(const std::exception& e);

    TDatenModulTermin& modul_;
    // term_: the window's view with the appointment rules; cas_: the state changes.
    std::unique_ptr<db::Table> term_, cas_, archive_;
    std::unique_ptr<db::DataSource> dsTerm_;
    Ansicht ansicht_ = Ansicht::Erhalten;
    InfoMonat archivMonat_;
};

}  // namespace vx::calendar
