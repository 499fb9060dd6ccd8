#include "calendar/forms/ArtikelIndexSuche.h"

#include "articles/ArticleIndexTexts.h"
#include "calendar/forms/IndexSucheLauf.h"
#include "calendar/forms/TDlgIndexSuche.h"
#include "core/datamodule/TDatenModul.h"

namespace vx::calendar {

// The dialog is the program's single instance and keeps no owner, so `parent` is not used.
QString artikelIndexSuche(QWidget*, QString& suchtext) {
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TArtikelIndex)
        return {};
    const articles::ArticleIndexTexts texts(*dm);
    if (!runIndexSearch(*dm->TArtikelIndex, QStringLiteral("Artikel Index-Suche"),
                        TDlgIndexSuche::Artikel, QStringLiteral("IDa"), suchtext))
        return {};
    return DlgIndexSuche().IndexResultIDa;
}

}  // namespace vx::calendar
