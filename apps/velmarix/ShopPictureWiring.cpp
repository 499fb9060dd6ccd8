/*
 * Supplies pictures from the file archive to the shop's placeholder job and to the print engine's
 * shop export. Both sides hold only lookups, so the archive and record links are fetched anew at
 * each call and may come and go between calls. Each path turns a record into a link and walks its
 * files; a callback returning false ends the walk. The archive's current file is shared state:
 * copying and field reads act on whichever file the walk stands on.
 */
#include "apps/velmarix/ShopPictureWiring.h"

#include "calendar/archive/FileArchive.h"
#include "calendar/links/RecordLinks.h"
#include "core/jobs/JobContext.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::app {

namespace {

constexpr int kArtikel = 20;
constexpr int kKategorien = 115;
constexpr int kArtikelBilder = 94;
constexpr int kBildKlasse = 3;

// One null test in the callers thus covers both a missing archive and one whose module is not in
// use.
calendar::FileArchive* archiveInUse() {
    calendar::FileArchive* a = calendar::fileArchive();
    return a && a->moduleInUse() ? a : nullptr;
}

// Makes `link` the archive's link context, standing on its first file; false without one.
bool standOnFirstFile(const std::optional<core::RecordContext>& link) {
    calendar::FileArchive* a = archiveInUse();
    calendar::RecordLinks* links = calendar::recordLinks();
    if (!a || !links || !link)
        return false;
    a->module()->setKontext({false, *link, links->LinkText(*link)});
    // The callback stops at once, so the first file stays current for a later copy; a count of 0
    // means the record has no files.
    return a->forEachLinkedFile(*link, [] { return false; }) > 0;
}

bool standOnCategoryPicture(int category) {
    calendar::RecordLinks* links = calendar::recordLinks();
    return links && standOnFirstFile(links->linkOf(kKategorien, category));
}

// Reads the archive's current row, so the value belongs to a file only inside a walk over the
// links.
int field(calendar::FileArchive& a, const char* name) {
    return a.module()->TDateiAblage().fieldByName(QString::fromLatin1(name)).asInteger();
}

class ArchivPlatzhalter final : public articles::ShopBildQuelle {
public:
    bool vorhanden() override { return archiveInUse() != nullptr; }
    // A picture of the picture class that is, or now is, in the shop's folder, named by its
    // number.
    int platzhalter(int kategorieId, batch::JobContext& job) override {
        calendar::FileArchive* a = archiveInUse();
        calendar::RecordLinks* links = calendar::recordLinks();
        const TDatenModulIni* ini = DatenModulIni();
        if (!a || !links || !ini || ini->WebShop.ExPicDir.isEmpty())
            return 0;
        core::RecordContext link;
        // Number 0 names no single category: its link comes from the context set here, which also
        // replaces the record links' current context.
        if (kategorieId == 0) {
            if (!links->SetDatensatzKontext(kKategorien, true, QStringLiteral("Datei-Ablage"),
                                            false))
                return 0;
            link = links->kontext().link();
        } else {
            link = links->linkOf(kKategorien, kategorieId);
        }
        // A file of another class or one that fails to copy leaves this at 0 and the walk goes on.
        // With files 7 (other class), 9 (copied) and 12, the result is 9 and 12 is not visited. A
        // stopped job ends the walk too.
        int found = 0;
        a->forEachLinkedFile(link, [&] {
            if (field(*a, "DateiKlasse") == kBildKlasse &&
                a->CopyPictureInto(ini->WebShop.ExPicDir, true))
                found = field(*a, "ID");
            return found == 0 && job.jobOk();
        });
        return found;
    }
    bool eigenesBild(const QString& artikel) override {
        calendar::FileArchive* a = archiveInUse();
        calendar::RecordLinks* links = calendar::recordLinks();
        if (!a || !links)
            return false;
        bool own = false;
        a->forEachLinkedFile(links->linkOf(kArtikelBilder, 0, artikel), [&] {
            own = field(*a, "BildWebShop") == 1;
            return !own;
        });
        return own;
    }
};

}  // namespace

articles::ShopBildQuelle& shopPlaceholdersFromArchive() {
    // Holds no data of its own, so one instance serves every client and the reference stays valid
    // when the rules are rebuilt.
    static ArchivPlatzhalter source;
    return source;
}

printforms::DocumentPrinting::ShopPictures shopPicturesFromArchive() {
    printforms::DocumentPrinting::ShopPictures p;
    p.linkFiles = [](int tableNumber, db::Table& record) {
        calendar::RecordLinks* links = calendar::recordLinks();
        return links && standOnFirstFile(links->linkOf(tableNumber, record));
    };
    // Takes no record: it copies the file on which linkFiles or a category lookup last stood, so
    // one of them has to come first.
    p.copyCurrent = [](const QString& folder) {
        if (calendar::FileArchive* a = archiveInUse())
            a->CopyPictureInto(folder);
    };
    p.articlePictures = [](db::Table& article, const QString& folder,
                           const std::function<bool()>& print) {
        calendar::FileArchive* a = archiveInUse();
        calendar::RecordLinks* links = calendar::recordLinks();
        const std::optional<core::RecordContext> link =
            links ? links->linkOf(kArtikel, article) : std::nullopt;
        if (!a || !link)
            return false;
        // Becomes true once a picture reaches print(), whatever print() returns; that result only
        // decides whether the next one follows. An empty folder skips the copying.
        bool own = false;
        a->forEachLinkedFile(*link, [&] {
            // A picture that cannot be placed in the folder is left out, the next one tried.
            if (!folder.isEmpty() && !a->CopyPictureInto(folder))
                return true;
            own = true;
            return print();
        });
        return own;
    };
    // Asking whether a category has a picture also moves the archive to it, hence the same
    // function for both ports.
    p.categoryHasPicture = standOnCategoryPicture;
    p.locateCategoryPicture = standOnCategoryPicture;
    return p;
}

}  // namespace vx::app
