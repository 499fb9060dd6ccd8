#pragma once

#include "articles/exports/ShopJobs.h"
#include "printforms/printing/DocumentPrinting.h"

namespace vx::app {

// The web-shop exports' pictures from the file archive, asked at each use: without the archive
// in use the exports run without pictures.
printforms::DocumentPrinting::ShopPictures shopPicturesFromArchive();
// The categories' placeholder pictures and the articles' own pictures from the file archive;
// while it is not in use the placeholder job says so.
articles::ShopBildQuelle& shopPlaceholdersFromArchive();

}  // namespace vx::app
