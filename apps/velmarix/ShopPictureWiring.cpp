#include "apps/velmarix/ShopPictureWiring.h"

#include "calendar/archive/FileArchive.h"
#include "calendar/links/RecordLinks.h"

namespace vx::app {

namespace {

constexpr int kArtikel = 20;
constexpr int kKategorien = 115;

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
    return a->forEachLinkedFile(*link, [] { return false; }) > 0;
}

bool standOnCategoryPicture(int category) {
    calendar::RecordLinks* links = calendar::recordLinks();
    return links && standOnFirstFile(links->linkOf(kKategorien, category));
}

}  // namespace

printforms::DocumentPrinting::ShopPictures shopPicturesFromArchive() {
    printforms::DocumentPrinting::ShopPictures p;
    p.linkFiles = [](int tableNumber, db::Table& record) {
        calendar::RecordLinks* links = calendar::recordLinks();
        return links && standOnFirstFile(links->linkOf(tableNumber, record));
    };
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
    p.categoryHasPicture = standOnCategoryPicture;
    p.locateCategoryPicture = standOnCategoryPicture;
    return p;
}

}  // namespace vx::app
