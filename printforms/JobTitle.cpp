/*
 * Builds the title of an output job from the form type and the data the caller supplies. The slot
 * is tested first, then types with a title of their own are handled, and the remaining ones get a
 * short prefix followed by the edition name. Nothing is read from tables here.
 */
#include "printforms/JobTitle.h"

namespace vx::printforms {

namespace {

// Types whose title is a prefix and the edition name.
const char* editionPrefix(int typId) {
    // Types without a case, such as 4 or 20, get an empty prefix, so their title is the edition
    // name alone.
    switch (typId) {
        case 10:
            return "AS";
        case 11:
            return "RA";
        case 12:
            return "OS";
        case 13:
            return "AA";
        case 14:
            return "LA";
        case 15:
            return "GV";
        case 16:
            return "EV";
        case 17:
            return "VL";
        case 18:
            return "TB";
        case 19:
            return "RE";
        case 22:
            return "ZZ";
        case 23:
            return "AU";
        case 25:
            return "AK";
        case 26:
            return "DO";
        case 27:
            return "DZ";
        case 28:
            return "KV";
        case 29:
            return "KZ";
        case 30:
            return "UE";
        default:
            return "";
    }
}

}  // namespace

QString JobTitle(int typId, int slot, const JobTitleData& d) {
    if (slot < 0)
        return QStringLiteral("PrintJob");
    switch (typId) {
        case 1:
            // Letter "R" and document "1001" give "R1001"; an empty part just drops out of the
            // title.
            return d.belegBuchstabe + d.belegId;
        case 2:
            return u'M' + d.mahnId;
        case 3:
            return QStringLiteral("Liste");
        case 5:
            return u"TA" + d.belegId;
        case 6:
            return u"VK" + d.belegId;
        case 7:
            return u"NK" + d.belegId;
        case 9:
            return u"Brief" + d.belegId;
        default:
            return QString::fromLatin1(editionPrefix(typId)) + d.edition;
    }
}

}  // namespace vx::printforms
