#pragma once

#include "printforms/printing/DocumentPrinting.h"

namespace vx::app {

// The web-shop exports' pictures from the file archive, asked at each use: without the archive
// in use the exports run without pictures.
printforms::DocumentPrinting::ShopPictures shopPicturesFromArchive();

}  // namespace vx::app
